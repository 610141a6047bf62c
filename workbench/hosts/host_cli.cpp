#include "hosts/host_cli.h"

#include <memory>
#include <optional>
#include <ostream>
#include <sstream>

#include "core/workbench_settings.h"
#include "hosts/host_backup.h"
#include "tessaline/ide/automation_error.h"
#include "tessaline/ide/ide_error.h"
#include "tessaline/office/uno_client.h"

namespace tessaline::workbench {
namespace {

int Usage(std::ostream& err, const std::string& message) {
  err << "tessaline: " << message << "\nTry 'tessaline --help' for more information.\n";
  return cli::kExitUsage;
}

int Failure(std::ostream& err, const std::string& message) {
  err << "tessaline: " << message << "\n";
  return cli::kExitFailure;
}

std::string HostLabel(HostKind kind) {
  switch (kind) {
    case HostKind::Spreadsheet: return "no spreadsheet with Visual Basic code is open (Microsoft Excel)";
    case HostKind::WordProcessor: return "no text document with Visual Basic code is open (Microsoft Word)";
    case HostKind::VisualBasic: return "no Visual Basic 6 session is connected";
  }
  return {};
}

// The module text for a terminal: LF line ends and a final line end.
std::string AsTextLines(const std::string& code) {
  std::string text;
  text.reserve(code.size() + 1);
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (code[i] == '\r' && i + 1 < code.size() && code[i + 1] == '\n') continue;
    text += code[i];
  }
  if (!text.empty() && text.back() != '\n') text += '\n';
  return text;
}

int RunOnHost(const cli::Options& o, CodeHost& host, std::ostream& out, std::ostream& err,
              cli::UserSettingsOpener open_user_settings) {
  const std::string project = host.GetActiveProject();
  if (project.empty()) return Failure(err, host.Name() + " has no project with modules open");
  if (o.modules) {
    const int count = host.GetComponents();
    for (int i = 1; i <= count; ++i) out << host.GetComponentName(i) << "\n";
    return cli::kExitOk;
  }
  const std::string& wanted = o.code_module ? *o.code_module : *o.procedures_module;
  const std::optional<std::string> module = FindModule(host, wanted);
  if (!module) return Failure(err, "no module '" + wanted + "' in the project " + project + " of " + host.Name());
  if (o.procedures_module) {
    for (const CVBAProcedure& p : host.GetComponentModules(*module)) {
      out << p.ProcedureType() << '\t' << p.CodeStartLine() << '\t' << p.CodeEndLine() << '\t' << p.Title() << "\n";
    }
    return cli::kExitOk;
  }
  const std::string code = host.GetComponentCode(*module);
  if (o.format.empty()) {
    out << AsTextLines(code);
    return cli::kExitOk;
  }
  // Coloured as the window colours a loaded module: as Visual Basic unless -l says otherwise.
  cli::Options conversion = o;
  conversion.host.clear();
  conversion.code_module.reset();
  conversion.office.reset();
  conversion.input = "-";
  if (conversion.schema.empty()) conversion.schema = "vb";
  std::istringstream in(code);
  return cli::RunCli(conversion, in, out, err, open_user_settings);
}

// --backup HOST [--to FOLDER] [--append]: the database's path on standard output.
int RunBackup(const cli::Options& o, CodeHosts& hosts, std::ostream& out, std::ostream& err) {
  if (o.backup.empty()) return Usage(err, "--to and --append go with --backup excel|word|vb6");
  if (o.hosts || !o.host.empty() || o.modules || o.code_module || o.procedures_module || !o.format.empty()) {
    return Usage(err, "--backup goes without --hosts, --host and their actions");
  }
  const std::optional<HostKind> kind = HostKindByName(o.backup);
  if (!kind) return Usage(err, "unknown host '" + o.backup + "' (excel, word or vb6)");
  CodeHost* host = hosts.Slot(*kind);
  if (host == nullptr) {
    std::string message = HostLabel(*kind);
    if (*kind != HostKind::VisualBasic && !hosts.OfficeProblem().empty()) message += ": " + hosts.OfficeProblem();
    return Failure(err, message);
  }
  HostBackupOptions options;
  if (o.backup_folder) options.folder = std::filesystem::absolute(*o.backup_folder);
  options.append = o.append;
  const code_database::CreateDBResult result = BackupCodeHost(*host, options);
  if (!result.file.empty()) out << result.file.string() << "\n";
  if (!result.problem.empty()) {
    return Failure(err, result.file.empty() ? "no backup was written: " + result.problem
                                            : "the backup stopped early: " + result.problem);
  }
  if (result.file.empty()) {
    return Failure(err, std::string(code_database::kBackupFileName) +
                            " takes the spreadsheet's modules only: nothing was written");
  }
  return cli::kExitOk;
}

}  // namespace

int RunHostCli(const cli::Options& o, CodeHosts& hosts, std::ostream& out, std::ostream& err,
               cli::UserSettingsOpener open_user_settings) {
  if (!o.backup.empty() || o.backup_folder || o.append) return RunBackup(o, hosts, out, err);
  const int actions = (o.modules ? 1 : 0) + (o.code_module ? 1 : 0) + (o.procedures_module ? 1 : 0);
  if (o.hosts) {
    if (!o.host.empty() || actions != 0) return Usage(err, "--hosts goes without --host and its actions");
    for (CodeHost* host : hosts.Running()) {
      try {
        out << host->Name() << "\n";
      } catch (const std::exception&) {
        // Gone since it was found.
      }
    }
    return cli::kExitOk;
  }
  if (o.host.empty()) return Usage(err, "--modules, --code and --procedures go with --host excel|word|vb6");
  const std::optional<HostKind> kind = HostKindByName(o.host);
  if (!kind) return Usage(err, "unknown host '" + o.host + "' (excel, word, vb6 or an office file)");
  if (actions != 1) return Usage(err, "--host needs one of --modules, --code MODULE and --procedures MODULE");
  if (!o.format.empty() && !o.code_module) return Usage(err, "-f goes with --code MODULE");
  if (o.code_module && o.code_module->empty()) return Usage(err, "--code needs a module's name");
  if (o.procedures_module && o.procedures_module->empty()) return Usage(err, "--procedures needs a module's name");

  CodeHost* host = hosts.Slot(*kind);
  if (host == nullptr) {
    std::string message = HostLabel(*kind);
    if (*kind != HostKind::VisualBasic && !hosts.OfficeProblem().empty()) message += ": " + hosts.OfficeProblem();
    return Failure(err, message);
  }
  try {
    return RunOnHost(o, *host, out, err, open_user_settings);
  } catch (const ide::AutomationError& e) {
    return Failure(err, e.Text());
  } catch (const ide::IdeError& e) {
    return Failure(err, host->Name() + ": " + e.Message());
  }
}

int RunHostCommandLine(const cli::Options& o, std::ostream& out, std::ostream& err,
                       cli::UserSettingsOpener open_user_settings, CodeHosts::Vb6Finder vb6) {
  std::string connection;
  if (o.office) {
    connection = *o.office;
  } else {
    const std::unique_ptr<platform::SettingsStore> store = open_user_settings();
    connection = WorkbenchSettings(*store).String(settings::kOfficeConnection);
  }
  if (connection.empty()) return Usage(err, "--office needs a connection (pipe,name=NAME)");
  std::unique_ptr<office::UnoClient> client;
  try {
    client = std::make_unique<office::UnoClient>();
  } catch (const office::OfficeError&) {
    // No office installed: only the Visual Basic 6 session can be there.
  }
  CodeHosts hosts(client.get(), connection, std::move(vb6));
  hosts.Reconnect();
  return RunHostCli(o, hosts, out, err, open_user_settings);
}

}  // namespace tessaline::workbench
