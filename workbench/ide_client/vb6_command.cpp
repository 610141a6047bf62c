#include "ide_client/vb6_command.h"

#include <charconv>
#include <ostream>
#include <string>

#include "ide_client/vbide_connect.h"
#include "tessaline/ide/automation_error.h"

namespace tessaline::workbench {

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

constexpr std::string_view kVb6Usage =
    "Usage: tessaline --vb6 components\n"
    "       tessaline --vb6 code NAME|INDEX\n"
    "       tessaline --vb6 members NAME|INDEX\n"
    "       tessaline --vb6 member-code NAME|INDEX MEMBER\n"
    "Read the running Visual Basic 6 session (bridgeway --project FILE.vbp) through the connector.\n"
    "\n"
    "  components             the names of the active project's components, one a line\n"
    "  code NAME|INDEX        the whole code of a component (INDEX from 1)\n"
    "  members NAME|INDEX     its members after the declarations: name, type (1 method,\n"
    "                         2 property, 3 variable, 4 event, 5 constant), line; tab-separated\n"
    "  member-code NAME|INDEX MEMBER  the code of one of those members (empty unless a method)\n"
    "\n"
    "Exit status: 0 success, 1 no session or the connector's error (on standard error), 2 usage\n"
    "error.\n";

int Usage(std::ostream& err, const std::string& message) {
  err << "tessaline: " << message << "\nTry 'tessaline --vb6 --help' for more information.\n";
  return kExitUsage;
}

// A number is an index, anything else a name.
connector::ComponentItem ItemOf(std::string_view text) {
  std::int32_t index = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
  if (!text.empty() && error == std::errc() && end == text.data() + text.size()) return index;
  return std::string(text);
}

// The text with its CR LF pairs as the system's line ends, and a line end after the last line.
void PrintText(std::ostream& out, std::string_view text) {
  std::string lines;
  lines.reserve(text.size() + 1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    lines += text[i];
  }
  if (!lines.empty() && lines.back() != '\n') lines += '\n';
  out << lines;
}

bool SameNameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

int Run(const std::vector<std::string_view>& args, CVBConnection& connection, std::ostream& out, std::ostream& err) {
  const std::string_view command = args[0];
  if (command == "components") {
    const int count = connection.GetComponents();
    for (int i = 1; i <= count; ++i) out << connection.GetComponentName(i) << "\n";
    return kExitOk;
  }
  const connector::ComponentItem item = ItemOf(args[1]);
  if (command == "code") {
    PrintText(out, connection.GetComponentCode(item));
    return kExitOk;
  }
  const std::vector<ide::Member> members = connection.GetComponentMembers(item);
  if (command == "members") {
    for (const ide::Member& member : members) {
      out << member.Name() << "\t" << static_cast<int>(member.Type()) << "\t" << member.CodeLocation() << "\n";
    }
    return kExitOk;
  }
  // member-code: the member of that name, its own case first.
  const ide::Member* found = nullptr;
  for (const ide::Member& member : members) {
    if (member.Name() == args[2]) {
      found = &member;
      break;
    }
    if (!found && SameNameNoCase(member.Name(), args[2])) found = &member;
  }
  if (found == nullptr) {
    err << "tessaline: " << args[1] << " has no member " << args[2] << " after its declarations\n";
    return kExitFailure;
  }
  PrintText(out, connection.GetMemberCode(item, *found));
  return kExitOk;
}

}  // namespace

int RunVb6Command(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err,
                  QDBusConnection bus) {
  if (args.empty()) return Usage(err, "--vb6 wants a command: components, code, members or member-code");
  if (args[0] == "-h" || args[0] == "--help") {
    out << kVb6Usage;
    return kExitOk;
  }
  const std::string_view command = args[0];
  const std::size_t wanted = command == "components"                        ? 1
                             : command == "code" || command == "members" ? 2
                             : command == "member-code"                  ? 3
                                                                         : 0;
  if (wanted == 0) return Usage(err, "unknown --vb6 command '" + std::string(command) + "'");
  if (args.size() != wanted) {
    return Usage(err, "--vb6 " + std::string(command) + " wants " +
                          (wanted == 1 ? "no argument" : wanted == 2 ? "NAME or INDEX" : "NAME or INDEX and MEMBER"));
  }
  try {
    const std::unique_ptr<CVBConnection> connection = VBIDEConnect(bus).CVBC();
    if (!connection) {
      err << "no Visual Basic 6 session is connected\n";
      return kExitFailure;
    }
    return Run(args, *connection, out, err);
  } catch (const ide::AutomationError& error) {
    err << error.Text() << "\n";
    return kExitFailure;
  }
}

}  // namespace tessaline::workbench
