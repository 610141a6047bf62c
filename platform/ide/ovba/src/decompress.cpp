/*
 * Expands the compressed container of a VBA stream into a string. Run checks the signature byte
 * and calls Chunk until the input is used up; Chunk copies raw data or works through flag bytes,
 * whose bits choose between a literal and a copy token handled by Copy. All of them append to the
 * one output string, which also serves as the window that copies read from. Sizes are checked
 * before each read or append, and a violation throws OvbaError with the position in the stream.
 */
#include "tessaline/ide/ovba/decompress.h"

#include <cstdint>

#include "tessaline/ide/ovba/ovba_error.h"

namespace tessaline::ide::ovba {
namespace {

constexpr std::size_t kChunkSize = 4096;

// Both bytes must exist: callers check that two remain before `at`'s end of input.
std::uint16_t Le16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    static_cast<unsigned char>(bytes[at + 1]) << 8);
}

class Decompressor {
 public:
  Decompressor(std::string_view in, std::size_t origin, std::size_t max_size)
      : in_(in), origin_(origin), max_size_(max_size) {}

  std::string Run() {
    if (in_.empty() || static_cast<unsigned char>(in_[0]) != 1) {
      throw OvbaError("compressed container at byte " + std::to_string(origin_) +
                      " does not start with the signature byte 1");
    }
    // A container of the signature byte alone gives an empty text. Each chunk is at least 3 bytes
    // long, so the loop always advances.
    std::size_t pos = 1;
    while (pos < in_.size()) pos = Chunk(pos);
    // Moves the result out, so an object is good for one run.
    return std::move(out_);
  }

 private:
  std::string At(std::size_t pos) const { return std::to_string(origin_ + pos); }

  // One chunk starting at `pos`; returns where the next one starts.
  std::size_t Chunk(std::size_t pos) {
    if (in_.size() - pos < 2) {
      throw OvbaError("compressed chunk header at byte " + At(pos) + " is cut off");
    }
    const std::uint16_t header = Le16(in_, pos);
    // The low 12 bits hold the size of the whole chunk, header included, less 3. Header 0x3FFF
    // gives 4095 + 3 = 4098: two header bytes and 4096 raw ones.
    const std::size_t size = (header & 0x0FFFu) + 3;
    if ((header >> 12 & 0x7u) != 0x3u) {
      throw OvbaError("compressed chunk at byte " + At(pos) + " has no valid signature");
    }
    if (size > in_.size() - pos) {
      throw OvbaError("compressed chunk at byte " + At(pos) + " runs past the stream");
    }
    const std::size_t end = pos + size;
    if ((header & 0x8000u) == 0) {
      if (size != kChunkSize + 2) {
        throw OvbaError("uncompressed chunk at byte " + At(pos) + " does not hold 4096 bytes");
      }
      Grow(kChunkSize, pos);
      out_.append(in_.substr(pos + 2, kChunkSize));
      return end;
    }
    // Copy offsets and the 4096-byte limit count from here, not from the start of the output.
    const std::size_t chunk_start = out_.size();
    std::size_t p = pos + 2;
    while (p < end) {
      const unsigned flags = static_cast<unsigned char>(in_[p++]);
      // Bits are taken from the lowest up. The last flag byte may have fewer than 8 tokens behind
      // it, so the end of the chunk stops the loop too.
      for (int bit = 0; bit < 8 && p < end; ++bit) {
        if ((flags >> bit & 1u) == 0) {
          if (out_.size() - chunk_start >= kChunkSize) TooLong(p);
          Grow(1, p);
          out_.push_back(in_[p++]);
          continue;
        }
        if (end - p < 2) throw OvbaError("copy token at byte " + At(p) + " is cut off");
        Copy(Le16(in_, p), out_.size() - chunk_start, p);
        p += 2;
      }
    }
    return end;
  }

  // A copy token: `done` bytes of the chunk are decompressed so far. The fewer there are,
  // the fewer bits the offset needs and the more the length gets (at least 4 and 12).
  void Copy(std::uint16_t token, std::size_t done, std::size_t p) {
    // With 17 bytes done the offset takes 5 bits, as 16 is too few, and 11 remain for the length.
    // With 3 done, token 0x2003 splits 4 to 12: length 3 + 3 = 6, offset 2 + 1 = 3.
    unsigned bit_count = 4;
    while ((std::size_t{1} << bit_count) < done) ++bit_count;
    const unsigned length_mask = 0xFFFFu >> bit_count;
    const std::size_t length = (token & length_mask) + 3u;
    const std::size_t offset = (static_cast<unsigned>(token) >> (16 - bit_count)) + 1u;
    // Also rejects a copy as the first token of a chunk, since the offset is at least 1.
    if (offset > done) {
      throw OvbaError("copy token at byte " + At(p) + " points before the start of its chunk");
    }
    // `done` never exceeds 4096, because literals and copies are both checked, so the subtraction
    // cannot wrap.
    if (length > kChunkSize - done) TooLong(p);
    Grow(length, p);
    // Byte by byte: a copy may overlap what it writes (a run of one byte repeated).
    const std::size_t from = out_.size() - offset;
    // With "abc" done, offset 3 and length 6 give "abcabcabc": the second half reads bytes this
    // loop has just written.
    for (std::size_t k = 0; k < length; ++k) out_.push_back(out_[from + k]);
  }

  [[noreturn]] void TooLong(std::size_t p) const {
    throw OvbaError("token at byte " + At(p) + " makes its chunk longer than 4096 bytes");
  }

  // Must be called before the bytes are appended. That keeps the output within `max_size_`, so the
  // subtraction cannot wrap.
  void Grow(std::size_t more, std::size_t p) {
    if (more > max_size_ - out_.size()) {
      throw OvbaError("decompressed text at byte " + At(p) + " exceeds the limit of " +
                      std::to_string(max_size_) + " bytes");
    }
  }

  std::string_view in_;
  std::size_t origin_;
  std::size_t max_size_;
  std::string out_;
};

}  // namespace

std::string Decompress(std::string_view container, std::size_t origin, std::size_t max_size) {
  return Decompressor(container, origin, max_size).Run();
}

}  // namespace tessaline::ide::ovba
