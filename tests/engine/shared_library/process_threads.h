#pragma once
// How many threads the process has now (the entries of /proc/self/task); -1 when unknown.

#include <dirent.h>

namespace tessaline {

inline int ThreadsOfThisProcess() {
  DIR* tasks = ::opendir("/proc/self/task");
  if (tasks == nullptr) return -1;
  int count = 0;
  while (const dirent* entry = ::readdir(tasks)) count += entry->d_name[0] != '.';
  ::closedir(tasks);
  return count;
}

}  // namespace tessaline
