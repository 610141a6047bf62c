#pragma once
// The compressed container of VBA project streams (the `dir` stream and the source part of
// every module stream): a signature byte 1, then chunks of at most 4096 decompressed bytes,
// each either stored raw or as LZ77 tokens whose copy offsets may reach back only within the
// chunk.

#include <cstddef>
#include <string>
#include <string_view>

namespace tessaline::ide::ovba {

// Module texts are far smaller; a hostile stream could otherwise expand a thousandfold.
inline constexpr std::size_t kMaxDecompressedSize = 32u << 20;

// Decompresses `container`, which starts at byte `origin` of its stream (error messages count
// bytes of the stream). Throws OvbaError when a chunk header, a token or a copy is not sound,
// or when the result would exceed `max_size` bytes; never reads outside `container`.
std::string Decompress(std::string_view container, std::size_t origin = 0,
                       std::size_t max_size = kMaxDecompressedSize);

}  // namespace tessaline::ide::ovba
