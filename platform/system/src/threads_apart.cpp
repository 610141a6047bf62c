/*
 * Splits the caller's allowed cores into its current one and the remainder, binding the helpers
 * first and the caller last, so a refused helper leaves the caller untouched.
 */
#include "tessaline/platform/threads_apart.h"

#include <pthread.h>
#include <sched.h>

namespace tessaline::platform {

bool KeepThreadsApart(std::span<const std::thread::native_handle_type> others) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (::pthread_getaffinity_np(::pthread_self(), sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < 2) {
    return false;
  }
  const int here = ::sched_getcpu();
  if (here < 0 || here >= CPU_SETSIZE || !CPU_ISSET(here, &allowed)) return false;
  cpu_set_t own;
  CPU_ZERO(&own);
  CPU_SET(here, &own);
  cpu_set_t rest = allowed;
  // Not empty, as two or more were allowed: {0,1,2} with the caller on 1 leaves {0,2}.
  CPU_CLR(here, &rest);
  // As it was, when a binding is refused.
  const auto undo = [&](std::size_t bound) {
    // Gives back the caller's mask, which is the helpers' former one if they inherited it.
    for (std::size_t k = 0; k < bound; ++k) ::pthread_setaffinity_np(others[k], sizeof allowed, &allowed);
    return false;
  };
  for (std::size_t k = 0; k < others.size(); ++k) {
    if (::pthread_setaffinity_np(others[k], sizeof rest, &rest) != 0) return undo(k);
  }
  if (::pthread_setaffinity_np(::pthread_self(), sizeof own, &own) != 0) return undo(others.size());
  return true;
}

}  // namespace tessaline::platform
