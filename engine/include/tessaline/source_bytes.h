#pragma once
// What reading a source file does with its bytes before they become text: one pass that
// counts what decoding asks first, and line ends and tabs mended in the bytes' own buffer.

#include <cstddef>
#include <string>
#include <string_view>

namespace tessaline {

class WorkerPool;

// What a file's bytes hold that decoding them asks first: a NUL, how many lone line ends (a CR
// or an LF that is no part of a CR LF pair) and tabs, whether every byte is ASCII. One pass
// over a large file instead of four.
struct ByteCensus {
  bool has_nul = false;
  bool all_ascii = true;
  std::size_t lone_line_ends = 0;
  std::size_t tabs = 0;
  friend bool operator==(const ByteCensus&, const ByteCensus&) = default;
};

ByteCensus TakeByteCensus(std::string_view bytes);
// TakeByteCensus; `parts_from` bytes and more are counted in two parts side by side on the
// pool's threads (when it has a helper free), split after an LF.
ByteCensus TakeByteCensusInParts(std::string_view bytes, WorkerPool* pool, std::size_t parts_from = 512 << 10);

// Makes each of the `lone` lone line ends of `bytes` (as the census counts them) a CR LF pair
// inside its own buffer, which grows only when it has not the room.
void PairLineEndsInPlace(std::string& bytes, std::size_t lone);

// Replaces each of the `tabs` tabs of `bytes` (all it holds) by `width` blanks, at least one,
// inside its own buffer, which grows only when it has not the room.
void ExpandTabsInPlace(std::string& bytes, std::size_t tabs, std::size_t width);

// Where `needle` first occurs in `text` from `from` on; npos when it does not.
std::size_t FindInText(std::u32string_view text, std::u32string_view needle, std::size_t from = 0);

}  // namespace tessaline
