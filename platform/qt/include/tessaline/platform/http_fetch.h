#pragma once
// Downloading a document by HTTP(S) GET, synchronous for the caller.
//
// The caller's thread keeps processing its events while it waits (a window keeps repainting and
// reacting), so a caller that must not be re-entered disables its controls for the duration. A
// Qt application object (QCoreApplication or QApplication) must exist; without one the call
// fails with an error and touches no network.

#include <chrono>
#include <cstddef>
#include <string>

namespace tessaline::platform {

struct FetchResult {
  bool ok = false;    // a complete answer with a status below 400 arrived
  int status = 0;     // the HTTP status of the last answer; 0 when none arrived
  std::string body;   // the raw bytes of the answer (left empty when the fetch failed)
  std::string error;  // why the fetch failed; empty when ok
};

inline constexpr std::size_t kDefaultFetchLimit = std::size_t{8} * 1024 * 1024;

// Fetches `url` with a GET that asks for a fresh copy ("Cache-control: no-cache",
// "If-Modified-Since" far in the past). Only addresses beginning with "http://" or "https://"
// (in any case) are fetched; anything else is refused before any connection is made. Redirects
// are followed when they stay on http/https, at most a few times. The whole exchange is given
// `timeout`, and gives up when it has passed (header lines without end included); an answer
// larger than `max_bytes` (counted as it comes unpacked, when it was sent packed) is cut off
// and the fetch fails.
FetchResult FetchUrl(const std::string& url,
                     std::chrono::milliseconds timeout = std::chrono::seconds(10),
                     std::size_t max_bytes = kDefaultFetchLimit);

}  // namespace tessaline::platform
