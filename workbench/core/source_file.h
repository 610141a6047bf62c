#pragma once
// Reading a source file for colouring, in the command line and the window alike: the bytes
// are checked before they become text, so that a binary file or an unreadable path gives a
// clear reason instead of a document full of control characters.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tessaline {
class WorkerPool;
}

namespace tessaline::workbench {

// How the bytes' lines end: by the first line end found (none: a single line).
enum class LineEnd { None, CrLf, Lf, Cr };

// Why bytes are no source text, for callers that word it themselves (the window, in German).
enum class Problem { None, Unreadable, Folder, Binary, TooLarge, NoMemory };

struct SourceText {
  std::u32string text;
  std::string problem;  // non-empty: why the bytes are no source text (the text stays empty)
  // Every line end of the text is a CR LF pair already (a lone CR or LF was made one in the
  // bytes, where it costs a quarter of what it costs in the text).
  bool line_ends_paired = false;
  // Set with TextWidth::NarrowWhenItFits when every character fits a narrow document text:
  // the text is then `narrow` (and `text` stays empty).
  bool is_narrow = false;
  std::string narrow = {};
  // Its tabs were expanded as it was read (Tabs::Expand): it holds none.
  bool tabs_expanded = false;
  // The input's own line ends, before they were made CR LF pairs, and whether its last line
  // has one.
  LineEnd line_end = LineEnd::None;
  bool ends_with_line_end = false;
  Problem problem_kind = Problem::None;
  // A binary text's NUL bytes lie as in UTF-16 without its byte-order mark.
  bool may_be_utf16 = false;
};

// The text of a file's bytes: UTF-16 with a byte-order mark is read as UTF-16, anything else
// as the input decoder reads it (UTF-8 when valid, otherwise Windows-1252). Bytes that hold
// a NUL character outside UTF-16 are refused as binary (the reason adds that they may be
// UTF-16 without a byte-order mark when their NUL bytes look so). An empty file is an empty
// text. Memory that runs out while the text is made is a problem, not an exception.
// With a `tab_width`, the text has room to expand its tabs to that many blanks in place; with
// `Tabs::Expand` as well, they are expanded already, in the bytes, where that costs a quarter
// of what it costs in the text (for a caller that expands them first thing anyway). Bytes
// handed over are changed in their own buffer (their line ends made pairs, their tabs
// expanded).
// With `TextWidth::NarrowWhenItFits` and `Tabs::Expand`, a text whose characters all fit is
// handed over narrow, in the bytes' own buffer (for a caller that puts it into a document).
// A large input is looked through on the `workers` too.
enum class Tabs { Keep, Expand };
enum class TextWidth { Wide, NarrowWhenItFits };
SourceText DecodeSourceBytes(std::string&& bytes, std::size_t tab_width = 0, Tabs tabs = Tabs::Keep,
                             TextWidth width = TextWidth::Wide, WorkerPool* workers = nullptr);
SourceText DecodeSourceBytes(std::string_view bytes, std::size_t tab_width = 0, Tabs tabs = Tabs::Keep);

// The largest file read unless the caller says otherwise (the workbench's MaxFileSize).
inline constexpr std::uintmax_t kDefaultMaxFileBytes = std::uintmax_t{512} << 20;

// Reads a file whole and decodes it; a folder, a missing or unreadable file (the system's
// reason), a binary file, a file larger than `max_bytes` (refused before it is read) and one
// too large for the memory available give a problem instead. Any kind of file that can be read
// is accepted (a pipe such as /dev/stdin too).
SourceText ReadSourceFile(const std::filesystem::path& path, std::size_t tab_width = 0, Tabs tabs = Tabs::Keep,
                          TextWidth width = TextWidth::Wide,
                          std::uintmax_t max_bytes = kDefaultMaxFileBytes, WorkerPool* workers = nullptr);

// The problems of an input above the size limit (`size` 0: not known, a stream) and of one
// that the memory cannot hold.
std::string TooLargeProblem(std::uintmax_t size, std::uintmax_t max_bytes);
std::string NoMemoryProblem(std::uintmax_t size);
// Megabytes (MiB) as these messages count them: rounded up, so that a file one byte above the
// limit does not read as the limit.
inline std::uintmax_t MegabytesUp(std::uintmax_t bytes) { return (bytes + (1 << 20) - 1) >> 20; }

}  // namespace tessaline::workbench
