#pragma once
// The window's and the command line's host slots: the office's spreadsheet and word processor
// (through UNO) and the Visual Basic 6 session, connected again on every Reconnect. A host that
// is not there leaves its slot empty; nothing is reported but Problem().

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/code_host.h"

namespace tessaline::office {
class UnoClient;
}

namespace tessaline::workbench {

// The hosts by the names the user gives on the command line.
enum class HostKind { Spreadsheet, WordProcessor, VisualBasic };
// "excel", "word", "vb6"; nothing for anything else (which may be an office file's path).
std::optional<HostKind> HostKindByName(std::string_view name);

// A connection attempt to the office gives up after this long.
inline constexpr std::chrono::milliseconds kOfficeConnectLimit{900};

class CodeHosts {
 public:
  // The Visual Basic 6 session's host, or nothing when none is connected.
  using Vb6Finder = std::function<std::unique_ptr<CodeHost>()>;

  // `client` (nothing: no office is looked for) must outlive this object.
  CodeHosts(const office::UnoClient* client, std::string office_connection, Vb6Finder vb6 = {});
  ~CodeHosts();

  // Drops every host and connects again; waits at most about a second for the office.
  void Reconnect();
  // The hosts found, in the order spreadsheet, word processor, Visual Basic 6 session.
  std::vector<CodeHost*> Running() const;
  CodeHost* Slot(HostKind kind) const;
  // The running host of that Name(); nothing when there is none.
  CodeHost* ByName(std::string_view name) const;
  // Why the office gave no host at the last Reconnect (empty when it did, or was not looked
  // for).
  const std::string& OfficeProblem() const { return office_problem_; }

 private:
  const office::UnoClient* client_;
  std::string connection_;
  Vb6Finder vb6_finder_;
  std::unique_ptr<CodeHost> spreadsheet_, word_processor_, vb6_;
  std::string office_problem_;
};

}  // namespace tessaline::workbench
