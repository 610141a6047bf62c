#pragma once
// Reading a descriptor to its end: a source file, or the process's standard input.

#include <optional>
#include <string>

namespace tessaline::platform {

// Reads `fd` to its end into `bytes`; 0, or the errno of the read that failed. A file gets
// room for its size and a quarter more: freed once the text is decoded, that block is large
// enough to take the highlighter's 8-bit copy of the text (line ends and tabs grown), which
// then uses memory already in hand rather than fresh pages. Anything else (a pipe gives no size
// up front) grows as it comes, and once more than 256 KiB have come the heap is set up for a
// large input (ReserveHeapForLargeStream) before the rest is read.
int ReadWhole(int fd, std::string& bytes);

// Standard input read so, whatever it is (a file, a pipe, a terminal); nothing when reading
// fails.
std::optional<std::string> ReadStandardInput();

}  // namespace tessaline::platform
