#include "tessaline/office/office_connection.h"

#include <sys/stat.h>
#include <unistd.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace tessaline::office {
namespace {

// The connection's first part ("pipe,name=N"), without "uno:" and the protocol parts.
std::string_view ConnectionPart(std::string_view connection) {
  if (connection.starts_with("uno:")) connection.remove_prefix(4);
  return connection.substr(0, connection.find(';'));
}

std::string Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

// What the office's pipes are named after: the folder it uses for them, the user, the name.
std::string PipeFolder() { return ::access("/tmp", W_OK) == 0 ? "/tmp" : "/var/tmp"; }

}  // namespace

std::string PipeSocketFile(std::string_view connection) {
  std::string_view part = ConnectionPart(connection);
  const std::size_t comma = part.find(',');
  if (Trim(part.substr(0, comma)) != "pipe" || comma == std::string_view::npos) return {};
  std::string_view parameters = part.substr(comma + 1);
  while (!parameters.empty()) {
    const std::size_t next = parameters.find(',');
    const std::string_view parameter = parameters.substr(0, next);
    const std::size_t eq = parameter.find('=');
    if (eq != std::string_view::npos && Trim(parameter.substr(0, eq)) == "name") {
      const std::string name = Trim(parameter.substr(eq + 1));
      if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) return {};
      return PipeFolder() + "/OSL_PIPE_" + std::to_string(::getuid()) + "_" + name;
    }
    if (next == std::string_view::npos) break;
    parameters.remove_prefix(next + 1);
  }
  return {};
}

PipeCheck CheckPipe(std::string_view connection) {
  const std::string_view part = ConnectionPart(connection);
  if (Trim(part.substr(0, part.find(','))) != "pipe") return {};
  const std::string file = PipeSocketFile(connection);
  if (file.empty()) return {PipeState::Unsafe, "the pipe of '" + std::string(connection) + "' has no usable name"};
  struct stat info {};
  if (::lstat(file.c_str(), &info) != 0) return {PipeState::Absent, {}};
  if (!S_ISSOCK(info.st_mode)) return {PipeState::Unsafe, file + " is not a socket"};
  if (info.st_uid != ::getuid()) return {PipeState::Unsafe, file + " belongs to another user"};
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    return {PipeState::Unsafe, file + " lets other users connect (its permissions allow them to write)"};
  }
  return {PipeState::Safe, {}};
}

css::uno::Reference<css::uno::XComponentContext> ConnectWithin(const UnoClient& client, std::string_view connection,
                                                               std::chrono::milliseconds limit, std::string* problem) {
  const auto say = [problem](std::string text) {
    if (problem) *problem = std::move(text);
    return css::uno::Reference<css::uno::XComponentContext>();
  };
  const PipeCheck check = CheckPipe(connection);
  if (check.state == PipeState::Absent) return say("no office listens at " + std::string(connection));
  if (check.state == PipeState::Unsafe) return say(check.problem);

  // A hanging office accepts the connection and never answers: the attempt runs on a thread of
  // its own, which is left to finish on its own when the limit passes. It holds copies of all
  // it uses.
  struct Attempt {
    std::mutex mutex;
    std::condition_variable done_changed;
    bool done = false;
    css::uno::Reference<css::uno::XComponentContext> context;
    std::string problem;
  };
  auto attempt = std::make_shared<Attempt>();
  std::thread([attempt, client, url = std::string(connection)] {
    css::uno::Reference<css::uno::XComponentContext> context;
    std::string why;
    // A bridge to the same office that is being torn down (the caller's previous connection)
    // can fail a new one at once; a few more tries get a fresh one.
    for (int tries = 0; tries < 3 && !context.is(); ++tries) {
      if (tries > 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      try {
        context = client.Connect(url);
      } catch (const OfficeError& e) {
        why = e.what();
      } catch (...) {
        why = "the office at " + url + " could not be reached";
      }
    }
    std::lock_guard lock(attempt->mutex);
    attempt->context = std::move(context);
    attempt->problem = std::move(why);
    attempt->done = true;
    attempt->done_changed.notify_all();
  }).detach();
  std::unique_lock lock(attempt->mutex);
  if (!attempt->done_changed.wait_for(lock, limit, [&] { return attempt->done; })) {
    return say("the office at " + std::string(connection) + " does not answer");
  }
  if (!attempt->context.is()) return say(attempt->problem);
  return attempt->context;
}

}  // namespace tessaline::office
