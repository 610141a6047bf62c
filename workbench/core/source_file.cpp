#include "core/source_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <new>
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

// Text in UTF-16 without its byte-order mark has its NUL bytes (the high bytes of ASCII
// characters) at every other place, all at even or all at odd offsets, and an even length.
bool MayBeUtf16WithoutMark(std::string_view bytes) {
  if (bytes.size() < 2 || bytes.size() % 2 != 0) return false;
  const std::size_t looked_at = std::min<std::size_t>(bytes.size(), 1 << 16);
  std::size_t at_even = 0, at_odd = 0;
  for (std::size_t i = 0; i < looked_at; ++i) {
    if (bytes[i] == '\0') ++(i % 2 == 0 ? at_even : at_odd);
  }
  const std::size_t nuls = std::max(at_even, at_odd);
  return (at_even == 0 || at_odd == 0) && nuls * 4 >= looked_at / 2;
}

SourceText Binary(std::string_view bytes = {}) {
  SourceText result{{}, std::string(kBinary)};
  result.problem_kind = Problem::Binary;
  result.may_be_utf16 = MayBeUtf16WithoutMark(bytes);
  if (result.may_be_utf16) result.problem += " (it may be UTF-16 text without a byte-order mark)";
  return result;
}

SourceText Failure(Problem kind, std::string problem) {
  SourceText result{{}, std::move(problem)};
  result.problem_kind = kind;
  return result;
}

std::string Megabytes(std::uintmax_t bytes) { return std::to_string(MegabytesUp(bytes)) + " MB"; }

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
  if (census.has_nul) return Binary(bytes);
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

std::string TooLargeProblem(std::uintmax_t size, std::uintmax_t max_bytes) {
  return "too large (" + (size == 0 ? "more than " + Megabytes(max_bytes) : Megabytes(size)) +
         "; at most " + Megabytes(max_bytes) + " are read, see the setting MaxFileSize)";
}

std::string NoMemoryProblem(std::uintmax_t size) {
  return "too large for the memory available" + (size == 0 ? std::string() : " (" + Megabytes(size) + ")");
}

SourceText DecodeSourceBytes(std::string&& bytes, std::size_t tab_width, Tabs tabs, TextWidth width,
                             WorkerPool* workers) {
  const std::size_t size = bytes.size();
  try {
    SourceText ends;
    if (!bytes.starts_with("\xFF\xFE") && !bytes.starts_with("\xFE\xFF")) NoteLineEnds(bytes, ends);
    SourceText result = Decode(std::move(bytes), tab_width, tabs, width, workers);
    if (ends.line_end != LineEnd::None) {
      result.line_end = ends.line_end;
      result.ends_with_line_end = ends.ends_with_line_end;
    }
    return result;
  } catch (const std::bad_alloc&) {
    bytes = std::string();  // what it held goes back first
    return Failure(Problem::NoMemory, NoMemoryProblem(size));
  }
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
                          std::uintmax_t max_bytes, WorkerPool* workers) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  const auto failed = [](int error) {
    // A folder opens but cannot be read; say so in the words a user knows.
    return error == EISDIR ? Failure(Problem::Folder, "is a folder") : Failure(Problem::Unreadable, std::strerror(error));
  };
  if (fd < 0) return failed(errno);
  struct stat info {};
  const std::uintmax_t size =
      ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) ? static_cast<std::uintmax_t>(info.st_size) : 0;
  std::string bytes;
  int error = 0;
  try {
    error = platform::ReadWhole(fd, bytes, GrowthRoom(fd, tabs == Tabs::Expand && tab_width >= 1 ? tab_width - 1 : 0),
                                max_bytes);
  } catch (const std::bad_alloc&) {
    ::close(fd);
    return Failure(Problem::NoMemory, NoMemoryProblem(size));
  }
  ::close(fd);
  if (error == EFBIG) return Failure(Problem::TooLarge, TooLargeProblem(size, max_bytes));
  if (error != 0) return failed(error);
  return DecodeSourceBytes(std::move(bytes), tab_width, tabs, width, workers);
}

}  // namespace tessaline::workbench
