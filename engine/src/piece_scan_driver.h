#pragma once
// The scan of a text piece by piece, each piece's tokens coloured before the next is scanned
// (so that they stay few and in the cache), and of a large text in parts side by side on a
// pool's workers. One driver for the languages whose scanners stop at a line start and can
// start afresh after one (the Visual Basic family and the C-style languages); what differs
// between them is a policy, a template parameter (no virtual call per token or piece):
//
//   Scanner             appends to a TokenList: Run(from, to) scans [from, to) (`to` a line start
//                       or the end; a comment may take it past `to`), Position() tells where it
//                       stopped, EndsFresh(at) whether it stopped at `at` as a line's LF leaves a
//                       scan, nothing open.
//   State               what the colouring carries from token to token.
//   kLookahead          how many tokens after it a token's colour reads.
//   kPlacesRead         how many of the text's first tokens have rules by their place.
//   StartScanner(scanner, tokens, from)  emplaces a scan at `from`: the text's start, or a part
//                       start, as after a line's LF.
//   PieceEnd(at, end)   the first place in [at, end) where a piece may end; `end` when none.
//   CutLongLine(at, end) (optional) where a piece from `at` to `end` (a line end) may end
//                       earlier, within its line, so that one long line is not scanned whole.
//   PartStart(at)       the first place at or after `at` where a part may start (any place at or
//                       before `at` when there is none): a line start after which a scan as
//                       after a line's LF is the whole text's scan, if the scan before stops
//                       there fresh.
//   Hold(tokens, looked) how many of a later part's first tokens wait for the parts before it
//                       (their colours depend on them); npos while the tokens so far do not
//                       tell (`looked`: how many of them were looked at, kept between calls).
//   StateAt(tokens, hold) the colouring's state before token `hold` of a later part, as told by
//                       the part alone.
//   Colour(tokens, from, to, state)  colours by the tokens [from, to), returns the state after.
//
// A seam between parts is mended in two ways: a part's first tokens wait (Hold) and are
// coloured with the last ones of the part before, read as one list; a part whose scan does not
// end fresh takes the next part in (its colours go and the scan goes on over it), until one does.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "part_starts.h"
#include "side_by_side.h"
#include "tessaline/engine_error.h"
#include "tessaline/rich_text_document.h"
#include "token_list.h"

namespace tessaline {

struct PieceScan {
  std::string_view bytes;   // what the scanners read; positions in it are the document's
  std::size_t piece_bytes;  // about how many bytes a piece takes (0: a part in one piece)
  std::size_t parts;        // how many parts at most
  std::size_t max_tokens;   // more tokens fail with TokenLimitError
  WorkerPool* pool;
  RichTextDocument& document;
  // The formats before it were set before the scan; on failure the document keeps those alone.
  std::size_t colours_from;
};

namespace piece_scan_detail {

// What a part of the text, scanned and coloured on its own, leaves to be done once the parts
// before it are known: its first tokens, whose colours depend on what comes before, and its
// last ones, which look at the tokens of the part after.
template <class State>
struct Part {
  std::size_t from = 0, to = 0;
  // The first `hold` tokens and the kLookahead after them, which they look at.
  std::vector<Token> held;
  bool held_known = false;
  std::size_t hold = 0;
  // All of the part's tokens, as scanned, when it never had `hold` and the kLookahead after
  // them, or never knew `hold`: none of them is coloured yet.
  bool all_held = false;
  TokenList all;
  // The tokens not coloured at the part's end, after those before them that are
  // (`tail_coloured`: the one a token looks back at, when there is one); the state before the
  // first not coloured.
  std::vector<Token> tail;
  std::size_t tail_coloured = 0;
  State state{};
  std::size_t tokens = 0;
  // The scan stopped at the part's end as a line's LF leaves it: the next part's scan holds.
  bool fresh_end = false;
  // The part alone made more tokens than allowed (which counts once its scan holds).
  bool over_limit = false;
};

// The tokens [from, to) of a list, with their texts.
inline void CopyTokens(const TokenList& list, std::size_t from, std::size_t to, std::vector<Token>& out) {
  out.clear();
  out.reserve(to - from);
  for (std::size_t k = from; k < to; ++k) out.push_back(list[k]);
}

inline void AppendTokens(const std::vector<Token>& tokens, TokenList& list) {
  for (const Token& token : tokens) list.Append(token.type, token.start, token.length, token.text);
}

inline void AppendTokens(const TokenList& tokens, TokenList& list) {
  for (std::size_t k = 0; k < tokens.Size(); ++k) {
    const Token token = tokens[k];
    list.Append(token.type, token.start, token.length, token.text);
  }
}

template <class Policy>
void ScanAndColour(const Policy& policy, TokenList& list, const PieceScan& scan) {
  using Scanner = typename Policy::Scanner;
  using State = typename Policy::State;
  using PartOf = Part<State>;
  constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);
  constexpr std::size_t kAhead = Policy::kLookahead;
  const std::string_view bytes = scan.bytes;
  const std::size_t n = bytes.size();
  const std::size_t piece = scan.piece_bytes > 0 ? scan.piece_bytes : std::max<std::size_t>(n, 1);
  RichTextDocument& document = scan.document;

  struct Progress {
    std::size_t coloured = 0;  // the tokens before it are coloured
    State state{};
  };
  // Scans on from where the scanner stands to `to`, piece by piece, and colours the tokens
  // from `ready_from()` on but the last kLookahead (all of them at the text's end), while the
  // scan has not gone past `to` (the tokens after it are another part's); the tokens coloured
  // are dropped but the last (a token looks at the one before it).
  const auto scan_and_colour = [&](Scanner& scanner, TokenList& tokens, std::size_t to, Progress& progress,
                                   const auto& ready_from) {
    for (std::size_t at = scanner.Position();;) {
      if (at <= to) {
        const std::size_t size = tokens.Size();
        const std::size_t ready = at >= n ? size : (size >= kAhead ? size - kAhead : 0);
        const std::size_t start = std::max(progress.coloured, ready_from());
        if (ready > start) {
          progress.state = policy.Colour(tokens, start, ready, progress.state);
          progress.coloured = ready;
        }
        if (progress.coloured > 0) tokens.DropBefore(progress.coloured - 1);
      }
      if (at >= to) return;
      std::size_t end = policy.PieceEnd(std::min(at + piece, to), to);
      if constexpr (requires { policy.CutLongLine(at, end); }) end = policy.CutLongLine(at, end);
      tokens.MakeRoomFor(TypicalTokens(bytes.substr(at, end - at)));
      scanner.Run(at, end);
      at = scanner.Position();
    }
  };
  const auto from_start = [] { return std::size_t{0}; };

  // Room is made piece by piece: what is reserved and never written still pushes what is
  // allocated after it onto pages of its own.
  list.Reset(scan.max_tokens, bytes);
  std::optional<Scanner> first;
  policy.StartScanner(first, list, 0);
  Progress first_progress;

  const std::vector<std::size_t> starts =
      PartStarts(0, n, scan.parts, [&](std::size_t at) { return policy.PartStart(at); });
  if (starts.size() == 2) {
    scan_and_colour(*first, list, n, first_progress, from_start);
    return;
  }
  std::vector<PartOf> parts(starts.size() - 1);
  for (std::size_t k = 0; k < parts.size(); ++k) parts[k].from = starts[k], parts[k].to = starts[k + 1];

  // The first part is scanned from the text's start (and goes on over the parts after it that
  // it takes in). Every other one is scanned as if it began a text after a line end; its
  // first `hold` tokens wait for the parts before it.
  const auto first_part = [&](PartOf& part) {
    scan_and_colour(*first, list, part.to, first_progress, from_start);
    const std::size_t coloured = first_progress.coloured;
    const std::size_t kept = coloured > 0 ? coloured - 1 : 0;
    CopyTokens(list, kept, list.Size(), part.tail);
    part.tail_coloured = coloured - kept;
    part.state = first_progress.state;
    part.tokens = list.Size();
    part.fresh_end = first->EndsFresh(part.to);
  };
  const auto later_part = [&](PartOf& part, TokenList& later) {
    later.Reset(scan.max_tokens, bytes);
    std::optional<Scanner> scanner;
    policy.StartScanner(scanner, later, part.from);
    std::size_t hold = kUnknown;
    std::size_t looked = 0;
    Progress progress;
    const auto ready_from = [&]() -> std::size_t {
      if (hold == kUnknown) hold = policy.Hold(later, looked);
      if (hold == kUnknown || later.Size() < hold + kAhead) return kUnknown;  // nothing yet
      if (!part.held_known) {
        // Nothing is coloured or dropped before this.
        part.held_known = true;
        CopyTokens(later, 0, hold + kAhead, part.held);
        progress.state = policy.StateAt(later, hold);
      }
      return hold;
    };
    try {
      scan_and_colour(*scanner, later, part.to, progress, ready_from);
    } catch (const TokenLimitError&) {
      part.over_limit = true;
      return;
    }
    part.tokens = later.Size();
    part.fresh_end = scanner->EndsFresh(part.to);
    if (!part.held_known) {  // it never had enough: none were coloured or dropped
      part.all_held = true;
      part.all = std::move(later);
      later = TokenList();
      return;
    }
    part.hold = hold;
    part.state = progress.state;
    const std::size_t coloured = std::max(progress.coloured, hold);
    const std::size_t kept = coloured > 0 ? coloured - 1 : 0;
    CopyTokens(later, kept, later.Size(), part.tail);
    part.tail_coloured = coloured - kept;
  };
  // Each worker reuses a list of its own.
  TokenList lists[kMostWorkers];
  RunPartsSideBySide(scan.pool, parts.size(), [&](std::size_t k, int worker) {
    if (k == 0) {
      first_part(parts[0]);
    } else {
      later_part(parts[k], lists[worker]);
    }
  });

  // The parts in order. Each part's waiting tokens are read with the last ones of what comes
  // before. The joined list starts with as many markers as the text has tokens before those,
  // kPlacesRead at most, so that a token is read at the same place as in the whole text
  // where that matters.
  std::vector<Token> carry;
  std::size_t carry_coloured = 0;
  std::size_t carry_index = 0;  // carry[0]'s place in the text
  State state{};
  std::size_t before = 0;  // the tokens of the parts joined so far
  TokenList joint;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    if (parts[k].over_limit) throw TokenLimitError(scan.max_tokens);
    // A part ends inside a comment or literal, or its scan went on past its end: the next
    // part's scan does not hold. That part's colours go, and the scan goes on over it: the
    // first part's own, else one from this part's start (which holds).
    while (k + 1 < parts.size() && !parts[k].fresh_end) {
      const std::size_t next_from = parts[k + 1].from, next_to = parts[k + 1].to;
      if (k + 2 < parts.size()) {
        document.ClearFormats(next_from, next_to);
      } else {
        document.ClearFormatsFrom(next_from);  // the last tokens may colour past the bytes' end
      }
      parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(k + 1));
      if (k == 0) {
        parts[0].to = next_to;
        first_part(parts[0]);
        continue;
      }
      PartOf merged;
      merged.from = parts[k].from;
      merged.to = next_to;
      later_part(merged, lists[0]);
      if (merged.over_limit) throw TokenLimitError(scan.max_tokens);
      parts[k] = std::move(merged);
    }
    PartOf& part = parts[k];
    if (k == 0) {
      carry = std::move(part.tail);
      carry_coloured = part.tail_coloured;
      carry_index = part.tokens - carry.size();
      state = part.state;
      before = part.tokens;
      continue;
    }
    if (part.tokens > scan.max_tokens - std::min(before, scan.max_tokens)) throw TokenLimitError(scan.max_tokens);
    if (carry.size() > carry_coloured || part.hold > 0 || part.all_held) {
      joint.Reset(kUnknown, bytes);  // as many as they are: the parts' own lists counted them
      joint.MakeRoomFor(Policy::kPlacesRead + carry.size() + (part.all_held ? part.all.Size() : part.held.size()));
      const std::size_t markers = std::min(carry_index, Policy::kPlacesRead);
      for (std::size_t m = 0; m < markers; ++m) joint.AppendMarker(TokenType::None);
      AppendTokens(carry, joint);
      const std::size_t from = markers + carry_coloured;
      const std::size_t offset = joint.Size();
      if (part.all_held) {
        AppendTokens(part.all, joint);
        part.all.Release();
      } else {
        AppendTokens(part.held, joint);
      }
      const bool last = k + 1 == parts.size();
      std::size_t to = offset + part.hold;
      if (part.all_held) to = last ? joint.Size() : (joint.Size() >= kAhead ? joint.Size() - kAhead : 0);
      to = std::max(to, from);
      const State after = from < to ? policy.Colour(joint, from, to, state) : state;
      if (part.all_held) {
        // What is not coloured yet waits on, after the token before it.
        const std::size_t kept = to > markers ? to - 1 : markers;
        CopyTokens(joint, kept, joint.Size(), carry);
        carry_coloured = to - kept;
        carry_index += kept - markers;
        state = after;
        before += part.tokens;
        continue;
      }
    }
    carry = std::move(part.tail);
    carry_coloured = part.tail_coloured;
    carry_index = before + part.tokens - carry.size();
    state = part.state;
    before += part.tokens;
  }
}

}  // namespace piece_scan_detail

// Scans `scan.bytes` into `list` (reset first) and colours by its tokens, as one scan of the
// whole text followed by one colouring of all its tokens would. On TokenLimitError the
// document keeps no colour of this scan.
template <class Policy>
void ScanAndColourInPieces(const Policy& policy, TokenList& list, const PieceScan& scan) {
  try {
    piece_scan_detail::ScanAndColour(policy, list, scan);
  } catch (const TokenLimitError&) {
    scan.document.ClearFormatsFrom(scan.colours_from);
    throw;
  }
}

}  // namespace tessaline
