#pragma once
// `tessaline --hosts` and `tessaline --host excel|word|vb6 --modules | --code MODULE [-f FORMAT]
// | --procedures MODULE`: the module browser of the window on the command line. Exit status 0,
// 1 when the host, its project or the module is not there or the host raises an error, 2 on a
// usage error.

#include <iosfwd>

#include "cli/command_line.h"
#include "cli/tessaline_cli.h"
#include "hosts/code_hosts.h"

namespace tessaline::workbench {

// `hosts` must be connected already (CodeHosts::Reconnect); -f runs read the user's settings
// through `open_user_settings`.
int RunHostCli(const cli::Options& options, CodeHosts& hosts, std::ostream& out, std::ostream& err,
               cli::UserSettingsOpener open_user_settings);

// The whole run: the office connection from --office or the user's settings, the office's
// UNO runtime when one is installed, the hosts connected, then RunHostCli.
int RunHostCommandLine(const cli::Options& options, std::ostream& out, std::ostream& err,
                       cli::UserSettingsOpener open_user_settings, CodeHosts::Vb6Finder vb6 = {});

}  // namespace tessaline::workbench
