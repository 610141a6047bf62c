#include <iostream>
#include <string_view>
#include <vector>

#include "cli/tessaline_cli.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::vector<std::string_view> args(argv + 1, argv + argc);
  return tessaline::cli::RunCli(args, std::cin, std::cout, std::cerr);
}
