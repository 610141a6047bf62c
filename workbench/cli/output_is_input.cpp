/*
 * Compares the file identities of output and input, so differing paths to one file still match.
 */
#include "cli/output_is_input.h"

#include <sys/stat.h>
#include <unistd.h>

namespace tessaline::cli {

bool OutputIsInput(const Options& o, bool reads_process_stdin) {
  if (o.output.empty() || o.output == "-") return false;
  struct stat output {}, input {};
  // An output that does not exist yet cannot be the input.
  if (::stat(o.output.c_str(), &output) != 0 || !S_ISREG(output.st_mode)) return false;
  const bool from_stdin = o.input.empty() || o.input == "-";
  if (from_stdin && !reads_process_stdin) return false;
  const int status = from_stdin ? ::fstat(STDIN_FILENO, &input) : ::stat(o.input.c_str(), &input);
  // Inode numbers are unique only within one device.
  return status == 0 && S_ISREG(input.st_mode) && input.st_dev == output.st_dev &&
         input.st_ino == output.st_ino;
}

}  // namespace tessaline::cli
