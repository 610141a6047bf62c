#include "core/stream_replace.h"

#include <algorithm>
#include <cstring>

namespace tessaline::workbench {

StreamReplace::StreamReplace(std::string from, std::string to, ByteSink next)
    : from_(std::move(from)), to_(std::move(to)), next_(std::move(next)) {}

void StreamReplace::Write(std::string_view piece) {
  // One piece in, one piece out: the stages after this one see as few calls as the engine
  // makes; but a long piece (a one-line text's whole HTML) goes on in parts, so that no stage
  // holds a copy of the whole (an occurrence cut between parts is held back as between pieces).
  constexpr std::size_t kMostAtOnce = 256 << 10;
  do {
    const std::string_view part = piece.substr(0, kMostAtOnce);
    piece.remove_prefix(part.size());
    out_.clear();
    Scan(part);
    if (!out_.empty()) next_(out_);
  } while (!piece.empty());
}

void StreamReplace::Scan(std::string_view piece) {
  if (!held_.empty()) {
    const std::size_t missing = from_.size() - held_.size();
    const std::size_t n = std::min(missing, piece.size());
    if (piece.substr(0, n) == std::string_view(from_).substr(held_.size(), n)) {
      if (n < missing) {
        held_.append(piece);
        return;
      }
      held_.clear();
      out_ += to_;
      piece.remove_prefix(n);
    } else {
      // No occurrence starts at the held text's first byte; one may start after it.
      std::string held;
      held.swap(held_);
      out_ += held[0];
      Scan(std::string_view(held).substr(1));
      Scan(piece);
      return;
    }
  }
  std::size_t passed = 0;  // piece[0, passed) holds no occurrence and goes on as it is
  if (from_.size() == 1) {
    // A single character (a blank): each run of it at once, not a search for each.
    const char c = from_[0];
    for (const void* found; (found = std::memchr(piece.data() + passed, c, piece.size() - passed)) != nullptr;) {
      const auto at = static_cast<std::size_t>(static_cast<const char*>(found) - piece.data());
      out_.append(piece.substr(passed, at - passed));
      std::size_t end = at;
      while (end < piece.size() && piece[end] == c) ++end;
      for (std::size_t k = at; k < end; ++k) out_ += to_;
      passed = end;
    }
    out_.append(piece.substr(passed));
    return;
  }
  std::size_t look = 0;
  while (look < piece.size()) {
    const void* found = std::memchr(piece.data() + look, from_[0], piece.size() - look);
    if (!found) break;
    const auto at = static_cast<std::size_t>(static_cast<const char*>(found) - piece.data());
    const std::size_t n = std::min(from_.size(), piece.size() - at);
    if (piece.substr(at, n) != std::string_view(from_).substr(0, n)) {
      look = at + 1;
      continue;
    }
    out_.append(piece.substr(passed, at - passed));
    if (n < from_.size()) {
      held_.assign(piece.substr(at));
      return;
    }
    out_ += to_;
    passed = look = at + n;
  }
  out_.append(piece.substr(passed));
}

void StreamReplace::Finish() {
  if (held_.empty()) return;
  std::string held;
  held.swap(held_);
  next_(held);
}

}  // namespace tessaline::workbench
