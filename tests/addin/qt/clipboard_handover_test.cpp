// Handing the clipboard's text to its owner process: the failures a caller is told about.
#include "qt/clipboard_handover.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

namespace tintpress {
namespace {

// Sets or unsets a variable for one scope and restores the earlier state on destruction. An empty
// `old_` means the variable did not exist, which differs from an empty value. Only the pointer to
// the name is kept, so the name must outlive the object, as a literal does.
class EnvironmentVariable {
 public:
  EnvironmentVariable(const char* name, const char* value) : name_(name) {
    // Copied before the change, because `setenv` may invalidate the pointer that `getenv`
    // returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~EnvironmentVariable() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Gives "" when nothing is thrown, so a search for the expected message then fails the test.
std::string FailureOf(const std::filesystem::path& program) {
  try {
    HandToClipboardOwner("text", program);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

TEST(ClipboardHandOver, WithoutADisplayNothingIsStarted) {
  EnvironmentVariable display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr);
  EXPECT_FALSE(HaveDisplay());
  EXPECT_NE(FailureOf("/bin/true").find("no display"), std::string::npos);
}

TEST(ClipboardHandOver, AnOwnerThatCannotStartOrDoesNotTakeTheClipboardIsAnError) {
  EnvironmentVariable display("DISPLAY", ":999");
  EXPECT_NE(FailureOf("/no/such/program").find("cannot be started"), std::string::npos);
  // A program that reads nothing and says nothing.
  EXPECT_NE(FailureOf("/bin/true").find("clipboard owner"), std::string::npos);
}

}  // namespace
}  // namespace tintpress
