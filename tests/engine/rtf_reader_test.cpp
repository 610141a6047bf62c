/*
 * Checks RTF reading from two sides: documents that RichTextDocument itself wrote must come back
 * unchanged, and fixed inputs must give a known text. For the round trip, Apply styles ranges of a
 * document, and ExpectReadsBack passes its Rtf() to SetRtf() on a second document and compares the
 * two. Runs turns a document into tagged text, which serves both as the expected value for foreign
 * RTF and as proof that plain text carries no formats.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tessaline/rich_text_document.h"
#include "tessaline/text_encoding.h"

namespace tessaline {
namespace {

// The document as text with a tag before every change of format: "<b i u #RRGGBB>", "<>" for
// the default format. Readable in failure messages and a complete record of the formats.
std::string Runs(const RichTextDocument& doc) {
  std::string out;
  // Starts as the default format, so text that begins unformatted gets no leading tag.
  CharFormat in_force;
  for (std::size_t i = 0; i < doc.Length(); ++i) {
    const CharFormat f = doc.FormatAt(i);
    if (f != in_force) {
      std::string tag;
      if (f.bold) tag += " b";
      if (f.italic) tag += " i";
      if (f.underline) tag += " u";
      // An explicit black is not the same as no colour: it prints "#000000", while an unset colour
      // prints nothing.
      if (f.color) tag += " #" + HexColor(*f.color);
      // Each attribute brings its own leading blank, which substr(1) drops: " b u" becomes "<b
      // u>". The empty tag is kept apart because substr(1) throws on an empty string.
      out += "<" + (tag.empty() ? tag : tag.substr(1)) + ">";
      in_force = f;
    }
    AppendUtf8(out, doc.Text()[i]);
  }
  return out;
}

struct Styling {
  // The random test casts 0 to 3 to this enum, so the values must stay consecutive from zero.
  enum Kind { kColor, kBold, kItalic, kUnderline } kind;
  std::size_t start;
  std::size_t length;
  Color color = 0;
};

void Apply(RichTextDocument& doc, const Styling& s) {
  switch (s.kind) {
    case Styling::kColor:
      doc.ColorRange(s.start, s.length, s.color);
      break;
    case Styling::kBold:
      doc.SetBold(s.start, s.length, true);
      break;
    case Styling::kItalic:
      doc.SetItalic(s.start, s.length, true);
      break;
    case Styling::kUnderline:
      doc.SetUnderline(s.start, s.length, true);
      break;
  }
}

void ExpectReadsBack(const RichTextDocument& written) {
  const std::string rtf = written.Rtf();
  RichTextDocument read;
  read.SetRtf(rtf);
  EXPECT_TRUE(read.Text() == written.Text()) << rtf;
  EXPECT_EQ(Runs(read), Runs(written)) << rtf;
  for (std::size_t i = 0; i < written.Length(); ++i) {
    // ASSERT leaves only this helper, at the first differing character; the calling test goes on.
    ASSERT_EQ(read.FormatAt(i), written.FormatAt(i)) << "at " << i << " in " << rtf;
  }
}

TEST(RtfReader, ReadsBackWhatTheWriterWrites) {
  constexpr Color kRed = MakeColor(200, 0, 0);
  constexpr Color kGreen = MakeColor(0, 128, 0);
  constexpr Color kBlack = MakeColor(0, 0, 0);
  struct Case {
    const char* name;
    std::u32string text;
    std::vector<Styling> styling;
  };
  // Offsets count CR and LF separately. In "bold italic under\r\nall\tnone", italic covers 5 to 18
  // and so ends right after the LF, while underline covers 12 to 20 and reaches into "all". The
  // last case puts digits and a blank where a format starts, since RTF would otherwise take them
  // as a control word's parameter or delimiter.
  const Case cases[] = {
      {"empty", U"", {}},
      {"no final line end", U"abc", {}},
      // "same" is coloured twice with equal values; the first line end is coloured; "none"
      // and the last line end never are.
      {"colours",
       U"red same same black none\r\nred\r\n",
       {{Styling::kColor, 0, 3, kRed},
        {Styling::kColor, 4, 4, kGreen},
        {Styling::kColor, 9, 4, MakeColor(0, 128, 0)},
        {Styling::kColor, 14, 5, kBlack},
        {Styling::kColor, 24, 1, kRed},
        {Styling::kColor, 26, 3, kBlack}}},
      {"styles across a line end",
       U"bold italic under\r\nall\tnone",
       {{Styling::kBold, 0, 11},
        {Styling::kItalic, 5, 14},
        {Styling::kUnderline, 12, 9},
        {Styling::kColor, 7, 8, kGreen}}},
      {"escapes",
       U"{x}\\y\\\\\t\t{} \x01\x7F?-",
       {{Styling::kBold, 0, 3}, {Styling::kColor, 7, 1, kRed}}},
      // "?" and " " right after a \uN fallback must stay text.
      {"beyond ASCII",
       U"é€—Ω? 😀x ü‰\r\n",
       {{Styling::kItalic, 0, 1}, {Styling::kBold, 3, 4}, {Styling::kColor, 6, 1, kRed}}},
      {"leading blank and digits",
       U" 12\r\n 3",
       {{Styling::kBold, 1, 2}, {Styling::kColor, 6, 1, kRed}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RichTextDocument doc;
    doc.SetText(c.text);
    for (const Styling& s : c.styling) Apply(doc, s);
    ExpectReadsBack(doc);
  }
}

TEST(RtfReader, ReadsBackRandomDocuments) {
  const std::u32string pool = U"a5 ?-\\{}\t\r\n\x01éΩ😀€";
  const Color colors[] = {MakeColor(0, 0, 0), MakeColor(255, 0, 0), MakeColor(0, 0, 255)};
  std::mt19937 random(20240601);
  // Needs n of at least 1, because n - 1 would wrap around at zero; hence the + 1 where a document
  // may be empty.
  const auto below = [&](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
  };
  for (int round = 0; round < 300; ++round) {
    std::u32string text;
    for (std::size_t n = below(40); n > 0; --n) text += pool[below(pool.size())];
    RichTextDocument doc;
    doc.SetText(text);
    for (std::size_t n = below(8); n > 0; --n) {
      const auto kind = static_cast<Styling::Kind>(below(4));
      // A start may equal the document's length, and a length may be 0 or run past the end. The
      // braces evaluate the draws from left to right, which a plain argument list would not
      // guarantee.
      Apply(doc, {kind, below(doc.Length() + 1), below(12), colors[below(3)]});
    }
    ExpectReadsBack(doc);
    if (testing::Test::HasFailure()) return;
  }
}

TEST(RtfReader, ReadsRtfOfOtherPrograms) {
  struct Case {
    const char* name;
    const char* rtf;
    const char* runs;
  };
  const Case cases[] = {
      {"nested groups restore the state",
       R"({\rtf1\ansi\ansicpg1252\deff0\nouicompat\deflang1033{\fonttbl{\f0\fnil\fcharset0 Calibri;}}
{\colortbl ;\red255\green0\blue0;\red0\green0\blue255;}
{\*\generator Scribe 1.0;}\viewkind4\uc1 
\pard\sa200\sl276\slmult1\f0\fs22\lang9 Pla
in \b bold\b0  \cf1 red\cf0\par
{\i it {\ul both\cf2  blue} it}\line end\par
}
)",
       "Plain <b>bold<> <#FF0000>red<>\r\n"
       "<i>it <i u>both<i u #0000FF> blue<i> it<>\r\nend\r\n"},
      {"skipped destinations and characters",
       R"({\rtf1\ansi{\fonttbl{\f0 Times;}}{\stylesheet{\s0 Normal;}}{\info{\title Secret}}
{\header Head\par}{\*\unknown {nested} words}{\pict\bin3 }{\}
\uc1\u8364?\u-15032? {\uc0\u937 x}\'e9\'80 {\field{\*\fldinst HYPERLINK "http://x"}{\fldrslt link}}
{\pict\wmetafile8 0123abcd}\u55357\'3f\u56832\'3f \uc2\u12354\'82\'a0 end
\~\emdash\-\_\lquote\rquote\ldblquote\rdblquote\bullet\endash\tab z})",
       "€안 Ωxé€ link😀 あ end\u00A0—-‘’“”•–\tz"},
      // Entry 2 is "auto", 9 does not exist, 3 is black; \plain resets, \pard does not.
      {"colour table entries and style words",
       R"({\rtf1{\colortbl;\red1\green2\blue3;;\red0\green0\blue0;}\cf1\b\i\ul a\plain b\cf2 c)"
       R"(\cf9 d\cf3 e\cf0 f\cf1\b1\ul0 g\b0\ulw h\ulnone\i1\pard i\cf-1 j})",
       "<b i u #010203>a<>bcd<#000000>e<>f<b #010203>g<u #010203>h<i #010203>i<i>j"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RichTextDocument doc;
    doc.SetRtf(c.rtf);
    EXPECT_EQ(Runs(doc), c.runs);
  }
}

TEST(RtfReader, TextNotStartingAsRtfIsPlainText) {
  struct Case {
    std::string_view input;
    std::u32string text;
  };
  // Only "{\rtf" after optional white space counts as RTF, so "{\b x}" stays literal. The lone
  // byte E9 is not valid UTF-8 and is read as a single-byte character.
  const Case cases[] = {
      {"hello\nworld", U"hello\r\nworld"},
      {"{\\b x}", U"{\\b x}"},
      {"caf\xc3\xa9 \\rtf", U"café \\rtf"},
      {"caf\xe9", U"café"},
      {" \r\n\t{\\rtf1 x}", U"x"},
  };
  for (const Case& c : cases) {
    RichTextDocument doc;
    doc.SetText(U"old");
    // Old text and colour are set first to show that SetRtf replaces both; a leftover colour would
    // appear as a tag in Runs.
    doc.ColorRange(0, 3, MakeColor(1, 2, 3));
    doc.SetRtf(c.input);
    EXPECT_TRUE(doc.Text() == c.text) << c.input;
    EXPECT_EQ(Runs(doc), EncodeUtf8(c.text)) << c.input;
  }
}

TEST(RtfReader, MalformedInputYieldsWhatCanBeRead) {
  using namespace std::string_view_literals;
  // A hundred thousand nested groups would strain a reader that recurses for each one. The "y"
  // after the closing braces shows that the outermost group is still open.
  std::string deep = "{\\rtf1 ";
  for (int i = 0; i < 100000; ++i) deep += "{\\b ";
  deep += 'x';
  deep.append(100000, '}');
  deep += "y}";
  struct Case {
    std::string_view rtf;
    std::u32string text;
  };
  const Case cases[] = {
      {"{\\rtf1 abc", U"abc"},
      {"{\\rtf1 a}}b}", U"a"},
      {"{\\rtf1 x\\", U"x"},
      {"{\\rtf1 x\\'", U"x"},
      {"{\\rtf1 x\\'4", U"x\x04"},
      {"{\\rtf1 x\\'zz}", U"xzz"},
      {"{\\rtf1 a\0b\x1f}"sv, U"ab"},
      {"{\\rtf1 \\u99999999999999999999999 ab}", U"\uFFFDb"},
      {"{\\rtf1 \\uc99999999999 \\u65 abc}", U"A"},
      {"{\\rtf1 \\uc-3\\u65 b}", U"Ab"},
      {"{\\rtf1 {\\u65}b}", U"Ab"},  // a group end cuts the fallback short
      {"{\\rtf1 a\\bin99999999999 abc}", U"a"},
      {"{\\rtf1 \\bin-5 abc}", U"abc"},
      {"{\\rtf1 \\'0d\\'0a\\'0ax\\'0dy}", U"\r\n\r\nx\r\ny"},
      {"{\\rtf1 {{{{\\*", U""},
      {deep, U"xy"},
  };
  for (const Case& c : cases) {
    RichTextDocument doc;
    doc.SetRtf(c.rtf);
    EXPECT_TRUE(doc.Text() == c.text) << c.rtf.substr(0, 60);
  }
}

}  // namespace
}  // namespace tessaline
