#pragma once
// The process's standard input, read whole from its descriptor.

#include <optional>
#include <string>

namespace tessaline::platform {

// Reads standard input to its end, whatever it is (a file, a pipe, a terminal); nothing when
// reading fails. A pipe gives no size up front: once more than 256 KiB have come, the heap is
// set up for a large input (ReserveHeapForLargeStream) before the rest is read.
std::optional<std::string> ReadStandardInput();

}  // namespace tessaline::platform
