#pragma once
// `-o` naming the input (by another path, a hard link or a symbolic link to it, or the file
// that standard input was redirected from) would replace the source by its own HTML: such a
// run is refused before anything is read or written.

#include "cli/command_line.h"

namespace tessaline::cli {

// Whether the -o file is the input file: the same device and inode. Only regular files count
// (writing into /dev/null while reading it loses nothing). Standard input is looked at when
// `reads_process_stdin` (the run reads the process's own, not a stream of the caller's).
bool OutputIsInput(const Options& options, bool reads_process_stdin);

}  // namespace tessaline::cli
