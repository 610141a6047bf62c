#pragma once
// Reading a descriptor to its end: a source file, or the process's standard input (whatever
// it is: a file, a pipe, a terminal).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tessaline::platform {

// Reads `fd` to its end into `bytes`; 0, or the errno of the read that failed. A file gets
// room for its size and `room` more (by default a quarter more) for its text to grow into as it
// is decoded: room reserved is never written, but what is allocated after it begins after it,
// on pages of its own. Anything else (a pipe gives no size up front) grows as it comes.
// More than `limit` bytes are not read: a file larger than that is refused before its first
// byte, anything else once that much has come, with EFBIG (and `bytes` empty). Memory that
// runs out throws std::bad_alloc.
int ReadWhole(int fd, std::string& bytes, std::optional<std::size_t> room = std::nullopt,
              std::uintmax_t limit = UINTMAX_MAX);

}  // namespace tessaline::platform
