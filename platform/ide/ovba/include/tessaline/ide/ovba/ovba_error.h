#pragma once
// The one error of the VBA project formats: a stream that is broken or hostile. The message
// names what is wrong and where ("compressed chunk at byte 812 runs past the stream"); callers
// put the file's and the module's name in front.

#include <stdexcept>
#include <string>

namespace tessaline::ide::ovba {

class OvbaError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tessaline::ide::ovba
