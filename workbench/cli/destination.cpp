/*
 * Passes the pieces of a result on to standard output, or to a file that is committed only in
 * Finish. Opened makes the one attempt to open that file, at the first Write or else in Finish,
 * and failures are reported by Finish alone.
 */
#include "cli/destination.h"

#include <ostream>

#include "cli/interrupt_cleanup.h"
#include "cli/tessaline_cli.h"

namespace tessaline::cli {

Destination::Destination(std::string path, std::ostream& out, std::ostream& err)
    : path_(std::move(path)),
      out_(out),
      err_(err),
      file_(&RemoveOnTerminationSignal, platform::AtomicFileWriter::Durability::Unsynced) {}

bool Destination::Opened() {
  // A kept error stops a second attempt; pieces written after it are dropped.
  if (!opened_ && open_error_.empty()) opened_ = file_.Open(path_, open_error_);
  return opened_;
}

void Destination::Write(std::string_view bytes) {
  if (path_.empty()) {
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  } else if (Opened()) {
    file_.Write(bytes);
  }
}

int Destination::Finish() {
  if (path_.empty()) {
    out_.flush();
    if (!out_) {
      err_ << "tessaline: cannot write to standard output\n";
      return kExitFailure;
    }
    return kExitOk;
  }
  std::string error;
  // Opens the file here when no piece ever came.
  if (!Opened()) {
    error = open_error_;
  } else {
    file_.Commit(error);
  }
  if (!error.empty()) {
    err_ << "tessaline: " << path_ << ": cannot write: " << error << "\n";
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace tessaline::cli
