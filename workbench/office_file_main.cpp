// `tessaline-office`: `tessaline --host FILE ...`, handed over by `tessaline`, which leaves the
// office-file libraries out of its static program.
#include <iostream>
#include <string_view>
#include <vector>

#include "office_file/office_file_cli.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  return tessaline::workbench::office_file::RunOfficeFileCli(args, std::cout, std::cerr);
}
