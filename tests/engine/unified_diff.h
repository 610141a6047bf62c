#pragma once
// The unified diff (diff -u) of what a test expected and what it got, for its failure message.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace tessaline {

// At most `most_lines` lines of `diff -u`; the whole texts' sizes when diff cannot run.
inline std::string UnifiedDiff(const std::string& expected, const std::string& actual, std::size_t most_lines = 80) {
  namespace fs = std::filesystem;
  static int calls = 0;
  const fs::path folder =
      fs::temp_directory_path() / ("tessaline-diff-" + std::to_string(::getpid()) + "-" + std::to_string(++calls));
  fs::create_directories(folder);
  std::ofstream(folder / "expected", std::ios::binary) << expected;
  std::ofstream(folder / "actual", std::ios::binary) << actual;
  std::string diff;
  const std::string command = "diff -u '" + (folder / "expected").string() + "' '" + (folder / "actual").string() + "'";
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    std::size_t lines = 0;
    for (int c; (c = std::fgetc(pipe)) != EOF;) {
      if (lines < most_lines) diff += static_cast<char>(c);
      lines += c == '\n';
    }
    ::pclose(pipe);
    if (lines > most_lines) diff += "... (" + std::to_string(lines - most_lines) + " more lines)\n";
  }
  fs::remove_all(folder);
  if (diff.empty()) diff = "expected " + std::to_string(expected.size()) + " bytes, got " + std::to_string(actual.size());
  return diff;
}

}  // namespace tessaline
