#include "core/source_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#include "tessaline/platform/read_whole.h"
#include "tessaline/source_bytes.h"
#include "tessaline/text_encoding.h"

namespace tessaline::workbench {
namespace {

constexpr std::string_view kBinary = "binary file (contains NUL bytes), not source text";

// UTF-16 after its byte-order mark; unpaired surrogates become U+FFFD so nothing stops the
// reading half-way.
std::u32string DecodeUtf16(std::string_view bytes, bool little_endian) {
  std::u32string text;
  text.reserve(bytes.size() / 2);
  const auto unit = [&](std::size_t i) -> char32_t {
    const auto lo = static_cast<unsigned char>(bytes[little_endian ? i : i + 1]);
    const auto hi = static_cast<unsigned char>(bytes[little_endian ? i + 1 : i]);
    return static_cast<char32_t>(hi << 8 | lo);
  };
  std::size_t i = 2;
  for (; i + 1 < bytes.size(); i += 2) {
    const char32_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
      const char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        text.push_back(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    text.push_back(u >= 0xD800 && u <= 0xDFFF ? U'\uFFFD' : u);
  }
  if (i < bytes.size()) text.push_back(U'\uFFFD');  // an odd last byte
  return text;
}

SourceText Binary() {
  SourceText result{{}, std::string(kBinary)};
  result.problem_kind = Problem::Binary;
  return result;
}

// The first line end of a text (bytes or characters alike: CR and LF are single units in
// every encoding read here) and whether the text ends with one.
template <class Text>
void NoteLineEnds(const Text& text, SourceText& result) {
  using Unit = typename Text::value_type;
  const std::size_t at = text.find_first_of(std::basic_string_view<Unit>(
      std::array<Unit, 2>{Unit('\r'), Unit('\n')}.data(), 2));
  if (at == Text::npos) return;
  if (text[at] == Unit('\n')) {
    result.line_end = LineEnd::Lf;
  } else {
    result.line_end = at + 1 < text.size() && text[at + 1] == Unit('\n') ? LineEnd::CrLf : LineEnd::Cr;
  }
  result.ends_with_line_end = text.back() == Unit('\r') || text.back() == Unit('\n');
}

SourceText Decode(std::string&& bytes, std::size_t tab_width, Tabs tabs, TextWidth width, WorkerPool* workers) {
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    SourceText result{DecodeUtf16(bytes, bytes[0] == '\xFF'), {}};
    if (result.text.find(U'\0') != std::u32string::npos) return Binary();
    NoteLineEnds(result.text, result);
    return result;
  }
  const ByteCensus census = TakeByteCensusInParts(bytes, workers);
  if (census.has_nul) return Binary();
  const bool expand = tabs == Tabs::Expand && tab_width >= 1;
  if (const std::size_t grown = bytes.size() + census.lone_line_ends + (expand ? census.tabs * (tab_width - 1) : 0);
      grown > bytes.capacity()) {
    // More than the reading made room for: moved once, into what the text needs (growing
    // twice would double the room, and the first growth copy the text a second time).
    bytes.reserve(grown + 4096);
  }
  // CR and LF are single bytes in UTF-8 and Windows-1252 alike and never part of another
  // character, so line ends made pairs in the bytes are pairs in the text.
  PairLineEndsInPlace(bytes, census.lone_line_ends);
  // A tab is a single byte in both encodings as well.
  if (expand) {
    ExpandTabsInPlace(bytes, census.tabs, tab_width);
    // ASCII alone is narrow as it is.
    if (width == TextWidth::NarrowWhenItFits && (census.all_ascii || DecodeInputTextNarrow(bytes))) {
      return {{}, {}, true, true, std::move(bytes), true};
    }
    return {DecodeInputText(bytes), {}, true, false, {}, true};
  }
  // Room for the tabs to grow into.
  return {DecodeInputText(bytes, RoomForTabs(bytes, tab_width)), {}, true};
}

}  // namespace

SourceText DecodeSourceBytes(std::string&& bytes, std::size_t tab_width, Tabs tabs, TextWidth width,
                             WorkerPool* workers) {
  SourceText ends;
  if (!bytes.starts_with("\xFF\xFE") && !bytes.starts_with("\xFE\xFF")) NoteLineEnds(bytes, ends);
  SourceText result = Decode(std::move(bytes), tab_width, tabs, width, workers);
  if (ends.line_end != LineEnd::None) {
    result.line_end = ends.line_end;
    result.ends_with_line_end = ends.ends_with_line_end;
  }
  return result;
}

SourceText DecodeSourceBytes(std::string_view bytes, std::size_t tab_width, Tabs tabs) {
  return DecodeSourceBytes(std::string(bytes), tab_width, tabs);
}

namespace {

// The room a file's text is given to grow into as it is decoded (a byte for each lone line
// end, `tab_growth` for each tab). Three samples of it (its start, middle and end) are read
// where they are; the densest of them, a quarter more and a little, stands for the whole file.
// A file that grows more is moved once, when it is decoded. Nothing for what is no file.
std::optional<std::size_t> GrowthRoom(int fd, std::size_t tab_growth) {
  constexpr std::size_t kSample = 4096;
  constexpr std::size_t kSlack = 4096;  // and the few bytes a highlighter puts before the text
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  const auto size = static_cast<std::size_t>(info.st_size);
  if (size < 16 * kSample) return size / 4 + kSlack;
  char sample[kSample];
  std::size_t most = 0;
  for (const std::size_t at : {std::size_t{0}, (size - kSample) / 2, size - kSample}) {
    if (::pread(fd, sample, kSample, static_cast<off_t>(at)) != static_cast<ssize_t>(kSample)) return std::nullopt;
    const ByteCensus census = TakeByteCensus(std::string_view(sample, kSample));
    most = std::max(most, census.lone_line_ends + census.tabs * tab_growth);
  }
  return size / kSample * most / 4 * 5 + size / 256 + kSlack;
}

}  // namespace

SourceText ReadSourceFile(const std::filesystem::path& path, std::size_t tab_width, Tabs tabs, TextWidth width,
                          WorkerPool* workers) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  const auto failed = [](int error) {
    // A folder opens but cannot be read; say so in the words a user knows.
    SourceText result{{}, error == EISDIR ? "is a folder" : std::strerror(error)};
    result.problem_kind = error == EISDIR ? Problem::Folder : Problem::Unreadable;
    return result;
  };
  if (fd < 0) return failed(errno);
  std::string bytes;
  const int error = platform::ReadWhole(fd, bytes, GrowthRoom(fd, tabs == Tabs::Expand && tab_width >= 1 ? tab_width - 1 : 0));
  ::close(fd);
  if (error != 0) return failed(error);
  return DecodeSourceBytes(std::move(bytes), tab_width, tabs, width, workers);
}

}  // namespace tessaline::workbench
