#pragma once
// The command line of `tessaline`: parsing only, no work.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaline::cli {

struct Options {
  std::string format;            // -f; empty: none given
  std::string schema;            // -l; empty: chosen from the input's extension
  std::string output;            // -o; empty (or -o -): standard output
  std::string input;             // FILE, or "-" / empty for standard input
  bool text_highlighting = false;
  bool sql_highlighting = false;
  std::optional<std::size_t> max_tokens;
  bool beautify = false;
  std::optional<std::size_t> tab_width;
  std::string indent;            // --indent MODE; empty: not given
  // Overrides of the user's workbench settings; --defaults ignores those settings.
  std::optional<std::string> title;
  std::optional<std::string> font;
  std::optional<std::size_t> size;
  std::optional<bool> border;
  bool defaults = false;
  bool with_stylesheet = false;
  bool list = false;
  bool help = false;
  bool version = false;
  // The code hosts: --hosts lists them; --host NAME with --modules, --code MODULE or
  // --procedures MODULE reads one; --office CONNECTION reaches another office.
  bool hosts = false;
  std::string host;
  bool modules = false;
  std::optional<std::string> code_module;
  std::optional<std::string> procedures_module;
  std::optional<std::string> office;
  // --backup HOST [--to FOLDER] [--append]: the host's modules into a code database.
  std::string backup;
  std::optional<std::string> backup_folder;
  bool append = false;
};

// Whether the options ask for a code host (--hosts, --host, --office, --backup), which the
// window program serves.
bool IsHostRun(const Options& options);

struct ParseResult {
  Options options;
  std::string error;  // non-empty: a usage error
};

ParseResult ParseCommandLine(const std::vector<std::string_view>& args);

}  // namespace tessaline::cli
