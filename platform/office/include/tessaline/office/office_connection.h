#pragma once
// Reaching the user's running office without ever starting one: the connection string of the
// settings, a check that a named pipe is the user's own, and a connection attempt that gives up
// within a bounded time (an office that hangs must not freeze the caller).

#include <chrono>
#include <string>
#include <string_view>

#include <com/sun/star/uno/Reference.hxx>
#include <com/sun/star/uno/XComponentContext.hpp>

#include "tessaline/office/uno_client.h"

namespace tessaline::office {

// A named pipe's socket file is the user's own; a TCP port would be open to every local user.
inline constexpr std::string_view kDefaultOfficeConnection = "pipe,name=tessaline";

// The socket file of a "pipe,name=N" connection (with or without "uno:" and the protocol
// parts): /tmp/OSL_PIPE_<uid>_N. Empty for another kind of connection or a name that is not a
// plain file name.
std::string PipeSocketFile(std::string_view connection);

enum class PipeState {
  NotAPipe,     // another kind of connection: nothing to check
  Absent,       // no socket file: no office listens
  Safe,         // a socket of this user that no other user can connect to
  Unsafe,       // someone else's file, not a socket, or open to other users
};
struct PipeCheck {
  PipeState state = PipeState::NotAPipe;
  std::string problem;  // for Unsafe: what is wrong, naming the file
};
PipeCheck CheckPipe(std::string_view connection);

// The office at `connection`, or nothing when none answers within `limit` (not running, its
// pipe unsafe, or hanging). `problem` (when given) says why there is nothing.
css::uno::Reference<css::uno::XComponentContext> ConnectWithin(
    const UnoClient& client, std::string_view connection, std::chrono::milliseconds limit,
    std::string* problem = nullptr);

}  // namespace tessaline::office
