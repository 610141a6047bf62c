#pragma once
// Where the engine's highlighters change their way of working, which tests and benchmarks set
// to reach every path (CSyntaxparser::SetTuning). The result is the same whatever they hold.

#include <cstddef>

namespace tessaline {

struct EngineTuning {
  // From how many characters the text of the Visual Basic family and of the C-style languages
  // is scanned and coloured in parts on the engine's workers (when it has a pool with helpers).
  std::size_t parts_from = 256 << 10;
  // From how many characters a narrow Visual Basic or VB.Net text read piece by piece is copied
  // a piece at a time as it is scanned rather than whole first: below it the whole copy costs
  // no memory that the run does not take anyway, and spares upper-casing each word.
  std::size_t piece_copies_from = 2 << 20;
  // About how many bytes the scan of the Visual Basic family and of the C family takes at a
  // time before it colours their tokens, so that a piece's tokens stay in the cache (0: a part's
  // tokens all at once, the whole text's when it is not taken in parts).
  std::size_t scan_piece_bytes = 32 << 10;
  // How many characters of a line longer than twice as many the scan of the Visual Basic
  // family takes at a time (where no comment can be open there): its tokens and its piece's
  // copy are then held for that much, not for the whole line.
  std::size_t long_line_scan_piece = 1 << 20;
  // From how many characters a line of the HTML conversions is written in pieces while it is
  // converted (when it goes into a sink), and from how many bytes of its HTML a piece goes:
  // such a line is never held whole.
  std::size_t long_line_characters = 1 << 20;
  std::size_t line_piece_bytes = 4 << 20;
};

}  // namespace tessaline
