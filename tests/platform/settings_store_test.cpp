// The INI store runs here without a QCoreApplication, as in the command line program.
#include "tessaline/platform/ini_settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace tessaline::platform {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the text is in the file before the
// next step reads it.
void WriteFile(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// Lists the names directly in the folder, without descending. The set sorts them, so ElementsAre
// does not depend on directory order.
std::set<std::string> Entries(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

// Gives each test a fresh folder of its own, so stores opened on it never touch the user's real
// settings.
class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tessaline-settings-XXXXXX").string();
    // mkdtemp creates the folder and replaces the X's in the string itself, which is why root_ is
    // taken from pattern afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_;
};

TEST_F(SettingsStoreTest, MissingValuesReadAsNothing) {
  const fs::path folder = root_ / "config";
  auto store = OpenIniSettings("Tessaline", folder);
  // The folder does not exist yet: opening a store and reading from it has to cope with that and
  // give nothing rather than an error.
  EXPECT_EQ(store->Read("Settings", "TabLen"), std::nullopt);
  EXPECT_FALSE(fs::exists(folder)) << "reading must not create anything";

  store->Write("Settings", "TabLen", "4");
  EXPECT_EQ(store->Read("Settings", "TabWidth"), std::nullopt);
  EXPECT_EQ(store->Read("Colors", "TabLen"), std::nullopt);
  EXPECT_EQ(store->Read("settings", "TabLen"), std::nullopt) << "sections are case-sensitive";
}

TEST_F(SettingsStoreTest, TrickyValuesSurviveARoundTripThroughASecondStore) {
  struct Entry {
    const char* section;
    const char* key;
    std::string value;
  };
  // Values with characters that mean something in an INI file or to QSettings: comment signs, list
  // commas, quotes, backslashes, a leading @, section brackets, and blanks at the ends that a
  // parser would trim.
  const std::vector<Entry> entries = {
      {"Settings", "Empty", ""},
      {"Settings", "Blanks", "  two blanks at both ends  "},
      {"Settings", "Tab", "\tindented"},
      {"Settings", "Umlauts", "Grüße aus Köln, Ärger über Öl"},
      {"Settings", "Equals", "a=b==c"},
      {"Settings", "Semicolon", "; not a comment"},
      {"Settings", "Comma", "255,0,0"},
      {"Settings", "Hash", "# not a comment"},
      {"Colors", "Quotes", "say \"hi\" and 'bye'"},
      {"Colors", "WindowsPath", R"(C:\Program Files\Tessaline\new\tab.ini)"},
      {"Colors", "At", "@Variant(not a variant)"},
      {"Colors", "Brackets", "[Colors]"},
      {"Colors", "Long", std::string(5000, 'x') + "ä;=,\\" + std::string(5000, 'y')},
  };
  auto writer = OpenIniSettings("Tessaline", root_);
  auto reader = OpenIniSettings("Tessaline", root_);
  // The reader has looked at the file before the writes; it must not answer from that.
  EXPECT_EQ(reader->Read("Settings", "Empty"), std::nullopt);
  // Every key first gets another value, so the second round has to overwrite and the reader has to
  // notice a change to a file it already knows.
  for (const auto& e : entries) writer->Write(e.section, e.key, "stale");
  EXPECT_EQ(reader->Read("Settings", "Empty"), "stale");

  for (const auto& e : entries) writer->Write(e.section, e.key, e.value);
  for (const auto& e : entries) {
    EXPECT_EQ(reader->Read(e.section, e.key), e.value) << e.section << "/" << e.key;
  }
  // With both stores closed, the fresh one can have the values from nowhere but the file.
  writer.reset();
  reader.reset();
  auto fresh = OpenIniSettings("Tessaline", root_);
  for (const auto& e : entries) {
    EXPECT_EQ(fresh->Read(e.section, e.key), e.value) << e.section << "/" << e.key;
  }
  // UTF-8 in the file itself, so that a person can read and edit it.
  EXPECT_THAT(ReadFile(root_ / "Tessaline.ini"), HasSubstr("Grüße aus Köln"));
}

TEST_F(SettingsStoreTest, EachApplicationHasItsOwnFileInTheFolder) {
  const fs::path folder = root_ / "not" / "yet" / "there";
  auto tessaline = OpenIniSettings("Tessaline", folder);
  // The first write creates the three missing folder levels.
  tessaline->Write("Settings", "TabLen", "4");
  // The exact listing also shows that no lock or temporary file stays behind.
  EXPECT_THAT(Entries(folder), ElementsAre("Tessaline.ini"));
  EXPECT_THAT(ReadFile(folder / "Tessaline.ini"), HasSubstr("[Settings]\nTabLen=4\n"));

  auto other = OpenIniSettings("Other", folder);
  EXPECT_EQ(other->Read("Settings", "TabLen"), std::nullopt);
  other->Write("Settings", "TabLen", "8");
  EXPECT_THAT(Entries(folder), ElementsAre("Other.ini", "Tessaline.ini"));
  EXPECT_EQ(tessaline->Read("Settings", "TabLen"), "4");
}

TEST_F(SettingsStoreTest, AnUnwritableLocationThrowsAndLeavesNoTemporaryFile) {
  struct Case {
    const char* name;
    fs::path folder;
    fs::path obstacle;  // what makes the place unwritable; removed afterwards
  };
  // Two ways to fail that hold even for root: a parent that is a regular file, so the folder
  // cannot be created, and a folder sitting where the settings file belongs.
  const std::vector<Case> cases = {
      {"folder below a regular file", root_ / "plain" / "config", root_ / "plain"},
      {"settings file is a folder", root_ / "config", root_ / "config" / "Tessaline.ini"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.obstacle.filename() == "plain") {
      WriteFile(c.obstacle, "a plain file\n");
    } else {
      fs::create_directories(c.obstacle);
    }
    // Taken after the obstacle is in place, so any difference later comes from the failed write.
    const auto before = Entries(root_);
    auto store = OpenIniSettings("Tessaline", c.folder);
    try {
      store->Write("Settings", "TabLen", "4");
      ADD_FAILURE() << "no SettingsError";
    } catch (const SettingsError& error) {
      // The message has to name the full path, so that the user can find the place.
      EXPECT_THAT(error.what(), HasSubstr((c.folder / "Tessaline.ini").string()));
    }
    EXPECT_EQ(Entries(root_), before);
    // True for the second case alone; in the first, the folder would lie below a regular file and
    // does not exist.
    if (fs::is_directory(c.folder)) {
      EXPECT_THAT(Entries(c.folder), ElementsAre("Tessaline.ini"));
    }

    // The failed value is gone for good, not kept to turn up later.
    EXPECT_EQ(store->Read("Settings", "TabLen"), std::nullopt);
    // With the obstacle gone, the same store writes a different key. Had it kept the failed
    // TabLen, that would now reach the file, and the newly opened store would find it.
    fs::remove_all(c.obstacle);
    store->Write("Settings", "Other", "1");
    EXPECT_EQ(OpenIniSettings("Tessaline", c.folder)->Read("Settings", "TabLen"), std::nullopt);
    fs::remove_all(root_ / "config");
  }
}

// Root may write any ordinary file, so a read-only sysfs attribute stands in for an existing
// file that refuses writing.
TEST_F(SettingsStoreTest, AFailedWriteToAnExistingFileIsNotKept) {
  const fs::path refusing = "/sys/class/net/lo/address";
  if (!fs::exists(refusing)) GTEST_SKIP() << refusing << " is not available";
  // The store is pointed at the refusing file through a link under the name it expects.
  fs::create_symlink(refusing, root_ / "Tessaline.ini");
  auto store = OpenIniSettings("Tessaline", root_);
  EXPECT_THROW(store->Write("Settings", "TabLen", "4"), SettingsError);
  // Asked twice, because the value could linger in this store's memory or have reached a file that
  // a new store reads.
  EXPECT_EQ(store->Read("Settings", "TabLen"), std::nullopt);
  EXPECT_EQ(OpenIniSettings("Tessaline", root_)->Read("Settings", "TabLen"), std::nullopt);
}

TEST_F(SettingsStoreTest, AHandWrittenFileIsReadAndReplacedAsAWhole) {
  const fs::path file = root_ / "config" / "Tessaline.ini";
  fs::create_directories(file.parent_path());
  const std::string by_hand =
      "; by hand\n[Colors]\nWords=255\nList=a, b,c\n\n[Settings]\nTabLen = 4\n";
  WriteFile(file, by_hand);
  // A second name for the old file shows whether it was rewritten in place or replaced.
  const fs::path old_file = root_ / "old.ini";
  // Both names share one file on disk. Writing in place would change old.ini as well, while
  // putting a new file under the old name leaves it untouched.
  fs::create_hard_link(file, old_file);

  auto store = OpenIniSettings("Tessaline", file.parent_path());
  EXPECT_EQ(store->Read("Colors", "Words"), "255");
  // An unquoted value with commas is read as a list and joined again with ", ", so "a, b,c" comes
  // back evenly spaced.
  EXPECT_EQ(store->Read("Colors", "List"), "a, b, c");
  EXPECT_EQ(store->Read("Settings", "TabLen"), "4");

  store->Write("Colors", "Strings", "128");
  // The old content is intact under its second name, so the write replaced the file as a whole.
  EXPECT_EQ(ReadFile(old_file), by_hand);
  EXPECT_THAT(Entries(file.parent_path()), ElementsAre("Tessaline.ini"));
  auto fresh = OpenIniSettings("Tessaline", file.parent_path());
  EXPECT_EQ(fresh->Read("Colors", "Words"), "255");
  EXPECT_EQ(fresh->Read("Colors", "Strings"), "128");
  EXPECT_EQ(fresh->Read("Settings", "TabLen"), "4");
}

TEST_F(SettingsStoreTest, ADamagedFileIsLeftAlone) {
  const fs::path file = root_ / "Tessaline.ini";
  // The section header lacks its closing bracket, so the file cannot be parsed. Writing would have
  // to drop or guess the user's content, hence the error and the unchanged bytes below.
  const std::string damaged = "[Colors\nWords=255\n";
  WriteFile(file, damaged);
  auto store = OpenIniSettings("Tessaline", root_);
  try {
    store->Write("Colors", "Strings", "128");
    ADD_FAILURE() << "no SettingsError";
  } catch (const SettingsError& error) {
    EXPECT_THAT(error.what(), HasSubstr(file.string()));
  }
  EXPECT_EQ(ReadFile(file), damaged);
  EXPECT_THAT(Entries(root_), ElementsAre("Tessaline.ini"));
}

// A file that is no settings file reads as empty, is never written, and says why (a pipe would
// otherwise keep Qt's reader waiting for good).
TEST_F(SettingsStoreTest, AnUnusableFileReadsAsEmptyAndIsNeverWritten) {
  const fs::path file = root_ / "Tessaline.ini";
  struct Case {
    const char* name;
    std::string problem;
  };
  const Case cases[] = {{"binary", "holds binary data, not settings"},
                        {"pipe", "is not a regular file"},
                        {"folder", "is a folder"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 11 bytes of header line, 9 of the TabLen line and the control byte make 21. The text before
    // that byte is a valid setting, so reading nothing below shows that the whole file is turned
    // down.
    const std::string binary("[Settings]\nTabLen=8\n\x01", 21);
    if (std::string_view(c.name) == "binary") WriteFile(file, binary);
    if (std::string_view(c.name) == "pipe") {
      ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    }
    if (std::string_view(c.name) == "folder") fs::create_directories(file);
    // The free function gives the bare reason, which the store puts after the file name in its own
    // message.
    EXPECT_EQ(SettingsFileProblem(file), c.problem);
    auto store = OpenIniSettings("Tessaline", root_);
    EXPECT_EQ(store->Problem(), "the settings file '" + file.string() + "' " + c.problem);
    EXPECT_EQ(store->Read("Settings", "TabLen"), std::nullopt);
    EXPECT_THROW(store->Write("Settings", "TabLen", "4"), SettingsError);
    // Checked for the binary file alone: reading the pipe here would block, and a folder has no
    // content to compare.
    if (std::string_view(c.name) == "binary") {
      EXPECT_EQ(ReadFile(file), binary);
    }
    EXPECT_THAT(Entries(root_), ElementsAre("Tessaline.ini"));
    // All cases use the same path, so it has to be clear for the next one, and for the check after
    // the loop that a missing file is no problem.
    fs::remove_all(file);
  }
  EXPECT_EQ(SettingsFileProblem(file), "");  // none at all: the defaults, without a word
  EXPECT_EQ(OpenIniSettings("Tessaline", root_)->Problem(), "");
}

// Sets an environment variable for one scope, then restores it.
class ScopedEnv {
 public:
  // A null value unsets the variable. The old value is copied first, because setenv may invalidate
  // the pointer that getenv returned.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // An empty optional means the variable was not set before, which differs from set but empty,
    // so it is removed again.
    if (old_) {
      setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }
  // A copy would restore the variable a second time, possibly after someone else had set it.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

TEST(UserFoldersTest, XdgVariablesWinWhenAbsolute) {
  struct Case {
    const char* variable;
    fs::path (*folder)();
    const char* under_home;
  };
  const Case cases[] = {
      {"XDG_CONFIG_HOME", &UserConfigFolder, ".config"},
      {"XDG_DATA_HOME", &UserDataFolder, ".local/share"},
  };
  // Fixes the home folder for all cases, so the fallback paths do not depend on who runs the test.
  ScopedEnv home("HOME", "/home/ada");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variable);
    {
      ScopedEnv xdg(c.variable, "/srv/ada/xdg");
      EXPECT_EQ(c.folder(), fs::path("/srv/ada/xdg"));
    }
    // Unset, empty and relative values all count as absent, so the folder falls back to the one
    // below HOME. The cast gives the list a single element type, which nullptr among literals
    // would otherwise prevent.
    for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/xdg"}) {
      ScopedEnv xdg(c.variable, ignored);
      EXPECT_EQ(c.folder(), fs::path("/home/ada") / c.under_home)
          << (ignored ? ignored : "(unset)");
    }
  }
}

TEST(UserFoldersTest, WithoutHomeTheUsersEntryNamesIt) {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system names no limit; 16384 bytes serve then. The strings in entry
  // point into this buffer, so it has to live as long as pw_dir is used.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) {
    GTEST_SKIP() << "this user has no entry";
  }
  // With HOME and the XDG variable both unset, the home folder can come just from the user
  // database, the same source the expected path is built from.
  ScopedEnv home("HOME", nullptr);
  ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
  EXPECT_EQ(UserConfigFolder(), fs::path(found->pw_dir) / ".config");
}

}  // namespace
}  // namespace tessaline::platform
