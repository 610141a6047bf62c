#pragma once
// Runs the built `tintpress` program as a shell user does, with the settings of a test's folder.

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tessaline::office::testing {

struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// `arguments` are shell words; the program's settings live in folder/config, its standard error
// is collected through folder/stderr.
inline ProgramRun RunTintpress(const std::string& arguments, const std::filesystem::path& folder) {
  const std::string err = (folder / "stderr").string();
  const std::string command = "XDG_CONFIG_HOME='" + (folder / "config").string() + "' '" TINTPRESS_PROGRAM "' " +
                              arguments + " 2>'" + err + "'";
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = ReadFile(err);
  return run;
}

}  // namespace tessaline::office::testing
