#pragma once
// A run ended by SIGINT, SIGTERM or SIGHUP while it writes an -o file leaves the old file as it
// was, and should leave nothing else either: the temporary file beside it (as large as the
// output) is removed before the signal ends the process as it would have.

namespace tessaline::cli {

// An AtomicFileWriter::TemporaryFileWatch: `path` is the temporary file to remove on those
// signals from now on, nullptr when there is none. Installs the handlers at its first path,
// for the signals that are not ignored (a run under nohup keeps ignoring SIGHUP).
void RemoveOnTerminationSignal(const char* path);

}  // namespace tessaline::cli
