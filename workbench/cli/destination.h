#pragma once
// Where a run's result goes: standard output, or the -o file, replaced atomically once the
// whole result is written (until then an existing file stays exactly as it was). The result
// may come in pieces; the file is opened at the first. The file is not synced, as one
// written through the shell's > is not: the output is made again as easily as it was, and a
// sync waits for a disk that other programs may keep busy.

#include <iosfwd>
#include <string>
#include <string_view>

#include "tessaline/platform/atomic_file.h"

namespace tessaline::cli {

class Destination {
 public:
  // `path` empty: standard output `out`. Messages go to `err`.
  Destination(std::string path, std::ostream& out, std::ostream& err);

  void Write(std::string_view bytes);
  // The exit status: 0, or 1 after a message naming the file when anything failed.
  int Finish();

 private:
  bool Opened();

  std::string path_;
  std::ostream& out_;
  std::ostream& err_;
  platform::AtomicFileWriter file_;
  bool opened_ = false;
  std::string open_error_;
};

}  // namespace tessaline::cli
