#pragma once
// Large texts touch hundreds of megabytes of fresh memory; with 4 KiB pages the page faults
// cost about as much as the highlighting itself. glibc's allocator backs its large blocks
// with transparent huge pages when the tunable glibc.malloc.hugetlb=1 is set, and tunables
// are read only when a process starts.

#include <string>

namespace tessaline::platform {

// Starts the program again with the tunable added to GLIBC_TUNABLES, unless it is there
// already or TESSALINE_NO_HUGE_PAGES is set. Call first thing in main, before any input is
// read; when the restart cannot be done the program simply goes on.
void RestartWithHugePageAllocator(char** argv);

// Whether a run on this input is large enough for the restart to pay (a second start of the
// program costs some tens of milliseconds): a file, or a standard input that is a file, of
// several megabytes. An empty path or "-" means standard input.
bool WorthHugePages(const std::string& input);

}  // namespace tessaline::platform
