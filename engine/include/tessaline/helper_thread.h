#pragma once
// One thread kept for the whole process that takes the second half of the work the engine's
// stages do side by side. A thread started for each stage has to map its stack, which waits
// while anything else changes the process's memory map (on a virtual machine with a second
// thread faulting memory in, a stage waited up to 6 ms for it); the kept thread sleeps until a
// task comes.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <thread>

namespace tessaline {

class HelperThread {
 public:
  using Task = void (*)(void*);

  // The process's helper, started on the first call (a program that knows it will want it
  // calls this before anything else maps memory); nullptr with one core or when no thread
  // can be started, and the caller then starts a thread of its own or does the work itself.
  static HelperThread* Shared();

  // The process's helpers, Shared() first, all started on the first call to either: one
  // fewer than the cores, at most kMostHelpers. Empty with one core. Work in parts takes as
  // many as are free (see side_by_side.h).
  static constexpr std::size_t kMostHelpers = 3;
  static std::span<HelperThread* const> Team();

  // Hands `task(argument)` over when the helper is free, and then returns true; the caller must
  // Wait() before it hands over another. False while the helper works for someone else (another
  // thread, or the very task that asks); a task started in the background is waited for
  // instead. `task` must not throw.
  bool TryStart(Task task, void* argument);
  // TryStart, but false also while a task in the background runs (which goes on).
  bool TryStartIfFree(Task task, void* argument);

  // Hands `task(argument)` over when the helper is free, for work nobody waits for (memory to
  // fault in ahead of the stages, say): the helper is free again once it has ended, and a
  // TryStart meanwhile waits for that. False while the helper is busy. `task` must not throw.
  bool StartInBackground(Task task, void* argument);
  // For a task in the background, between its steps: false once a task handed over with
  // TryStart waits for it, which should then end it soon.
  bool BackgroundMayGoOn() const { return wanted_.load(std::memory_order_relaxed) == 0; }

  // Returns once the task handed over has ended; the helper is then free for others.
  void Wait();

  // The helper's thread, for a program that places it (see platform/threads_apart.h).
  std::thread::native_handle_type NativeHandle() const { return native_; }

 private:
  enum State : std::uint32_t { kFree, kClaimed, kPosted, kDone, kPostedInBackground };

  bool Post(Task task, void* argument, State posted);

  HelperThread() = default;
  void Serve();

  std::atomic<std::uint32_t> state_{kFree};
  std::atomic<std::uint32_t> wanted_{0};  // the TryStarts that wait for the task in the background
  Task task_ = nullptr;
  void* argument_ = nullptr;
  std::thread::native_handle_type native_{};
};

}  // namespace tessaline
