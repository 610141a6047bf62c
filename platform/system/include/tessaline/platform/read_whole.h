#pragma once
// Reading a descriptor to its end: a source file, or the process's standard input.

#include <cstddef>
#include <optional>
#include <string>

namespace tessaline::platform {

// Reads `fd` to its end into `bytes`; 0, or the errno of the read that failed. A file gets
// room for its size and `room` more (by default a quarter more) for its text to grow into as it
// is decoded: room reserved is never written, but what is allocated after it begins after it,
// on pages of its own. Anything else (a pipe gives no size up front) grows as it comes.
int ReadWhole(int fd, std::string& bytes, std::optional<std::size_t> room = std::nullopt);

// Standard input read so, whatever it is (a file, a pipe, a terminal); nothing when reading
// fails.
std::optional<std::string> ReadStandardInput();

}  // namespace tessaline::platform
