#pragma once
// `tessaline` with options: colours a file or standard input and prints RTF or HTML, without a
// window. Exit status 0 on success, 1 when the input cannot be read, the highlight fails or
// the output cannot be written, 2 on a usage error.

#include <iosfwd>
#include <memory>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "tessaline/platform/settings_store.h"
#include "tessaline/worker_pool.h"

namespace tessaline::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// Opens the user's workbench settings; called only for runs that use them (not --defaults).
using UserSettingsOpener = std::unique_ptr<platform::SettingsStore> (*)();

// A large input is read and converted on the `workers` too (none: on this thread alone).
int RunCli(const std::vector<std::string_view>& args, std::istream& in, std::ostream& out,
           std::ostream& err, UserSettingsOpener open_user_settings, WorkerPool* workers = nullptr);

// The same for options already parsed (the code hosts' -f run hands its module in as `in`).
int RunCli(const Options& options, std::istream& in, std::ostream& out, std::ostream& err,
           UserSettingsOpener open_user_settings, WorkerPool* workers = nullptr);

// The same with the user's INI settings file read through Qt (the window program, tests).
int RunCli(const std::vector<std::string_view>& args, std::istream& in, std::ostream& out,
           std::ostream& err, WorkerPool* workers = nullptr);

// Without options, or with one file path, `tessaline` opens the window.
bool IsWindowRun(const std::vector<std::string_view>& args);

// Whether a run with these (well-formed) options reads the user's workbench settings file: it
// exists, can be used (platform::SettingsFileProblem) and --defaults is not given. Runs that only print help, the version or the lists
// read nothing.
bool ReadsUserSettingsFile(const Options& options);

}  // namespace tessaline::cli
