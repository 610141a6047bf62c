#pragma once
// Some virtual machines' schedulers pack the threads of a process onto one core while the
// other idles, for a while at a time: two halves of a stage that should run side by side then
// take turns, and the stage takes twice as long. A program that runs its stages and ends
// (the command line) binds its helper threads off the core of its main thread instead.

#include <span>
#include <thread>

namespace tessaline::platform {

// Binds the calling thread to the core it runs on now and the `others` to the rest of the
// cores the process may use. Threads started later by the caller inherit its one core, so
// start those that should run anywhere first. False, with nothing changed, when fewer than two
// cores are allowed or a binding is refused.
bool KeepThreadsApart(std::span<const std::thread::native_handle_type> others);

}  // namespace tessaline::platform
