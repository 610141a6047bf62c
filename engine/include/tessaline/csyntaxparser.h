#pragma once
// The highlighting engine. The highlighters colour a caller's RichTextDocument in place; the
// converters turn a coloured document's RTF into HTML and leave it as the document's text.
//
// Every highlighter first primes the document so that its RTF colour table reads \cf1 keyword,
// \cf2 normal, \cf3 comment, \cf4 string, \cf5 C# documentation comment (\cf0, text never
// coloured, counts as normal); the converters read colours by that table.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "tessaline/color.h"
#include "tessaline/engine_variant.h"
#include "tessaline/keyword_tables.h"
#include "tessaline/rich_text_document.h"

namespace tessaline {

class TokenList;
class WorkerPool;
struct EngineTuning;

class CSyntaxparser {
 public:
  static constexpr Color ColorSharpComment = 0xC0C0C0;
  static constexpr Color ColorPerlString = 0x0000C0;
  static constexpr std::size_t kDefaultMaxTokens = 50001;

  explicit CSyntaxparser(EngineVariant variant = EngineVariant::Workbench);
  ~CSyntaxparser();
  CSyntaxparser(const CSyntaxparser&) = delete;
  CSyntaxparser& operator=(const CSyntaxparser&) = delete;

  // Schema selector read by the converters: 1 Visual Basic, 2 VB.Net, 3 Delphi, 4 C/C++,
  // 5 C#, 6 Perl, 7 T-SQL, 8 Java, 9 PHP.
  int Syntax() const { return syntax_; }
  void SetSyntax(int syntax) { syntax_ = syntax; }
  bool SQLHighlighting() const { return sql_highlighting_; }
  void SetSQLHighlighting(bool on) { sql_highlighting_ = on; }
  bool TextHighlighting() const { return text_highlighting_; }
  void SetTextHighlighting(bool on) { text_highlighting_ = on; }
  Color ColorKeyword() const { return color_keyword_; }
  void SetColorKeyword(Color c) { color_keyword_ = c; }
  Color ColorComment() const { return color_comment_; }
  void SetColorComment(Color c) { color_comment_ = c; }
  Color ColorNormal() const { return color_normal_; }
  void SetColorNormal(Color c) { color_normal_ = c; }
  Color ColorString() const { return color_string_; }
  void SetColorString(Color c) { color_string_ = c; }
  Color ColorSQL() const { return color_sql_; }
  void SetColorSQL(Color c) { color_sql_ = c; }
  // How many tokens one highlight may make (the token list's size); more fail with
  // TokenLimitError and leave the document visible with its text.
  std::size_t MaxTokens() const { return max_tokens_; }
  void SetMaxTokens(std::size_t limit) { max_tokens_ = limit; }
  EngineVariant Variant() const { return variant_; }
  // The threads that large texts are highlighted and converted with, side by side; without a
  // pool (the default) all work runs on the caller's thread. The pool must outlive the
  // highlights and conversions that use it; the result is the same either way.
  WorkerPool* Workers() const { return pool_; }
  void SetWorkerPool(WorkerPool* pool) { pool_ = pool; }
  // Whether the highlighters that hand RTF2 a copy of the coloured document do so (the
  // default); a caller that never reads RTF2 saves the copy's time and memory.
  bool CopiesToSecondDocument() const { return copy_to_second_; }
  void SetCopiesToSecondDocument(bool on) { copy_to_second_ = on; }
  // Where the highlighters change their way of working (engine_tuning.h, for tests and
  // benchmarks); the result is the same whatever it holds.
  EngineTuning Tuning() const;
  void SetTuning(const EngineTuning& tuning);

  // Takes the 8-bit form of a word token; the caller upper-cases it for the case-insensitive
  // languages. Whole-word membership only.
  bool IsKeyword(Language language, std::string_view word) const;
  static std::string HexColor(Color color);

  // Rebuilds the keyword, comment and string FONT tags from the current colours.
  void BuildFontTags();
  const std::string& KeywordTag() const { return keyword_tag_; }
  const std::string& CommentTag() const { return comment_tag_; }
  const std::string& StringTag() const { return string_tag_; }

  // Hides the view, puts five blanks and a line end in front of the text and colours the
  // blanks keyword, normal, comment, string and C# documentation comment.
  void PrimeColorTable(RichTextDocument& document) const;

  // Visual Basic family. Without `source` the document's own text is coloured. RTF2 receives
  // a copy of the coloured document from SourceToVBNet; SourceToVB leaves it alone.
  void SourceToVB(RichTextDocument& rtf1, RichTextDocument& rtf2,
                  std::optional<std::u32string_view> source = std::nullopt);
  void SourceToVBNet(RichTextDocument& rtf1, RichTextDocument& rtf2,
                     std::optional<std::u32string_view> source = std::nullopt);

  // The other languages: colour RTF1 in place, then hand RTF2 a copy. The repainting of the
  // view stays on throughout.
  void SourceToC(RichTextDocument& rtf1, RichTextDocument& rtf2,
                 std::optional<std::u32string_view> source = std::nullopt);
  void SourceToCSharp(RichTextDocument& rtf1, RichTextDocument& rtf2,
                      std::optional<std::u32string_view> source = std::nullopt);
  void SourceToJava(RichTextDocument& rtf1, RichTextDocument& rtf2,
                    std::optional<std::u32string_view> source = std::nullopt);
  void SourceToPHP(RichTextDocument& rtf1, RichTextDocument& rtf2,
                   std::optional<std::u32string_view> source = std::nullopt);
  void SourceToTSQL(RichTextDocument& rtf1, RichTextDocument& rtf2,
                    std::optional<std::u32string_view> source = std::nullopt);
  void SourceToDelphi(RichTextDocument& rtf1, RichTextDocument& rtf2,
                      std::optional<std::u32string_view> source = std::nullopt);
  void SourceToPerl(RichTextDocument& rtf1, RichTextDocument& rtf2,
                    std::optional<std::u32string_view> source = std::nullopt);

  // Colours the document's own text with one of the highlighters above: the same as calling it
  // with `source` viewing rtf1.Text(), without widening a narrow text.
  using Highlighter = void (CSyntaxparser::*)(RichTextDocument&, RichTextDocument&,
                                              std::optional<std::u32string_view>);
  void HighlightOwnText(Highlighter highlighter, RichTextDocument& rtf1, RichTextDocument& rtf2);

  // RTF to HTML: the document's text becomes the HTML, coloured ColorNormal, caret at 0.
  void SourceToHTML(RichTextDocument& rtf1);
  void SourceToCSS(RichTextDocument& rtf1);
  // The same HTML as bytes (it is ASCII) for callers that write it out: the document stays as
  // it is (primed first when it was not), which spares the text's copy in the document.
  std::string HtmlOf(RichTextDocument& rtf1);
  std::string CssOf(RichTextDocument& rtf1);
  // Receives HTML piece by piece, in order, from one thread at a time: for a large document
  // not always the caller's. An exception it throws ends the conversion and is thrown on.
  using HtmlSink = std::function<void(std::string_view)>;
  // The same HTML handed to `sink` while it is made. The document is spent: it is emptied
  // once its RTF is written, so that its memory serves the conversion.
  void StreamHtml(RichTextDocument&& rtf1, const HtmlSink& sink);
  void StreamCss(RichTextDocument&& rtf1, const HtmlSink& sink);
  // One RTF line of the body (starting "\par ") to one line of HTML, as the converters do
  // before they make the line stand on its own.
  std::string ConvertLineFont(std::string_view line) const;
  std::string ConvertLineCSS(std::string_view line) const;

 private:
  // Frees the scanners' copy of the text and their tokens.
  void ReleaseScanBuffers();
  // Sets analysis_ to the Visual Basic analysis copy of the document's text.
  void MakeVisualBasicAnalysisCopy(const RichTextDocument& document);
  // The scan and the colouring, piece by piece and in parts side by side when the text is
  // large (piece_scan_driver.h); of the analysis copy, or of a large narrow text whose pieces
  // are copied one at a time as they are scanned.
  void ScanAndColourVisualBasicFamily(RichTextDocument& document, bool net);
  // Colours by the tokens [from, to) of `t`; `in_string`: a literal is open before token
  // `from`. Returns whether one is open after them. `texts_upper_cased`: the tokens' texts are
  // those of the analysis copy (else of the text as written, upper-cased here word by word).
  bool ColourVisualBasicFamily(RichTextDocument& document, bool net, const TokenList& t, std::size_t from,
                               std::size_t to, bool in_string, bool texts_upper_cased = true) const;

  void StringPassVisualBasic(RichTextDocument& document, bool net) const;
  void SqlPass(RichTextDocument& document) const;
  // The SQL words that start in [from, to); with `first_only`, only the first of them. Returns
  // where the last word coloured ends (`from` when none was).
  std::size_t SqlPass(RichTextDocument& document, std::size_t from, std::size_t to, bool first_only = false) const;
  void EnsurePrimed(RichTextDocument& document) const;
  // The first steps of the other languages: RTF1 emptied, its text set to `source` + CR and
  // primed, then the analysis copy made (the text without trailing CR, LF and blanks, one
  // CR LF appended, upper-cased on request).
  void BeginOtherLanguage(RichTextDocument& rtf1, std::optional<std::u32string_view> source,
                          bool upper_case);
  // Their last steps: the scan buffers freed, RTF2 receives a copy, caret to 0, RTF1 visible.
  void EndOtherLanguage(RichTextDocument& rtf1, RichTextDocument& rtf2);
  void HighlightCStyle(RichTextDocument& rtf1, RichTextDocument& rtf2,
                       std::optional<std::u32string_view> source, Language language);
  // The scan and the colouring of the analysis copy, piece by piece and in parts side by
  // side when it is large (piece_scan_driver.h).
  void ScanAndColourCStyle(RichTextDocument& document, Language language);
  // Colours by the tokens [first, last).
  void ColourCStyle(RichTextDocument& document, Language language, const TokenList& t, std::size_t first,
                    std::size_t last) const;
  void StringPassCStyle(RichTextDocument& document, Language language) const;
  void ColourDelphi(RichTextDocument& document) const;
  void ColourPerl(RichTextDocument& document) const;
  // The priming line's first characters, which hold the colour table's colours.
  static constexpr std::size_t kPrimedBlanks = 5;
  void ColorPrimingLine(RichTextDocument& document) const;
  // Sets the text to `source` followed by CR, primed. `source` may view the document's own
  // text (a caller's highlight of what the editor holds); it is read before the text is set.
  void SetPrimedText(RichTextDocument& document, std::u32string_view source) const;
  // Within HighlightOwnText: primes the document's own text (without its leading blanks on
  // request) and returns true, once; false otherwise.
  bool PrimeOwnText(RichTextDocument& document, bool trim_leading_blanks);
  // SetPrimedText of a narrow document's own text from `offset` on.
  void SetPrimedNarrowText(RichTextDocument& document, std::size_t offset) const;
  // Whether work over `characters` is done in parts on the workers.
  bool InParts(std::size_t characters) const;
  // How many parts a scan of a text takes, side by side on the workers: one for a small text,
  // else parts of at least a quarter of the size from which two are worthwhile, at most 64 (the
  // more parts, the less a slower core holds up the end).
  std::size_t PartsFor(std::size_t characters) const;
  // Whether a plain pass over a text (its 8-bit copy) is made in parts: for a narrow text only
  // from twice the size, as its pass is quicker and handing parts over costs the same.
  bool PassInTwoParts(std::u32string_view text) const { return InParts(text.size()); }
  bool PassInTwoParts(std::string_view narrow) const { return InParts(narrow.size() / 2); }
  // The parts of such a pass, taken by whichever core is free.
  static constexpr std::size_t kPassParts = 8;

  EngineVariant variant_;
  int syntax_ = 0;
  bool sql_highlighting_ = false;
  bool text_highlighting_ = false;
  Color color_keyword_ = 0xFF0000;
  Color color_comment_ = 0x008000;
  Color color_normal_ = 0x000000;
  Color color_string_ = 0x0000C0;
  Color color_sql_ = 0x0000C0;
  std::size_t max_tokens_ = kDefaultMaxTokens;
  WorkerPool* pool_ = nullptr;
  bool copy_to_second_ = true;
  // The tuning's values (EngineTuning holds their defaults).
  std::size_t parts_from_;
  std::size_t piece_copies_from_;
  std::size_t scan_piece_bytes_;
  std::size_t long_line_scan_piece_;
  std::size_t long_line_characters_;
  std::size_t line_piece_bytes_;
  bool prime_own_text_ = false;  // set by HighlightOwnText until the highlighter primes

  std::string keyword_tag_, comment_tag_, string_tag_;

  // Overwritten by every highlight: the 8-bit form the scanners read (a copy of the text, or
  // a narrow text's own bytes where they are that form already) and the tokens made from it.
  std::string_view analysis_;
  std::unique_ptr<char[]> analysis_copy_;  // written whole before it is read: never zeroed first
  std::unique_ptr<TokenList> tokens_;
};

}  // namespace tessaline
