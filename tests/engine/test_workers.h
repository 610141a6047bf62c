#pragma once
// The helpers that tests hand the engine for its side-by-side paths: as many as it takes
// whatever the machine's cores, so that those paths run on a one-core machine too.

#include "tessaline/worker_pool.h"

namespace tessaline {

inline WorkerPool& TestWorkers() {
  static WorkerPool pool(WorkerPool::kMostHelpers);
  return pool;
}

}  // namespace tessaline
