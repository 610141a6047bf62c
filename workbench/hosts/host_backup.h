#pragma once
// The Backup command of Toolbar2 (and of `tessaline --backup`): every module of the host's
// active project into a code database, named after the project's file (the Visual Basic 6
// session) or the active document (the spreadsheet, the word processor).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "code_database/cqtm.h"
#include "hosts/code_host.h"

namespace tessaline::workbench {

struct HostBackupOptions {
  // The user's data folder: where the databases go unless `folder` is given, and where the
  // template's copy and the backup database are made on first use.
  std::filesystem::path data_folder = code_database::CodeDatabaseFolder();
  // Where the installed "Template.mdb" is looked for (the program's folder, the installed
  // read-only data).
  std::vector<std::filesystem::path> template_folders;
  std::optional<std::filesystem::path> folder;
  bool append = false;  // into "CBackup.mdb" (which takes the spreadsheet's modules only)
  // The message box the code database shows its messages in.
  code_database::CQTM::MessageBox message_box;
};

// Errors of the host and of the database end in `problem`; nothing is raised.
code_database::CreateDBResult BackupCodeHost(CodeHost& host, const HostBackupOptions& options);

// The folders that may hold the installed template: the running program's own, then the
// installed read-only data.
std::vector<std::filesystem::path> InstalledDataFolders();

// "Backup " + the name the database is given for this host's project or document.
std::string BackupDatabaseName(const std::string& application, const std::string& project_file,
                               const std::string& document);

}  // namespace tessaline::workbench
