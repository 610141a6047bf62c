#pragma once
// One worker thread of a WorkerPool: it sleeps until a task is handed over, runs it, and ends
// when its pool asks it to.

#include <atomic>
#include <cstdint>
#include <thread>

#include "await_state.h"

namespace tessaline {

class HelperThread {
 public:
  using Task = void (*)(void*);

  // Starts the thread; throws std::system_error when none can be started.
  HelperThread();
  // Waits for the task in hand (one in the background is asked to end), then ends the thread.
  ~HelperThread();
  HelperThread(const HelperThread&) = delete;
  HelperThread& operator=(const HelperThread&) = delete;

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
  // For a task in the background, between its steps: false once someone waits for it, which
  // should then end it soon.
  bool BackgroundMayGoOn() const { return wanted_.load(std::memory_order_relaxed) == 0; }

  // Returns once the task handed over has ended; the helper is then free for others.
  void Wait();

  std::thread::native_handle_type NativeHandle() { return thread_.native_handle(); }

 private:
  enum State : std::uint32_t { kFree, kClaimed, kPosted, kDone, kPostedInBackground, kStop };

  bool Post(Task task, void* argument, State posted);
  // Returns once no task in the background runs, asking it to end.
  void AwaitBackground();
  void Serve();

  AwaitableState state_{kFree};
  std::atomic<std::uint32_t> wanted_{0};  // the callers that wait for the task in the background
  Task task_ = nullptr;
  void* argument_ = nullptr;
  std::thread thread_;  // last: started once the state above exists
};

}  // namespace tessaline
