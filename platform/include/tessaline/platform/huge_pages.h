#pragma once
// Large texts touch hundreds of megabytes of fresh memory; with 4 KiB pages the page faults
// cost more than the highlighting itself. glibc's allocator backs its blocks with transparent
// huge pages when the tunable glibc.malloc.hugetlb=1 is set, and keeps freed blocks for reuse
// with high mmap and trim thresholds; tunables are read only when a process starts.

#include <string>

namespace tessaline::platform {

// Adds the tunables to GLIBC_TUNABLES for programs started from now on; false when it is there
// already, TESSALINE_NO_HUGE_PAGES is set, or the environment cannot be changed.
bool AddHugePageTunable();

// Starts the program again with the tunable added (see AddHugePageTunable). Call first thing
// in main, before any input is read; when the restart cannot be done the program simply goes
// on.
void RestartWithHugePageAllocator(char** argv);

// The heap begins wherever the program's data ends, part way into a 2 MiB stretch that can
// take no huge page; blocks put there are faulted in 4 KiB at a time. Call with the tunable in
// force (after the restart): a block of the rest of that stretch, held and never written, makes
// the blocks that follow start where huge pages can back them.
void SkipPartialHugePage();

// Whether a run on this input is large enough for the restart to pay (a second start of the
// command-line program costs a few milliseconds): a file, or a standard input that is a file,
// of 256 KiB or more. An empty path or "-" means standard input.
bool WorthHugePages(const std::string& input);

}  // namespace tessaline::platform
