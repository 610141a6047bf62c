#include "hosts/host_backup.h"

#include <system_error>

#include "tessaline/ide/vb6_project.h"

namespace tessaline::workbench {
namespace cd = code_database;
namespace {

// The part after the last slash.
std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The name without its last four characters (".xls", ".doc", "xlsm" of ".xlsm").
std::string StripExtension(const std::string& name) {
  std::size_t end = name.size();
  for (int taken = 0; taken < 4 && end > 0; ++taken) {
    --end;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
  }
  return name.substr(0, end);
}

}  // namespace

std::vector<std::filesystem::path> InstalledDataFolders() {
  std::vector<std::filesystem::path> folders;
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) folders.push_back(program.parent_path());
  folders.emplace_back(TESSALINE_DATA_DIR);
  return folders;
}

std::string BackupDatabaseName(const std::string& application, const std::string& project_file,
                               const std::string& document) {
  if (application == cd::kVisualBasicApplication) return "Backup " + FileNameOf(project_file);
  return "Backup " + StripExtension(document);
}

cd::CreateDBResult BackupCodeHost(CodeHost& host, const HostBackupOptions& options) {
  cd::CreateDBResult result;
  try {
    // The first use makes the template's copy and the backup database (a failure shows when
    // the database is made).
    const std::vector<std::filesystem::path> folders =
        options.template_folders.empty() ? InstalledDataFolders() : options.template_folders;
    if (const auto installed = cd::FindInstalledTemplate(folders)) {
      cd::PrepareCodeDatabaseFolder(*installed, options.data_folder);
    }
    const std::string application = host.Name();
    // Without a project there is nothing to back up (and no name for the database).
    if (host.GetActiveProject().empty()) {
      result.problem = application + " has no project open";
      return result;
    }
    cd::CQTM db(options.data_folder);
    db.SetMessageBox(options.message_box);
    db.SetDB_ProjectText(application);
    std::string name;
    if (application == cd::kVisualBasicApplication) {
      const std::string file = host.ProjectFileName();
      db.SetDB_SubProjectText(FileNameOf(file));
      db.ConnectToCVBC(host);
      name = BackupDatabaseName(application, file, {});
    } else if (application == cd::kWordApplication || application == cd::kExcelApplication) {
      const std::string document = host.DocumentName();
      db.SetDB_SubProjectText(document);
      if (CVBAConnection* connection = host.VbaConnection()) {
        db.ConnectToCVBAC(*connection);
      } else {
        db.ConnectToCVBAC(host);
      }
      name = BackupDatabaseName(application, {}, document);
    } else {
      result.problem = "no backup is made of " + application;
      return result;
    }
    if (options.append) db.SetDB_Backup(1);
    result = options.folder ? db.CreateDB(name, options.folder->string()) : db.CreateDB(name);
  } catch (const std::exception& e) {
    result.problem = e.what();  // the host has gone
  }
  return result;
}

}  // namespace tessaline::workbench
