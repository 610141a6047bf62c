// SourceToHTML and SourceToCSS: the document's RTF, line by line through the step tables,
// each line made self-contained, back into the document as its text.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <string>
#include <vector>

#include "await_state.h"
#include "converter_steps.h"
#include "document_html_lines.h"
#include "html_document_conversion.h"
#include "part_starts.h"
#include "rtf_document_parts.h"
#include "fast_line_conversion.h"
#include "rtf_line_protection.h"
#include "self_contained_lines.h"
#include "side_by_side.h"
#include "token_list.h"
#include "tessaline/csyntaxparser.h"
#include "tessaline/text_scan.h"

namespace tessaline {
namespace {

// Entry 0 (the default colour) is kept as a placeholder so indexes match \cfN.
std::vector<Color> ParseColorTable(std::string_view rtf) {
  std::vector<Color> colors;
  const std::size_t begin = rtf.find("{\\colortbl");
  if (begin == std::string_view::npos) return colors;
  const std::size_t end = rtf.find('}', begin);
  std::string_view table = rtf.substr(begin + 10, end == std::string_view::npos ? 0 : end - begin - 10);
  auto component = [](std::string_view entry, std::string_view name) -> std::uint8_t {
    const std::size_t at = entry.find(name);
    if (at == std::string_view::npos) return 0;
    unsigned value = 0;
    for (std::size_t i = at + name.size(); i < entry.size() && entry[i] >= '0' && entry[i] <= '9'; ++i) {
      value = value * 10 + static_cast<unsigned>(entry[i] - '0');
      if (value > 255) value = 255;
    }
    return static_cast<std::uint8_t>(value);
  };
  std::size_t from = 0;
  for (std::size_t semi = table.find(';'); semi != std::string_view::npos; semi = table.find(';', from)) {
    const std::string_view entry = table.substr(from, semi - from);
    colors.push_back(MakeColor(component(entry, "\\red"), component(entry, "\\green"),
                               component(entry, "\\blue")));
    from = semi + 1;
  }
  return colors;
}

std::vector<std::string_view> SplitLines(std::string_view body) {
  std::vector<std::string_view> lines;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = body.find("\r\n", from);
    if (at == std::string_view::npos) {
      lines.push_back(body.substr(from));
      return lines;
    }
    lines.push_back(body.substr(from, at - from));
    from = at + 2;
  }
}

// A document that no highlighter primed (a schema without one, text never highlighted) is
// primed first, and given a final line end, so that every line of code reaches the HTML.
bool IsPrimed(const RichTextDocument& document) {
  const bool starts_primed = document.VisitText([](auto text) {
    constexpr std::string_view kPrimingLine = "     \r\n";
    if (text.size() < kPrimingLine.size()) return false;
    for (std::size_t i = 0; i < kPrimingLine.size(); ++i) {
      if (CharAt(text, i) != static_cast<char32_t>(kPrimingLine[i])) return false;
    }
    return true;
  });
  if (!starts_primed) return false;
  for (std::size_t i = 0; i < 5; ++i) {
    if (!document.FormatAt(i).color) return false;
  }
  return true;
}

std::string ConvertLine(std::string_view line, const LineSteps& steps, std::size_t color_count) {
  std::string converted = ProtectRtfLine(line, color_count);
  ApplyLineSteps(converted, steps);
  return converted;
}

// The ordered steps, or (with `one_pass_allowed`) the one pass that gives the same for the
// writer's own lines.
class LineConverter {
 public:
  LineConverter(const ConverterContext& context, const LineSteps& steps, HtmlDialect dialect, bool one_pass_allowed)
      : context_(context),
        steps_(steps),
        dialect_(dialect),
        one_pass_(one_pass_allowed && OnePassApplies(context)) {}

  // The converted line; valid until the next call (which also refills it if it was moved from).
  std::string& operator()(std::string_view line) {
    if (!(one_pass_ && ConvertLineOnePass(line, context_, dialect_, buffer_))) {
      buffer_ = ConvertLine(line, steps_, context_.rtf_colors.size());
    }
    return buffer_;
  }

 private:
  const ConverterContext& context_;
  const LineSteps& steps_;
  HtmlDialect dialect_;
  bool one_pass_;
  std::string buffer_;
};

// Where converted HTML goes: into `output` whole, or (with a sink) in pieces of about
// kPiece bytes, `output` then being the buffer of the next piece.
struct HtmlOutput {
  static constexpr std::size_t kPiece = 128 << 10;
  // Room for a piece and the line that takes it past kPiece (a longer line regrows the
  // buffer; one that stands on its own goes out without it).
  static constexpr std::size_t kPieceRoom = kPiece + (16 << 10);
  std::string& output;
  const CSyntaxparser::HtmlSink* sink = nullptr;

  void LineDone() {
    if (output.size() >= kPiece) Flush();
  }
  void Flush() {
    if (sink == nullptr || output.empty()) return;
    (*sink)(output);
    output.clear();
  }
};

// A converter's lines taken from the document's RTF; with `one_pass_allowed`, by the one pass
// where it applies.
class RtfLines {
 public:
  RtfLines(std::string_view rtf, const ConverterContext& context, HtmlDialect dialect, bool one_pass_allowed)
      : font_steps_(FontLineSteps(context)),
        css_steps_(dialect == HtmlDialect::Css ? CssLineSteps(context) : LineSteps()),
        font_line_(context, font_steps_, HtmlDialect::Font, one_pass_allowed),
        css_line_(context, css_steps_, HtmlDialect::Css, one_pass_allowed) {
    const std::size_t body = rtf.find("\\par ");
    if (body != std::string::npos) lines_ = SplitLines(rtf.substr(body));
    tracker_.Skip(rtf.substr(0, body == std::string::npos ? rtf.size() : body));
  }

  std::size_t size() const { return lines_.size(); }
  std::string_view Convert(std::size_t i, HtmlDialect dialect) {
    return dialect == HtmlDialect::Css ? css_line_(lines_[i]) : font_line_(lines_[i]);
  }
  // Convert, the HTML handed over (not copied).
  std::string Take(std::size_t i, HtmlDialect dialect) {
    return std::move(dialect == HtmlDialect::Css ? css_line_(lines_[i]) : font_line_(lines_[i]));
  }
  // Whether the tags of the line last converted are known to nest: not from the RTF.
  bool LastNests() const { return false; }
  // In order, from the first line.
  LineCarry Carry(std::size_t i) { return tracker_.Line(lines_[i]); }

 private:
  LineSteps font_steps_, css_steps_;
  LineConverter font_line_, css_line_;
  std::vector<std::string_view> lines_;
  RtfLineTracker tracker_;
};

// Whether a text of `characters` is converted by two threads.
bool ParallelDocumentWorthwhile(std::size_t characters, const WorkerPool* pool);

// The positions of a document's paragraph marks (their CRs), 32 bits each: a document's
// positions fit them, and a large one's marks take half the memory.
using ParagraphMarkList = std::vector<std::uint32_t>;

// Calls `put(i)` for the CR of each CR LF pair in [from, to) (`to` is the text's end or follows
// an LF), in order, while it returns true; false when a line end there is not such a pair (or
// `put` refused one).
template <class Put>
bool FindParagraphMarks(std::string_view narrow, std::size_t from, std::size_t to, Put put) {
  return ForEachCrLfPair(narrow, from, to, put);
}
template <class Put>
bool FindParagraphMarks(std::u32string_view text, std::size_t from, std::size_t to, Put put) {
  std::size_t after_pair = from;  // the LF of the pair last taken is no line end of its own
  return ForEachAtMost(text.substr(0, to), U'\r', from, [&](std::size_t i) {
    const char32_t c = text[i];
    if (i < after_pair || (c != U'\r' && c != U'\n')) return true;
    if (c == U'\n' || i + 1 == to || text[i + 1] != U'\n') return false;
    after_pair = i + 2;
    return put(i);
  });
}

// How many CRs [from, to) holds.
std::size_t CountCarriageReturns(std::string_view narrow, std::size_t from, std::size_t to) {
  return CountByte(narrow.substr(from, to - from), '\r');
}
std::size_t CountCarriageReturns(std::u32string_view text, std::size_t from, std::size_t to) {
  return static_cast<std::size_t>(std::count(text.begin() + static_cast<std::ptrdiff_t>(from),
                                             text.begin() + static_cast<std::ptrdiff_t>(to), U'\r'));
}

// A converter's lines read straight from a primed document that ends with a paragraph mark:
// the same lines as the RTF's, the last being the writer's closing "\par }". (On cache lines of
// its own: the threads of a conversion each have one, which it writes at every line.)
class alignas(128) DocumentLines {
 public:
  DocumentLines(const RichTextDocument& document, const ConverterContext& context,
                const std::vector<int>& rtf_index, const ParagraphMarkList& marks,
                HtmlDialect dialect)
      : document_(document),
        context_(context),
        rtf_index_(rtf_index),
        marks_(marks),
        font_steps_(FontLineSteps(context)),
        css_steps_(dialect == HtmlDialect::Css ? CssLineSteps(context) : LineSteps()),
        font_line_(context, font_steps_, HtmlDialect::Font, true),
        css_line_(context, css_steps_, HtmlDialect::Css, true) {}

  std::size_t size() const { return marks_.size(); }
  // The characters of line i (for dividing the lines into blocks of like size).
  std::size_t Characters(std::size_t i) const {
    return i + 1 < marks_.size() ? marks_[i + 1] - marks_[i] : 0;
  }
  // The line's HTML, valid until the next call.
  std::string_view Convert(std::size_t i, HtmlDialect dialect) {
    LineConverter& fallback = dialect == HtmlDialect::Css ? css_line_ : font_line_;
    nests_ = false;
    if (i + 1 == marks_.size()) return fallback("\\par }");
    const std::size_t start = marks_[i] + 2, cr = marks_[i + 1];
    std::size_t length = 0;
    if (ConvertDocumentLine(document_, rtf_index_, start, cr, context_, dialect, buffer_, length, &nests_)) {
      return std::string_view(buffer_.data(), length);
    }
    return fallback(RtfBodyLine(document_, rtf_index_, start, cr));
  }
  // Convert, the HTML handed over (not copied).
  std::string Take(std::size_t i, HtmlDialect dialect) {
    const std::string_view html = Convert(i, dialect);
    if (html.data() != buffer_.data()) return std::string(html);  // a line of the fallback's
    buffer_.resize(html.size());
    return std::move(buffer_);
  }
  bool LastNests() const { return nests_; }
  LineCarry Carry(std::size_t i) {
    if (i + 1 == marks_.size()) {  // "\par }": no text, no control word
      LineCarry carry;
      carry.in = DocumentLineCarry(document_, rtf_index_, marks_[i] + 2, marks_[i] + 2).in;
      carry.color_kept = carry.bold_kept = carry.italic_kept = carry.underline_kept = true;
      return carry;
    }
    return DocumentLineCarry(document_, rtf_index_, marks_[i] + 2, marks_[i + 1]);
  }

  // The positions of the paragraph marks' CRs of a text that ends with one; empty when a line
  // end is not a CR LF pair (the text was not normalised). A large text is searched in parts
  // side by side.
  template <class View>
  static ParagraphMarkList ParagraphMarks(View text, WorkerPool* pool) {
    const std::size_t n = text.size();
    if (n < 2 || n > UINT32_MAX || CharAt(text, n - 2) != U'\r' || CharAt(text, n - 1) != U'\n') return {};
    // The parts meet after an LF (another part's search would see a CR LF pair cut). A narrow
    // text's search is quick enough that two threads pay only for a much larger one.
    constexpr std::size_t kParts = 8;
    const bool in_parts = ParallelDocumentWorthwhile(sizeof(typename View::value_type) == 1 ? n / 16 : n, pool);
    const std::vector<std::size_t> starts = PartStarts(0, n, in_parts ? kParts : 1, [&](std::size_t at) {
      const std::size_t lf = text.find(typename View::value_type('\n'), at);
      return lf == View::npos ? n : lf + 1;
    });
    const std::size_t parts = starts.size() - 1;
    ParagraphMarkList marks;
    if (parts == 1) {
      marks.reserve(n / 32 + 16);
      const bool normal = FindParagraphMarks(text, 0, n, [&](std::size_t i) {
        marks.push_back(static_cast<std::uint32_t>(i));
        return true;
      });
      if (!normal || marks.empty()) return {};
      return marks;
    }
    // Each part's CRs are counted first, so that the parts write their marks straight into
    // the list, at their places (lists of their own, then joined, held the marks twice). A CR
    // that is no paragraph mark makes the text not normalised anyway.
    std::vector<std::size_t> places(parts + 1);
    RunPartsSideBySide(pool, parts, [&](std::size_t k, int) { places[k + 1] = CountCarriageReturns(text, starts[k], starts[k + 1]); },
                       /*quick_pass=*/true);
    for (std::size_t k = 0; k < parts; ++k) places[k + 1] += places[k];
    marks.resize(places[parts]);
    std::vector<char> normal(parts, 1);
    RunPartsSideBySide(pool, parts, [&](std::size_t k, int) {
      std::uint32_t* at = marks.data() + places[k];
      std::uint32_t* const end = marks.data() + places[k + 1];
      normal[k] = FindParagraphMarks(text, starts[k], starts[k + 1], [&](std::size_t i) {
                    if (at == end) return false;
                    *at++ = static_cast<std::uint32_t>(i);
                    return true;
                  }) && at == end;
    });
    if (std::find(normal.begin(), normal.end(), 0) != normal.end() || marks.empty()) return {};
    return marks;
  }

 private:
  const RichTextDocument& document_;
  const ConverterContext& context_;
  const std::vector<int>& rtf_index_;
  const ParagraphMarkList& marks_;
  LineSteps font_steps_, css_steps_;
  LineConverter font_line_, css_line_;
  std::string buffer_;  // the last line's HTML, then room that the next one is written into
  bool nests_ = false;
};

// Lines after the last one with any HTML (by the FONT conversion) are dropped: how many stay,
// and the FONT HTML of the last that stays.
template <class Lines>
std::size_t KeptLines(Lines& lines, std::string& last_font) {
  std::size_t kept = lines.size();
  while (kept > 0) {
    last_font = lines.Take(kept - 1, HtmlDialect::Font);  // one line may be most of the text
    if (!last_font.empty()) break;
    --kept;
  }
  return kept;
}

// Writes converted lines, each completed and ended, into an output.
template <class Lines>
class LineWriter {
 public:
  LineWriter(Lines& lines, const ConverterContext& context, HtmlDialect dialect, std::size_t kept,
             const std::string& last_font)
      : lines_(lines),
        dialect_(dialect),
        kept_(kept),
        last_font_(last_font),
        tags_(dialect == HtmlDialect::Css ? kCssTags : kFontTags),
        line_end_(dialect == HtmlDialect::Css ? "<br />\r\n" : "<BR>\r\n"),
        cached_(dialect == HtmlDialect::Css ? context.css_open_tags : context.font_open_tags) {}

  void Write(std::size_t i, HtmlOutput& out) {
    const LineCarry carry = lines_.Carry(i);
    const bool last_font = dialect_ == HtmlDialect::Font && i + 1 == kept_;
    const std::string_view html = last_font ? std::string_view(last_font_) : lines_.Convert(i, dialect_);
    const bool nests = !last_font && lines_.LastNests();
    // The cache holds the tag of every index that has one; past it there is none.
    const auto index = static_cast<std::size_t>(carry.in.color);
    const bool colored = carry.in.color != 0 && carry.color_kept && index < cached_.size();
    const std::string_view color_tag = colored ? std::string_view(cached_[index]) : "";
    if (!IsSelfContained(html, carry, color_tag, tags_, nests)) {
      AppendSelfContained(out.output, html, carry, color_tag, tags_);
    } else if (out.sink != nullptr && html.size() >= HtmlOutput::kPiece) {
      // A long line that stands on its own goes out as it is, not through another copy.
      out.Flush();
      (*out.sink)(html);
    } else {
      out.output += html;
    }
    out.output += line_end_;
    out.LineDone();
  }

 private:
  Lines& lines_;
  HtmlDialect dialect_;
  std::size_t kept_;
  const std::string& last_font_;
  const TagSet& tags_;
  std::string_view line_end_;
  const std::vector<std::string>& cached_;
};

// The HTML of a converter's lines; `context` already holds the colour table and its tags.
template <class Lines>
void ConvertLines(Lines& lines, const ConverterContext& context, HtmlDialect dialect, HtmlOutput out,
                  std::size_t reserve) {
  std::string last_font;
  const std::size_t kept = KeptLines(lines, last_font);
  // A whole output gets generous room (a regrowth copies everything); a piece, its own.
  out.output.reserve(out.sink != nullptr ? HtmlOutput::kPieceRoom : reserve);
  LineWriter<Lines> writer(lines, context, dialect, kept, last_font);
  for (std::size_t i = 0; i < kept; ++i) writer.Write(i, out);
  out.Flush();
}

// The HTML of a primed document's RTF; `context` already holds the FONT tags to use.
void ConvertRtf(std::string_view rtf, ConverterContext context, HtmlDialect dialect, HtmlOutput out,
                bool one_pass_allowed = true) {
  context.rtf_colors = ParseColorTable(rtf);
  CacheOpenTags(context);
  RtfLines lines(rtf, context, dialect, one_pass_allowed);
  ConvertLines(lines, context, dialect, out, rtf.size() * 3);
}

// The lines of a large document converted by several threads (the caller and the free
// helpers), in blocks of lines, written out in order by whichever thread is free to: a thread
// that finds the next block to write free converts it straight into the output, one that finds
// it (and maybe more) converted writes them, and otherwise it converts the first free block
// into a buffer of its own. One thread at a time writes (the output and its sink are not
// shared otherwise); writing a large output costs about a third of converting it, so all
// share it. Blocks are taken at most kAhead past the one to write, so that little is held.
// The HTML is the same, line for line.
class ParallelDocumentConversion {
 public:
  // Blocks of about this many characters: enough work to outweigh handing it over, and small
  // enough that the blocks held at once (about 128 KB of HTML each) fit where the scan's memory
  // was.
  static constexpr std::size_t kBlockCharacters = 32 << 10;
  static constexpr std::size_t kAhead = 2 * kMostWorkers;

  static bool Worthwhile(const RichTextDocument& document, const WorkerPool* pool) {
    return ParallelDocumentWorthwhile(document.Length(), pool);
  }

  // `own` are the caller's lines; every other thread reads the document through lines of its
  // own, made from the same parts.
  ParallelDocumentConversion(DocumentLines& own, const RichTextDocument& document, const std::vector<int>& rtf_index,
                             const ParagraphMarkList& marks, const ConverterContext& context, HtmlDialect dialect)
      : own_(own), document_(document), rtf_index_(rtf_index), marks_(marks), context_(context), dialect_(dialect) {}

  void Run(HtmlOutput out) {
    std::string last_font;
    const std::size_t kept = KeptLines(own_, last_font);
    DivideIntoBlocks(kept);
    state_.assign(Blocks(), BlockState::Free);
    converted_.resize(Blocks());
    out.output.reserve(HtmlOutput::kPieceRoom);
    // A thread's failure is recorded (which stops the others) and thrown on once all have
    // ended.
    RunOnWorkers(context_.workers, Blocks(), [&](int worker) {
      try {
        std::optional<DocumentLines> others;
        if (worker != 0) others.emplace(document_, context_, rtf_index_, marks_, dialect_);
        LineWriter<DocumentLines> writer(worker == 0 ? own_ : *others, context_, dialect_, kept, last_font);
        Work(writer, out);
      } catch (...) {
        const std::lock_guard lock(mutex_);
        if (!failure_) failure_ = std::current_exception();
        Changed();
      }
    });
    if (failure_) std::rethrow_exception(failure_);
    out.Flush();
  }

 private:
  enum class BlockState : unsigned char { Free, Taken, Converted };

  void DivideIntoBlocks(std::size_t kept) {
    starts_.push_back(0);
    std::size_t characters = 0;
    for (std::size_t i = 0; i < kept; ++i) {
      characters += own_.Characters(i);
      if (characters >= kBlockCharacters && i + 1 < kept) {
        starts_.push_back(i + 1);
        characters_.push_back(characters);
        characters = 0;
      }
    }
    starts_.push_back(kept);
    characters_.push_back(characters);
  }
  std::size_t Blocks() const { return starts_.size() - 1; }

  // The first free block before `limit` (and before the end), taken; Blocks() when none is.
  // Called with the mutex held.
  std::size_t TakeFree(std::size_t limit) {
    while (first_free_ < Blocks() && state_[first_free_] != BlockState::Free) ++first_free_;
    if (first_free_ >= std::min(limit, Blocks())) return Blocks();
    state_[first_free_] = BlockState::Taken;
    return first_free_;
  }

  // A string for a block's HTML with room for most text at once: a string grown from nothing
  // leaves the smaller blocks it outgrew behind it, on fresh pages. (A string asked to grow a
  // little doubles; a fresh one takes what is asked.) The room is rounded up, so that blocks
  // of about the same size take the same, and one freed is taken again whole rather than a
  // slightly larger one from fresh memory. Called with the mutex held.
  std::string BlockBuffer(std::size_t b) {
    std::string block;
    if (!spares_.empty()) {
      block = std::move(spares_.back());
      spares_.pop_back();
    }
    constexpr std::size_t kRoomStep = 16 << 10;
    const std::size_t room = (characters_[b] * kHtmlBytesPerCharacter + kRoomStep - 1) / kRoomStep * kRoomStep;
    if (block.capacity() < room) {
      std::string().swap(block);
      block.reserve(room);
    }
    return block;
  }

  void Convert(LineWriter<DocumentLines>& writer, std::size_t b, HtmlOutput& out) {
    for (std::size_t i = starts_[b]; i < starts_[b + 1]; ++i) writer.Write(i, out);
  }

  // What a thread does until every block is written, or the thread that writes has all that
  // is left in hand, or the conversion stops.
  void Work(LineWriter<DocumentLines>& writer, HtmlOutput& out) {
    std::unique_lock lock(mutex_);
    while (!failure_ && to_write_ < Blocks()) {
      const std::size_t b = to_write_;
      if (!writing_ && state_[b] != BlockState::Taken) {
        writing_ = true;
        if (state_[b] == BlockState::Free) {
          state_[b] = BlockState::Taken;
          lock.unlock();
          Convert(writer, b, out);
          lock.lock();
          to_write_ = b + 1;
        } else {
          WriteConverted(b, out, lock);
        }
        writing_ = false;
        Changed();
      } else if (const std::size_t c = TakeFree(b + kAhead); c < Blocks()) {
        ConvertToBuffer(writer, c, lock);
        Changed();
      } else if (writing_ && first_free_ >= Blocks()) {
        return;  // every block is taken, and another thread writes: it writes them all
      } else {
        AwaitChange(lock);
      }
    }
  }

  // What the threads wait for has changed; called with the mutex held.
  void Changed() {
    changes_.fetch_add(1, std::memory_order_release);
    changes_.Wake();
  }

  // Returns once anything changed (Changed) since the call; the mutex is held on entry and on
  // return, and let go meanwhile. A block takes about a tenth of a millisecond, so the wait
  // looks before it sleeps: waking a sleeping thread cost tens of microseconds at every block.
  void AwaitChange(std::unique_lock<std::mutex>& lock) {
    const std::uint32_t seen = changes_.load(std::memory_order_relaxed);
    lock.unlock();
    AwaitState(changes_, [seen](std::uint32_t now) { return now != seen; });
    lock.lock();
  }

  // Writes the converted blocks from `b` on, in order; the lock is held on entry and on return.
  void WriteConverted(std::size_t b, HtmlOutput& out, std::unique_lock<std::mutex>& lock) {
    std::size_t end = b;
    std::vector<std::string> blocks;
    for (; end < Blocks() && state_[end] == BlockState::Converted; ++end) blocks.push_back(std::move(converted_[end]));
    lock.unlock();
    for (std::string& block : blocks) {
      if (out.sink != nullptr) {
        out.Flush();
        (*out.sink)(block);
      } else {
        out.output += block;
      }
      // The block's memory goes back for a later block, which then need not grow a new
      // string from nothing.
      block.clear();
    }
    lock.lock();
    to_write_ = end;
    for (std::string& block : blocks) spares_.push_back(std::move(block));
  }

  // Converts block `b`, taken, into a buffer and hands it over; the lock is held on entry and
  // on return.
  void ConvertToBuffer(LineWriter<DocumentLines>& writer, std::size_t b, std::unique_lock<std::mutex>& lock) {
    std::string block = BlockBuffer(b);
    lock.unlock();
    HtmlOutput to_block{block};
    Convert(writer, b, to_block);
    lock.lock();
    converted_[b] = std::move(block);
    state_[b] = BlockState::Converted;
  }

  DocumentLines& own_;
  const RichTextDocument& document_;
  const std::vector<int>& rtf_index_;
  const ParagraphMarkList& marks_;
  const ConverterContext& context_;
  HtmlDialect dialect_;
  // About what a character of typical source takes as HTML, tags and blanks written out (a
  // block that takes more grows its string).
  static constexpr std::size_t kHtmlBytesPerCharacter = 4;
  std::vector<std::size_t> starts_;      // the first line of each block, and the end
  std::vector<std::size_t> characters_;  // the characters of each block

  std::mutex mutex_;
  AwaitableState changes_{0};  // counts the changes the threads wait for
  std::vector<BlockState> state_;
  std::vector<std::string> converted_;  // the HTML of blocks converted and not yet written
  std::vector<std::string> spares_;     // empty strings with the room of blocks written out
  std::size_t first_free_ = 0;          // no block before it is free
  std::size_t to_write_ = 0;            // the next block to write out
  bool writing_ = false;                // a thread writes (or converts straight into the output)
  std::exception_ptr failure_;
};

bool ParallelDocumentWorthwhile(std::size_t characters, const WorkerPool* pool) {
  return characters >= 4 * ParallelDocumentConversion::kBlockCharacters && HasHelpers(pool);
}

// The HTML of a primed document read straight from its text and formats; false (nothing
// written) when the one pass does not apply or the text is not in the normalised form.
bool ConvertDirectly(const RichTextDocument& document, ConverterContext context, HtmlDialect dialect,
                     HtmlOutput out) {
  const RtfColorNumbering numbering = NumberRtfColors(document);
  context.rtf_colors.assign(1, Color{0});
  context.rtf_colors.insert(context.rtf_colors.end(), numbering.table.begin(), numbering.table.end());
  if (!OnePassApplies(context)) return false;
  const ParagraphMarkList marks =
      document.VisitText([&](auto text) { return DocumentLines::ParagraphMarks(text, context.workers); });
  if (marks.empty()) return false;
  CacheOpenTags(context);
  DocumentLines lines(document, context, numbering.rtf_index, marks, dialect);
  if (ParallelDocumentConversion::Worthwhile(document, context.workers)) {
    ParallelDocumentConversion(lines, document, numbering.rtf_index, marks, context, dialect).Run(out);
  } else {
    ConvertLines(lines, context, dialect, out, document.Length() * 6);
  }
  return true;
}

std::string ConvertDocument(const RichTextDocument& document, const ConverterContext& context,
                            HtmlDialect dialect, ConversionRoute route) {
  std::string output;
  if (route == ConversionRoute::Direct && ConvertDirectly(document, context, dialect, HtmlOutput{output})) {
    return output;
  }
  const std::string rtf = document.Rtf();
  ConvertRtf(rtf, context, dialect, HtmlOutput{output}, route != ConversionRoute::OrderedSteps);
  return output;
}

// The document's HTML piece by piece into `sink`; the document is emptied as soon as it has
// been read.
void StreamDocument(RichTextDocument& document, const ConverterContext& context, HtmlDialect dialect,
                    const CSyntaxparser::HtmlSink& sink) {
  std::string output;
  if (ConvertDirectly(document, context, dialect, HtmlOutput{output, &sink})) {
    document = RichTextDocument();
    return;
  }
  const std::string rtf = document.Rtf();
  document = RichTextDocument();
  ConvertRtf(rtf, context, dialect, HtmlOutput{output, &sink});
}

// The document's text becomes the HTML (which is ASCII), coloured normal, caret at 0.
void ShowHtml(RichTextDocument& document, const std::string& html, Color normal) {
  document.SetText(std::u32string(html.begin(), html.end()));
  document.ColorRange(0, document.Length(), normal);
  document.SetCaret(0);
}

}  // namespace

// The tags of every index of the colour table (and of the fixed ones below 6), made once: each
// colour run and each line that carries a colour over would otherwise make its own.
void CacheOpenTags(ConverterContext& c) {
  const long n = static_cast<long>(std::max<std::size_t>(c.rtf_colors.size(), 6));
  c.font_open_tags.clear();
  c.css_open_tags.clear();
  c.font_padded_tags.clear();
  c.css_padded_tags.clear();
  const auto padded = [](const std::string& tag, std::string_view color_prefix) {
    ConverterContext::PaddedTag p;
    p.fits = tag.size() <= p.bytes.size();
    if (p.fits) {
      std::copy(tag.begin(), tag.end(), p.bytes.begin());
      p.length = static_cast<std::uint8_t>(tag.size());
    }
    p.opens_color = tag.starts_with(color_prefix);
    return p;
  };
  for (long index = 0; index < n; ++index) {
    c.font_open_tags.push_back(FontOpenTag(c, index));
    c.css_open_tags.push_back(CssOpenTag(c, index));
    c.font_padded_tags.push_back(padded(c.font_open_tags.back(), kFontTags.color_open_prefix));
    c.css_padded_tags.push_back(padded(c.css_open_tags.back(), kCssTags.color_open_prefix));
  }
}

static ConverterContext MakeContext(const CSyntaxparser& engine) {
  ConverterContext context;
  context.traits = TraitsOf(engine.Variant());
  context.syntax = engine.Syntax();
  context.keyword_tag = engine.KeywordTag();
  context.comment_tag = engine.CommentTag();
  context.string_tag = engine.StringTag();
  context.workers = engine.Workers();
  return context;
}

std::string DocumentHtml(const CSyntaxparser& engine, const RichTextDocument& primed,
                         HtmlDialect dialect, ConversionRoute route) {
  return ConvertDocument(primed, MakeContext(engine), dialect, route);
}

void CSyntaxparser::SourceToHTML(RichTextDocument& rtf1) {
  ShowHtml(rtf1, HtmlOf(rtf1), color_normal_);
}

void CSyntaxparser::SourceToCSS(RichTextDocument& rtf1) {
  ShowHtml(rtf1, CssOf(rtf1), color_normal_);
}

void CSyntaxparser::ReleaseScanBuffers() {
  analysis_ = {};
  analysis_copy_.reset();
  tokens_->Release();
}

std::string CSyntaxparser::HtmlOf(RichTextDocument& rtf1) {
  ReleaseScanBuffers();  // the highlight is over; the conversion needs room of its own
  BuildFontTags();
  EnsurePrimed(rtf1);
  return ConvertDocument(rtf1, MakeContext(*this), HtmlDialect::Font, ConversionRoute::Direct);
}

std::string CSyntaxparser::CssOf(RichTextDocument& rtf1) {
  ReleaseScanBuffers();
  EnsurePrimed(rtf1);
  return ConvertDocument(rtf1, MakeContext(*this), HtmlDialect::Css, ConversionRoute::Direct);
}

void CSyntaxparser::StreamHtml(RichTextDocument&& rtf1, const HtmlSink& sink) {
  ReleaseScanBuffers();
  BuildFontTags();
  EnsurePrimed(rtf1);
  StreamDocument(rtf1, MakeContext(*this), HtmlDialect::Font, sink);
}

void CSyntaxparser::StreamCss(RichTextDocument&& rtf1, const HtmlSink& sink) {
  ReleaseScanBuffers();
  EnsurePrimed(rtf1);
  StreamDocument(rtf1, MakeContext(*this), HtmlDialect::Css, sink);
}

std::string CSyntaxparser::ConvertLineFont(std::string_view line) const {
  return ConvertLine(line, FontLineSteps(MakeContext(*this)), 0);
}

std::string CSyntaxparser::ConvertLineCSS(std::string_view line) const {
  return ConvertLine(line, CssLineSteps(MakeContext(*this)), 0);
}

void CSyntaxparser::EnsurePrimed(RichTextDocument& document) const {
  if (IsPrimed(document)) return;
  const bool visible = document.Visible();
  const bool ends_with_line_end = document.VisitText([](auto text) {
    const std::size_t n = text.size();
    return n >= 2 && CharAt(text, n - 2) == U'\r' && CharAt(text, n - 1) == U'\n';
  });
  if (!ends_with_line_end) document.InsertText(document.Length(), U"\r\n");
  PrimeColorTable(document);
  document.SetVisible(visible);
}


}  // namespace tessaline
