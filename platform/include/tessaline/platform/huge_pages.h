#pragma once
// Large texts touch hundreds of megabytes of fresh memory; with 4 KiB pages the page faults
// cost more than the highlighting itself. A run over a large input therefore reserves its heap
// up front, backed by transparent huge pages, and keeps freed blocks there for the next stage.

#include <cstdint>
#include <optional>
#include <string>

namespace tessaline::platform {

// The size of a file, or of a standard input that is a file, when it is 256 KiB or more (below
// that the reservation does not pay); nothing otherwise. An empty path or "-" means standard
// input.
std::optional<std::uintmax_t> LargeInputSize(const std::string& input);

// A stretch of the heap's reservation, [from, to), in whole huge pages; empty when from == to.
struct HeapStretch {
  std::uintptr_t from = 0, to = 0;
};

// Call first thing in main, before the input is read. Every block then comes from one heap
// shared by all threads (no mapping of its own per large block), freed blocks stay there for
// the next stage rather than going back to the system, and room for a run over
// `input_bytes` (a generous multiple of it; only what is written is ever backed by memory) is
// reserved with huge pages, starting at a 2 MiB boundary so that the first blocks get them
// too. TESSALINE_NO_HUGE_PAGES in the environment leaves the allocator as it is.
// Returns the stretch that the stages write first after the input's own bytes: fresh memory
// costs a page fault per huge page (on a virtual machine often much more, when the host has
// to back it first), so another core should fault it in (FaultIn) while this one reads.
HeapStretch ReserveHeapForInput(std::uintmax_t input_bytes);

// Faults `stretch` in, huge page by huge page, on the calling thread; with `go_on`, only while
// it holds (it is asked before each page).
void FaultIn(HeapStretch stretch, bool (*go_on)() = nullptr);

// FaultIn on a thread of its own (none with a single core), left to finish or to end with the
// process.
void FaultInBackground(HeapStretch stretch);

// For an input whose size shows only while it is read (a pipe), once it is known to be large:
// the same set-up with room for the largest run, nothing faulted in ahead. Does nothing when
// the heap is set up already.
void ReserveHeapForLargeStream();

}  // namespace tessaline::platform
