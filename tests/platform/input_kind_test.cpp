/*
 * Creates a small file, a large file and a named pipe in a temporary folder and checks how two
 * helpers classify them by path, with a missing path giving a negative answer from both.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tessaline/platform/heap_reservation.h"

namespace tessaline::platform {
namespace {

namespace fs = std::filesystem;

TEST(InputKind, LargeFilesHaveASizeAndPipesAreStreamed) {
  const fs::path dir = fs::temp_directory_path() / ("tessaline-input-kind-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "small.txt") << "x = 1\n";
  std::ofstream(dir / "large.txt") << std::string(300 << 10, 'x');
  // Nobody writes to this pipe, so a helper that opened it for plain reading would hang here.
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  EXPECT_FALSE(LargeInputSize((dir / "small.txt").string()));
  // 300 << 10 is 307200 bytes, exactly what was written above.
  EXPECT_EQ(LargeInputSize((dir / "large.txt").string()), std::uintmax_t{300} << 10);
  EXPECT_FALSE(LargeInputSize((dir / "pipe").string()));
  EXPECT_FALSE(LargeInputSize((dir / "missing").string()));
  EXPECT_TRUE(IsStreamedInput((dir / "pipe").string()));
  EXPECT_FALSE(IsStreamedInput((dir / "large.txt").string()));
  EXPECT_FALSE(IsStreamedInput((dir / "missing").string()));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tessaline::platform
