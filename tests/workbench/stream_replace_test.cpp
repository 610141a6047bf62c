// The one-pass clean-ups against the replace loops they stand for, with the text cut into
// pieces at every place (an occurrence, or a character, split between two pieces).
#include <gtest/gtest.h>

#include <utility>

#include "core/document_exports.h"
#include "core/stream_replace.h"
#include "tessaline/text_encoding.h"

namespace tessaline::workbench {
namespace {

std::string ReplaceLoop(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// `text` in two pieces cut at `cut` (and once byte by byte when `cut` is npos).
template <typename Feed>
void InPieces(std::string_view text, std::size_t cut, const Feed& feed) {
  if (cut == std::string_view::npos) {
    for (char c : text) feed(std::string_view(&c, 1));
  } else {
    feed(text.substr(0, cut));
    feed(text.substr(cut));
  }
}

TEST(StreamReplace, MatchesTheReplaceLoopWhereverThePiecesAreCut) {
  struct Case {
    std::string text, from, to;
  };
  const Case cases[] = {
      {"a<BR>\r\nb<BR><BR>", "<BR>", ""},
      {"<B<BR>R>", "<BR>", ""},           // what a removal joins is not looked at again
      {"<<BR><BRx<BR", "<BR>", ""},       // a held start that fails, one that never ends
      {"aaab", "aab", "X"},               // an occurrence starting inside a failed one
      {"a b  c ", " ", "&nbsp;"},
      {"<FONT&nbsp;<FONT&nbsp<FONT&nbsp;", "<FONT&nbsp;", "<FONT "},
      {"", "<PRE>", ""},
  };
  for (const Case& c : cases) {
    const std::string expected = ReplaceLoop(c.text, c.from, c.to);
    for (std::size_t cut = 0; cut <= c.text.size() + 1; ++cut) {
      const std::size_t at = cut > c.text.size() ? std::string::npos : cut;
      std::string out;
      StreamReplace replace(c.from, c.to, [&out](std::string_view piece) { out.append(piece); });
      InPieces(c.text, at, [&replace](std::string_view piece) { replace.Write(piece); });
      replace.Finish();
      EXPECT_EQ(out, expected) << c.text << " cut at " << cut;
    }
  }
}

// A piece far longer than what a stage handles at once (a one-line text's whole HTML), with
// occurrences across the places where it is parted and long runs of blanks.
TEST(StreamReplace, ALongPieceMatchesTheReplaceLoop) {
  std::string text;
  for (int k = 0; text.size() < (600 << 10); ++k) text += k % 7 == 0 ? std::string(k % 500, ' ') : "x<FONT&nbsp;<BR> ";
  for (const auto& [from, to] : {std::pair<std::string, std::string>{" ", "&nbsp;"}, {"<FONT&nbsp;", "<FONT "}, {"<BR>", ""}}) {
    for (const std::size_t shift : {0, 1, 5, 11}) {  // where the occurrences meet the parts
      const std::string shifted = std::string(shift, 'y') + text;
      std::string out;
      StreamReplace replace(from, to, [&out](std::string_view piece) { out.append(piece); });
      replace.Write(shifted);
      replace.Finish();
      // The replace loop, in one pass (its search goes on after each replacement).
      std::string expected;
      std::size_t passed = 0;
      for (std::size_t at; (at = shifted.find(from, passed)) != std::string::npos; passed = at + from.size()) {
        expected.append(shifted, passed, at - passed).append(to);
      }
      expected.append(shifted, passed);
      EXPECT_EQ(out, expected) << from << " shifted by " << shift;
    }
  }
}

TEST(DocumentEncoder, MatchesTheWholeDocumentsBytesWhereverACharacterIsCut) {
  // ASCII, Latin-1, a Windows-1252 letter, one outside both, and a character neither has.
  const std::string text = "a\xC3\xA4 \xE2\x82\xAC \xC5\x92 \xF0\x9F\x98\x80 <\x7F\xC2\x81";
  for (const Charset charset : {Charset::Windows1252, Charset::Latin1}) {
    const std::string expected = DocumentFileBytes(U32(text), charset);
    for (std::size_t cut = 0; cut <= text.size() + 1; ++cut) {
      std::string out;
      DocumentEncoder encoder(charset, [&out](std::string_view piece) { out.append(piece); });
      InPieces(text, cut > text.size() ? std::string::npos : cut,
               [&encoder](std::string_view piece) { encoder.Write(piece); });
      encoder.Finish();
      EXPECT_EQ(out, expected) << "cut at " << cut;
    }
  }
}

}  // namespace
}  // namespace tessaline::workbench
