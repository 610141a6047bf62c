// time_commands: runs several commands in turn, round after round, and prints for each the
// median wall time of its runs, its peak memory and the median CPU time (user and system) of its
// runs. Every round runs the commands in the order
// given, so that a machine whose speed drifts (a virtual machine's neighbours, a scheduler's
// mood) weighs on all of them alike, and each command always follows the same one (the one
// before it, the first the last). Each run is started directly (posix_spawn, no shell whose own fork would be charged to
// it) and timed from its start to its end; the peak memory is the largest resident size of its
// runs, as the kernel reports it on wait4 (what /usr/bin/time prints as %M).
//
//   time_commands [--runs N] COMMAND... (each: [--out FILE] [--remove FILE] -- ARGV... ;)
//
// A command's standard output goes to FILE (`--out`, else /dev/null), its standard error to
// /dev/null. Before each run, its `--out` and `--remove` files are removed: every run writes a
// new file. One line a command, in the order given: "SECONDS PEAK_KB CPU_SECONDS", or "n/a" once a
// run fails.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

struct Command {
  std::string out = "/dev/null";
  std::vector<std::string> removed;
  std::vector<std::string> argv;
  std::vector<double> seconds;
  std::vector<double> cpu_seconds;
  long peak_kb = 0;
  bool failed = false;
};

double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

int Usage(const char* why) {
  std::fprintf(stderr,
               "time_commands: %s\nusage: time_commands [--runs N] "
               "[--out FILE] [--remove FILE] -- ARGV... ; ...\n",
               why);
  return 2;
}

// One run, timed: false when it could not start or did not exit with 0.
bool RunOnce(Command& command) {
  for (const std::string& file : command.removed) ::unlink(file.c_str());
  if (command.out != "/dev/null") ::unlink(command.out.c_str());
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, command.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (std::string& arg : command.argv) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const double start = Now();
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  rusage usage{};
  while (::wait4(pid, &status, 0, &usage) < 0) {
    if (errno != EINTR) return false;
  }
  const double end = Now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  command.seconds.push_back(end - start);
  command.peak_kb = std::max(command.peak_kb, usage.ru_maxrss);
  const auto seconds_of = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  command.cpu_seconds.push_back(seconds_of(usage.ru_utime) + seconds_of(usage.ru_stime));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 5;
  std::vector<Command> commands;
  Command next;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--runs" && has_value) {
      runs = std::atoi(argv[++i]);
    } else if (arg == "--out" && has_value) {
      next.out = argv[++i];
    } else if (arg == "--remove" && has_value) {
      next.removed.emplace_back(argv[++i]);
    } else if (arg == "--") {
      for (++i; i < argc && std::string_view(argv[i]) != ";"; ++i) next.argv.emplace_back(argv[i]);
      if (next.argv.empty()) return Usage("a command without arguments");
      commands.push_back(std::move(next));
      next = Command();
    } else {
      return Usage(("unknown argument '" + std::string(arg) + "'").c_str());
    }
  }
  if (commands.empty()) return Usage("no command given");
  if (runs < 1) return Usage("--runs wants 1 or more");

  for (int round = 0; round < runs; ++round) {
    for (Command& command : commands) {
      if (!command.failed && !RunOnce(command)) command.failed = true;
    }
  }
  for (Command& command : commands) {
    if (command.failed) {
      std::printf("n/a\n");
      continue;
    }
    std::sort(command.seconds.begin(), command.seconds.end());
    std::sort(command.cpu_seconds.begin(), command.cpu_seconds.end());
    const std::size_t median = (command.seconds.size() - 1) / 2;
    std::printf("%.6f %ld %.6f\n", command.seconds[median], command.peak_kb, command.cpu_seconds[median]);
  }
  return 0;
}
