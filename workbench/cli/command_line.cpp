/*
 * Turns the argument list into Options, or into the first usage error met, without opening a file.
 * One pass from left to right takes each argument as the input, as `--`, as an option with a value
 * or as a plain switch. TakesValue steers that choice, both for splitting attached values and for
 * consuming the next argument. When an option is repeated the last one wins, and most rules
 * between options are left to the code that runs them.
 */
#include "cli/command_line.h"

#include <charconv>
#include <cstdint>

namespace tessaline::cli {
namespace {

// Must agree with the value branches in ParseCommandLine: a name added here without a branch there
// is read as a number and lands in max_tokens, and one missing here is never given its value.
bool TakesValue(std::string_view name) {
  return name == "-f" || name == "--format" || name == "-l" || name == "--schema" ||
         name == "-o" || name == "--output" || name == "--max-tokens" || name == "--tab-width" ||
         name == "--indent" || name == "--title" || name == "--font" || name == "--size" ||
         name == "--host" || name == "--code" || name == "--procedures" || name == "--office" ||
         name == "--backup" || name == "--to";
}

}  // namespace

// On an error the options hold whatever was read up to then, so look at `error` first. The texts
// are copied, so the result does not depend on `args` staying alive.
ParseResult ParseCommandLine(const std::vector<std::string_view>& args) {
  ParseResult result;
  Options& o = result.options;
  bool only_files = false;
  bool have_input = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    // An empty argument counts as an input too, as it does not start with a dash.
    if (only_files || arg == "-" || !arg.starts_with('-')) {
      // A flag of its own, because an input given as an empty argument leaves o.input empty.
      if (have_input) {
        result.error = "only one input file may be given";
        return result;
      }
      o.input = std::string(arg);
      have_input = true;
      continue;
    }
    if (arg == "--") {
      only_files = true;
      continue;
    }
    std::string_view name = arg;
    // Tells `--title=`, an empty value, from `--title`, which takes the next argument.
    std::optional<std::string_view> value;
    if (arg.starts_with("--")) {
      // Only the first = splits: `--office=pipe,name=x` has the value "pipe,name=x".
      if (const std::size_t eq = arg.find('='); eq != std::string_view::npos) {
        name = arg.substr(0, eq);
        value = arg.substr(eq + 1);
      }
    } else if (arg.size() > 2 && TakesValue(arg.substr(0, 2))) {
      name = arg.substr(0, 2);  // -frtf
      value = arg.substr(2);
    }
    if (TakesValue(name)) {
      if (!value) {
        if (i + 1 >= args.size()) {
          result.error = "option " + std::string(name) + " needs a value";
          return result;
        }
        // Taken whatever it looks like, so `-o -f` names a file "-f"; the increment keeps the loop
        // from reading it again as an option.
        value = args[++i];
      }
      if (name == "-f" || name == "--format") {
        o.format = std::string(*value);
      } else if (name == "-l" || name == "--schema") {
        o.schema = std::string(*value);
      } else if (name == "-o" || name == "--output") {
        o.output = *value == "-" ? std::string() : std::string(*value);  // -o -: standard output
      } else if (name == "--title") {
        o.title = std::string(*value);
      } else if (name == "--font") {
        o.font = std::string(*value);
      } else if (name == "--host") {
        o.host = std::string(*value);
        // In Options an empty host means none was given, so `--host=` would otherwise go
        // unnoticed.
        if (o.host.empty()) {
          result.error = "--host needs a host (excel, word or vb6)";
          return result;
        }
      } else if (name == "--code") {
        o.code_module = std::string(*value);
      } else if (name == "--procedures") {
        o.procedures_module = std::string(*value);
      } else if (name == "--office") {
        o.office = std::string(*value);
      } else if (name == "--backup") {
        o.backup = std::string(*value);
        if (o.backup.empty()) {
          result.error = "--backup needs a host (excel, word or vb6)";
          return result;
        }
      } else if (name == "--to") {
        o.backup_folder = std::string(*value);
        if (o.backup_folder->empty()) {
          result.error = "--to needs a folder";
          return result;
        }
      } else if (name == "--indent") {
        // Whether the mode exists is checked later, by RunIndent.
        o.indent = std::string(*value);
        if (o.indent.empty()) {
          result.error = "--indent needs a mode";
          return result;
        }
      } else {
        std::size_t n = 0;
        // Reading stops at the first character that is no digit, so "12x" is caught by comparing
        // `end`; a sign, an empty value or an overflow sets `ec`.
        const auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), n);
        // The bounds for --size and --tab-width are those Resolve applies to the stored settings;
        // SIZE_MAX also means that the message names no upper bound.
        const std::size_t most = name == "--max-tokens" ? SIZE_MAX : name == "--size" ? 400 : 100;
        if (ec != std::errc() || end != value->data() + value->size() || n == 0 || n > most) {
          result.error = std::string(name) + " needs a whole number from 1" +
                         (most == SIZE_MAX ? std::string() : " to " + std::to_string(most)) +
                         ", not '" + std::string(*value) + "'";
          return result;
        }
        if (name == "--tab-width") {
          o.tab_width = n;
        } else if (name == "--size") {
          o.size = n;
        } else {
          o.max_tokens = n;
        }
      }
      continue;
    }
    // Reached by `--list=x`, and by an unknown `--foo=x` as well, which gets this message rather
    // than the one for unknown options.
    if (value) {
      result.error = "option " + std::string(name) + " takes no value";
      return result;
    }
    if (name == "--text-highlighting") {
      o.text_highlighting = true;
    } else if (name == "--sql-highlighting") {
      o.sql_highlighting = true;
    } else if (name == "--beautify") {
      o.beautify = true;
    } else if (name == "--border") {
      o.border = true;
    } else if (name == "--no-border") {
      // Differs from leaving border unset, which lets the user's setting decide.
      o.border = false;
    } else if (name == "--defaults") {
      o.defaults = true;
    } else if (name == "--with-stylesheet") {
      o.with_stylesheet = true;
    } else if (name == "--list") {
      o.list = true;
    } else if (name == "--hosts") {
      o.hosts = true;
    } else if (name == "--modules") {
      o.modules = true;
    } else if (name == "--append") {
      o.append = true;
    } else if (name == "-h" || name == "--help") {
      o.help = true;
    } else if (name == "-V" || name == "--version") {
      o.version = true;
    } else {
      result.error = "unknown option '" + std::string(arg) + "'";
      return result;
    }
  }
  return result;
}

bool IsHostRun(const Options& options) {
  // The optional members count as soon as they are given, even with an empty value such as
  // `--code=`.
  return options.hosts || !options.host.empty() || options.modules || options.code_module ||
         options.procedures_module || options.office || !options.backup.empty() ||
         options.backup_folder || options.append;
}

}  // namespace tessaline::cli
