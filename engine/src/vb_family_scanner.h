#pragma once

#include <memory>
#include <string_view>

#include "token_list.h"

namespace tessaline {

class WorkerPool;

enum class VbDialect { Classic, Net };

// Scans the upper-cased 8-bit analysis copy of a Visual Basic or VB.Net text into tokens.
// Token texts point into `bytes`, which must outlive the list.
void ScanVisualBasicFamily(std::string_view bytes, VbDialect dialect, TokenList& tokens);

// The first line start at or after `at` and before `end` where a scan can begin afresh (no
// comment goes on over it); `end` when there is none.
std::size_t VisualBasicPieceEnd(std::string_view bytes, std::size_t at, std::size_t end);

// The same read from the text itself (a narrow text's bytes), without its analysis copy.
std::size_t VisualBasicPieceEndInText(std::string_view text, std::size_t at, std::size_t end);

// What a piece-by-piece scan reads: the analysis copy of the whole text, or the text itself,
// whose pieces it copies one at a time (their tokens' texts are then as written, not upper-cased).
enum class VbScanInput { AnalysisCopy, Text };

// A scan that goes on piece by piece, each Run taking up where the one before stopped, so
// that a caller can read and drop the tokens of a piece before the next is scanned.
class VisualBasicScanner {
 public:
  // `bytes`: the analysis copy, or the text itself; a text's pieces begin and end where
  // VisualBasicPieceEndInText puts them (or at its start and end).
  VisualBasicScanner(std::string_view bytes, VbDialect dialect, TokenList& tokens,
                     VbScanInput input = VbScanInput::AnalysisCopy);
  ~VisualBasicScanner();
  VisualBasicScanner(const VisualBasicScanner&) = delete;
  VisualBasicScanner& operator=(const VisualBasicScanner&) = delete;
  // Scans [from, to); `to` is the end of the bytes or a line start.
  void Run(std::size_t from, std::size_t to);
  // The state the LF of a line leaves, for a scan that starts after it.
  void StartAfterLineFeed(bool in_string);
  // Whether the scan stands where StartAfterLineFeed(false) would have put it.
  bool AtFreshLineStart() const;

 private:
  class State;
  std::unique_ptr<State> state_;
};

// The analysis copy: ASCII upper-cased, " REM " and LF + "REM " turned into an apostrophe and
// four blanks (same length, so byte positions stay document positions); made in up to `parts`
// parts side by side (on the pool's workers, when it has helpers).
std::string VisualBasicAnalysisCopy(std::u32string_view text, std::size_t parts = 1, WorkerPool* pool = nullptr);
std::string VisualBasicAnalysisCopy(std::string_view narrow, std::size_t parts = 1, WorkerPool* pool = nullptr);
// The same written into `out` (room for text.size() bytes, any content).
void WriteVisualBasicAnalysisCopy(std::u32string_view text, std::size_t parts, char* out, WorkerPool* pool);
void WriteVisualBasicAnalysisCopy(std::string_view narrow, std::size_t parts, char* out, WorkerPool* pool);

}  // namespace tessaline
