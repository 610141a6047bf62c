#pragma once
// Threads that the engine's stages share out their work in parts with. The caller makes the
// pool and hands it to the engine (CSyntaxparser::SetWorkerPool); without one everything runs
// on the caller's thread. The pool's threads sleep while there is no work and end with it.

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace tessaline {

class HelperThread;

class WorkerPool {
 public:
  // The most helpers a pool keeps: work in parts takes the caller and them.
  static constexpr std::size_t kMostHelpers = 3;

  // When the helpers' threads start: at once, or when work first asks for them (a caller that
  // may well have no work large enough to share spares their start).
  enum class Start { Now, OnFirstUse };

  // One helper fewer than the cores this process may run on (its affinity mask), at most
  // kMostHelpers: none on one core.
  explicit WorkerPool(Start start = Start::Now);
  // `helpers` threads (at most kMostHelpers), whatever the cores; fewer when no more can be
  // started.
  explicit WorkerPool(std::size_t helpers, Start start = Start::Now);
  // Waits for work in hand and ends the threads.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // The helpers that WorkerPool() starts here.
  static std::size_t HelpersForAllowedCores();

  // The helpers the pool has, or will have once started.
  std::size_t Helpers() const { return started_ ? team_.size() : wanted_; }
  // The helpers, started now if they are not yet.
  std::span<HelperThread* const> Team();
  // The helpers' threads, for a program that places them on cores.
  std::vector<std::thread::native_handle_type> NativeHandles();

  // Runs `task(argument)` on the first helper for work nobody waits for (memory to fault in
  // ahead of the stages, say); work handed to that helper meanwhile waits for it, and asks it
  // to end (BackgroundMayGoOn). False, with nothing started, when there is no helper or it is
  // busy. `task` must not throw.
  bool StartInBackground(void (*task)(void*), void* argument);
  // For a task in the background, between its steps: false once work waits for it.
  bool BackgroundMayGoOn() const;

 private:
  void StartHelpers();

  std::size_t wanted_ = 0;
  std::once_flag start_;
  std::atomic<bool> started_{false};
  std::vector<std::unique_ptr<HelperThread>> helpers_;
  std::vector<HelperThread*> team_;
};

}  // namespace tessaline
