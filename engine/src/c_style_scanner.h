#pragma once

#include <memory>
#include <string_view>

#include "tessaline/keyword_tables.h"
#include "token_list.h"

namespace tessaline {

class WorkerPool;

// The scanner shared by C/C++, C#, Java, PHP and T-SQL (`language` is one of those five).
// Token texts point into `bytes`, which must outlive the list.
void ScanCStyle(std::string_view bytes, Language language, TokenList& tokens);

// A line start near the middle of `bytes` after a line without "/" (so that no comment token
// of the lines before reaches past it); 0 when there is none.
std::size_t CStyleSplitPoint(std::string_view bytes);
// The same from the line that holds `at` on.
std::size_t CStyleSplitPoint(std::string_view bytes, std::size_t at);

// The same tokens as ScanCStyle, the part from `split` (a CStyleSplitPoint) scanned on a
// helper into `later`, which is then appended to `tokens` (when a comment or literal is
// open at the split, the first part's scan goes on over the second instead). Returns how many
// tokens the colouring may take as the first part: tokens that colour nothing past the split,
// and after them only tokens that colour nothing before it.
std::size_t ScanCStyleInParts(std::string_view bytes, Language language, std::size_t split, TokenList& tokens,
                              TokenList& later, WorkerPool* pool);

// A scan that goes on piece by piece, each Run taking up where the one before stopped, so
// that a caller can read and drop the tokens of a piece before the next is scanned.
class CStyleScanning {
 public:
  CStyleScanning(std::string_view bytes, Language language, TokenList& tokens);
  ~CStyleScanning();
  CStyleScanning(const CStyleScanning&) = delete;
  CStyleScanning& operator=(const CStyleScanning&) = delete;
  // Scans from `from` until `to` (the end of the bytes or a line start) is reached; a comment
  // may take the scan past it (Position tells where it stopped).
  void Run(std::size_t from, std::size_t to);
  std::size_t Position() const;
  // The state the LF of a line leaves, for a scan that starts after it.
  void StartAfterLineFeed();
  // Whether the scan stopped at `at` in the state a line's LF leaves, no literal open.
  bool StoppedAfterLineFeed(std::size_t at) const;

 private:
  class State;
  std::unique_ptr<State> state_;
};

}  // namespace tessaline
