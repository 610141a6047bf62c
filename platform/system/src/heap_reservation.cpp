#include "tessaline/platform/heap_reservation.h"

#include <malloc.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <system_error>
#include <thread>

namespace tessaline::platform {
namespace {

// Whether the heap has been set up (once a run is enough).
bool heap_set_up = false;

// The stages of a run hold at most about a dozen bytes per input byte at once. The room stays
// below the trim threshold, or freeing it would hand it straight back.
constexpr std::uintmax_t kMostRoom = 1u << 30;

constexpr std::uintptr_t kPage = 4096;

// What FaultIn faults in before it asks whether to go on: little, so that a stage that wants
// the helper does not wait long for it.
constexpr std::uintptr_t kFaultStep = 256 << 10;

// Sets the allocator up and reserves `room` on the heap; with `input_bytes`, returns the part
// of it that every run over that much input writes first after the input's own bytes.
HeapStretch ReserveHeap(std::size_t room, std::uintmax_t input_bytes) {
  if (heap_set_up || std::getenv("TESSALINE_PLAIN_HEAP") != nullptr) return {};
  heap_set_up = true;
  ::mallopt(M_ARENA_MAX, 1);
  ::mallopt(M_MMAP_MAX, 0);
  ::mallopt(M_TRIM_THRESHOLD, INT_MAX);

  // A block larger than anything freed comes from the top of the heap, which grows for it.
  void* block = std::malloc(room);
  if (block == nullptr) return {};
  const auto at = reinterpret_cast<std::uintptr_t>(block);
  const auto end = reinterpret_cast<std::uintptr_t>(::sbrk(0));
  std::free(block);  // back into the top, which is kept
  if (end == static_cast<std::uintptr_t>(-1) || end <= at || end - at < room) return {};  // not the heap
  // The input's own bytes come first and are written at once by the reading; then the little
  // room they may grow into, a narrow text's formats (a byte per input byte) and about a
  // megabyte that the conversion writes first. More would keep the other core busy while the
  // stages want it for their second halves, or fault in pages that no stage writes (what else
  // a run writes, its stages fault in themselves). An input of unknown size has nothing
  // faulted in ahead.
  if (input_bytes == 0) return {};
  const auto page_up = [](std::uintmax_t n) { return static_cast<std::uintptr_t>(n + kPage - 1) & ~(kPage - 1); };
  const std::uintptr_t from = page_up(at + input_bytes);
  const std::uintptr_t to = std::min(end & ~(kPage - 1), page_up(at + input_bytes * 2 + (1u << 20)));
  return to > from ? HeapStretch{from, to} : HeapStretch{};
}

}  // namespace

std::optional<std::uintmax_t> LargeInputSize(const std::string& input) {
  constexpr off_t kLarge = 256 << 10;
  struct stat info {};
  const bool from_stdin = input.empty() || input == "-";
  const int status = from_stdin ? ::fstat(STDIN_FILENO, &info) : ::stat(input.c_str(), &info);
  if (status != 0 || !S_ISREG(info.st_mode) || info.st_size < kLarge) return std::nullopt;
  return static_cast<std::uintmax_t>(info.st_size);
}

bool IsStreamedInput(const std::string& input) {
  struct stat info {};
  const bool from_stdin = input.empty() || input == "-";
  const int status = from_stdin ? ::fstat(STDIN_FILENO, &info) : ::stat(input.c_str(), &info);
  return status == 0 && (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode));
}

HeapStretch ReserveHeapForInput(std::uintmax_t input_bytes) {
  return ReserveHeap(static_cast<std::size_t>(std::min(input_bytes * 16 + (64u << 20), kMostRoom)), input_bytes);
}

void FaultIn(HeapStretch stretch, const std::function<bool()>& go_on) {
  for (std::uintptr_t p = stretch.from; p < stretch.to && (!go_on || go_on()); p += kFaultStep) {
    if (::madvise(reinterpret_cast<void*>(p), std::min(kFaultStep, stretch.to - p), MADV_POPULATE_WRITE) != 0) return;
  }
}

void FaultInBackground(HeapStretch stretch) {
  if (stretch.to <= stretch.from || std::thread::hardware_concurrency() < 2) return;
  try {
    std::thread([stretch] { FaultIn(stretch); }).detach();
  } catch (const std::system_error&) {
    // No thread: the stages fault the memory in themselves.
  }
}

void ReserveHeapForLargeStream() { ReserveHeap(static_cast<std::size_t>(kMostRoom), 0); }

}  // namespace tessaline::platform
