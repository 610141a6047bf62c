#pragma once
// The code of one component as the environment's code window shows it. Text is UTF-8; line
// numbers are 1-based. Errors are IdeError.

#include <string>
#include <vector>

#include "tessaline/ide/member.h"

namespace tessaline::ide {

class CodeModule {
 public:
  virtual ~CodeModule() = default;
  virtual int CountOfLines() const = 0;
  // `count` lines from line `start`, joined by CR LF, with no line end after the last one. A
  // count that runs past the end stops at the last line; a count of 0 gives an empty text.
  // Throws IdeError when `start` is not a line of the module (or `count` is negative).
  virtual std::string Lines(int start, int count) const = 0;
  // The lines of the declarations section: up to the last declaration before the first
  // procedure (0 when there is none).
  virtual int CountOfDeclarationLines() const = 0;
  // The members in the order of the code.
  virtual std::vector<Member> Members() const = 0;
};

}  // namespace tessaline::ide
