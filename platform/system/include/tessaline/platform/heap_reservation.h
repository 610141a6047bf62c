#pragma once
// Large texts touch many megabytes of fresh memory, and on a virtual machine a page's first
// touch costs more than the highlighting of what it holds. A run over a large input therefore
// keeps every block on one heap, keeps freed blocks there for the next stage, and has another
// core fault in what the first stages write while this one reads the input.
//
// The pages stay 4 KiB ones. Transparent huge pages fault in cheaply when their memory was in
// use a moment before, but the host backs a huge page that comes cold (most of them, in a run
// that follows other programs) only as it is written, at many times the cost of its small
// pages (bench/RESULTS.md).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tessaline::platform {

// The size of a file, or of a standard input that is a file, when it is 256 KiB or more (below
// that the reservation does not pay); nothing otherwise. An empty path or "-" means standard
// input.
std::optional<std::uintmax_t> LargeInputSize(const std::string& input);

// Whether the input (as for LargeInputSize) is a pipe or a socket, whose size shows only as it
// is read.
bool IsStreamedInput(const std::string& input);

// A stretch of the heap's reservation, [from, to), in whole pages; empty when from == to.
struct HeapStretch {
  std::uintptr_t from = 0, to = 0;
};

// For a program's main only, first thing, before the input is read: the set-up holds for the
// whole process. Every block then comes from one heap
// shared by all threads (no mapping of its own per large block), freed blocks stay there for
// the next stage rather than going back to the system, and room for a run over
// `input_bytes` (a generous multiple of it; only what is written is ever backed by memory) is
// taken from the system at once. TESSALINE_PLAIN_HEAP in the environment leaves the allocator
// as it is.
// Returns the stretch that the stages write first after the input's own bytes, for another
// core to fault in (FaultIn) while this one reads.
HeapStretch ReserveHeapForInput(std::uintmax_t input_bytes);

// Faults `stretch` in, a step of pages at a time, on the calling thread; with `go_on`, only
// while it holds (it is asked before each step).
void FaultIn(HeapStretch stretch, const std::function<bool()>& go_on = {});

// FaultIn on a thread of its own (none with a single core), left to finish or to end with the
// process.
void FaultInBackground(HeapStretch stretch);

// For an input whose size shows only while it is read (IsStreamedInput): the same set-up with
// room for the largest run (only what is written is ever backed by memory), nothing faulted
// in ahead. Does nothing when the heap is set up already.
void ReserveHeapForLargeStream();

}  // namespace tessaline::platform
