#pragma once

#include <memory>
#include <string_view>

#include "tessaline/keyword_tables.h"
#include "token_list.h"

namespace tessaline {

// The start of the line after the first line with no "/" (no comment token of such a line
// reaches past it), looking from the line that holds `at` on and leaving out the text's first
// line; 0 when there is none.
std::size_t CStyleSplitPoint(std::string_view bytes, std::size_t at);

// The scanner shared by C/C++, C#, Java, PHP and T-SQL (`language` is one of those five): a
// scan that goes on piece by piece, each Run taking up where the one before stopped, so that
// a caller can read and drop the tokens of a piece before the next is scanned. Token texts
// point into `bytes`, which must outlive the list.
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
