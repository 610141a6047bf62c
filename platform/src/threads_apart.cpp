/*
 * Pins the calling thread to the processor it is running on and limits another thread to the
 * remaining allowed ones, returning true only when both masks were set.
 */
#include "tessaline/platform/threads_apart.h"

#include <pthread.h>
#include <sched.h>

namespace tessaline::platform {

bool KeepThreadsApart(std::thread::native_handle_type other) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  // With a single allowed processor, `rest` would end up empty.
  if (::pthread_getaffinity_np(::pthread_self(), sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < 2) {
    return false;
  }
  const int here = ::sched_getcpu();
  if (here < 0 || here >= CPU_SETSIZE || !CPU_ISSET(here, &allowed)) return false;
  cpu_set_t own;
  CPU_ZERO(&own);
  CPU_SET(here, &own);
  cpu_set_t rest = allowed;
  CPU_CLR(here, &rest);
  if (::pthread_setaffinity_np(other, sizeof rest, &rest) != 0) return false;
  if (::pthread_setaffinity_np(::pthread_self(), sizeof own, &own) != 0) {
    ::pthread_setaffinity_np(other, sizeof allowed, &allowed);  // as it was
    return false;
  }
  return true;
}

}  // namespace tessaline::platform
