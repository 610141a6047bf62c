// The dir stream: what the model takes from it, and records that lie about their sizes.
#include "tessaline/ide/ovba/dir_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tessaline/ide/ovba/ovba_error.h"

namespace tessaline::ide::ovba {
namespace {

// Writes dir records: a 16-bit id, a 32-bit size, the data.
class DirBuilder {
 public:
  // Takes the size from the data, so the record is always consistent; use Raw for one whose size
  // is wrong.
  DirBuilder& Record(std::uint16_t id, std::string_view data) {
    return Raw(id, static_cast<std::uint32_t>(data.size()), data);
  }
  // Writes size and data independently, so a record can claim more or fewer bytes than follow it.
  DirBuilder& Raw(std::uint16_t id, std::uint32_t size, std::string_view data) {
    Le(id, 2);
    Le(size, 4);
    bytes_.append(data);
    return *this;
  }
  // The value's low `size` bytes follow the header, least significant first. Number(0x0003, 1252,
  // 2) writes 03 00, then 02 00 00 00, then E4 04.
  DirBuilder& Number(std::uint16_t id, std::uint32_t value, int size) {
    Le(id, 2);
    Le(static_cast<std::uint32_t>(size), 4);
    Le(value, size);
    return *this;
  }
  // The project's information as a spreadsheet program writes it, before the modules.
  DirBuilder& Information(std::uint16_t code_page, std::string_view name) {
    Number(0x0001, 1, 4);      // sys kind
    Number(0x0002, 0x409, 4);  // LCID
    Number(0x0014, 0x409, 4);  // LCID invoke
    // The code page comes before the project name, whose bytes are to be read in it.
    Number(0x0003, code_page, 2);
    Record(0x0004, name);
    Record(0x0005, "").Record(0x0040, "");  // doc string
    Record(0x0006, "").Record(0x003D, "");  // help file
    Number(0x0007, 0, 4);
    Number(0x0008, 0, 4);
    Raw(0x0009, 4, std::string("\x01\x00\x00\x00\x02\x00", 6));  // version: 6 bytes follow
    Record(0x000C, "").Record(0x003C, "");                       // constants
    // A reference to the standard library, registered.
    Record(0x0016, "stdole").Record(0x003E, std::string("s\0t\0d\0o\0l\0e\0", 12));
    // Thirty filler bytes serve as the reference's data; the tests read nothing back from them.
    Record(0x000D, std::string(30, 'r'));
    return *this;
  }
  // Writes only the announced count. The modules are added separately, so a test can make the two
  // disagree.
  DirBuilder& Modules(std::uint16_t count) {
    Number(0x000F, count, 2);
    return Number(0x0013, 0xFFFF, 2);
  }
  // Writes one module from its name record 0x0019 to its end record 0x002B. The name gets no
  // Unicode copy 0x0047, so the reader has to decode it by code page, while the stream name gets
  // its copy in 0x0032.
  DirBuilder& Module(std::string_view name, std::string_view stream, std::uint32_t offset,
                     bool procedural) {
    Record(0x0019, name);
    Record(0x001A, stream).Record(0x0032, Utf16(stream));
    Record(0x001C, "").Record(0x0048, "");
    Number(0x0031, offset, 4);
    Number(0x001E, 0, 4);
    Number(0x002C, 0xFFFF, 2);
    // The kind lies in which of the two records is present; neither carries data.
    Record(procedural ? 0x0021 : 0x0022, "");
    return Record(0x002B, "");
  }
  DirBuilder& End() { return Record(0x0010, ""); }
  std::string Bytes() const { return bytes_; }

  // Puts a zero byte after each input byte, which is little-endian UTF-16 for ASCII. It also holds
  // for 0xFC, since that byte in code page 1252 has the same number as its character, U+00FC.
  static std::string Utf16(std::string_view ascii) {
    std::string s;
    for (char c : ascii) s += std::string{c, '\0'};
    return s;
  }

 private:
  void Le(std::uint32_t value, int size) {
    // The shift binds tighter than the mask, so each round yields byte k counted from the low end.
    // 0x409 with size 4 becomes 09 04 00 00.
    for (int k = 0; k < size; ++k) bytes_.push_back(static_cast<char>(value >> (8 * k) & 0xFF));
  }
  std::string bytes_;
};

// Returns the message of the OvbaError, or "no error", which matches none of the expected texts.
// An exception of another type passes through and fails the test.
std::string ErrorOf(const std::string& dir) {
  try {
    ReadDirStream(dir);
  } catch (const OvbaError& e) {
    return e.what();
  }
  return "no error";
}

TEST(DirStream, ProjectAndModulesInOrder) {
  const DirInfo info = ReadDirStream(DirBuilder()
                                         .Information(1252, "Projekt\xE4")
                                         .Modules(2)
                                         .Module("ThisWorkbook", "ThisWorkbook", 1000, false)
                                         .Module("Modul\xFC", "Modul\xFC", 333, true)
                                         .End()
                                         .Bytes());
  EXPECT_EQ(info.code_page, 1252);
  EXPECT_EQ(info.project_name, "Projekt\u00E4");
  ASSERT_EQ(info.modules.size(), 2u);
  EXPECT_EQ(info.modules[0].name, "ThisWorkbook");
  EXPECT_EQ(info.modules[0].text_offset, 1000u);
  EXPECT_FALSE(info.modules[0].procedural);
  // Decoded from the code page, as Module writes no Unicode copy of the name.
  EXPECT_EQ(info.modules[1].name, "Modul\u00FC");
  // The stream's Unicode name (here "Modul" and a U+00FC written as one UTF-16 unit of 0xFC).
  EXPECT_EQ(info.modules[1].stream_name, "Modul\u00FC");
  EXPECT_EQ(info.modules[1].text_offset, 333u);
  EXPECT_TRUE(info.modules[1].procedural);
}

TEST(DirStream, NamesFollowTheCodePageAndPreferTheirUnicodeCopies) {
  // The module is written record by record because Module adds no 0x0047 record, and because Utf16
  // would turn these code page 1251 bytes into the wrong letters.
  DirBuilder dir;
  dir.Information(1251, "\xCF\xF0\xEE\xE5\xEA\xF2").Modules(1);    // "Проект"
  dir.Record(0x0019, "\xCC\xEE\xE4\xF3\xEB\xFC");                  // "Модуль"
  // Deliberately shorter than the name in the code page, so the result shows which of the two was
  // taken.
  dir.Record(0x0047, std::string("\x1C\x04\x3E\x04\x34\x04", 6));  // "Мод"
  // No 0x0032 record follows, so the stream name has to come from these code page bytes.
  dir.Record(0x001A, "\xCC\xEE\xE4\xF3\xEB\xFC");
  dir.Number(0x0031, 0, 4).Record(0x0021, "").Record(0x002B, "").End();
  const DirInfo info = ReadDirStream(dir.Bytes());
  EXPECT_EQ(info.project_name, "Проект");
  ASSERT_EQ(info.modules.size(), 1u);
  EXPECT_EQ(info.modules[0].name, "Мод");
  EXPECT_EQ(info.modules[0].stream_name, "Модуль");
}

TEST(DirStream, BrokenStreamsAreErrors) {
  // Its length is the position of the first record after the project information. The expected
  // messages are built from it, so they stay right when Information changes.
  const std::string start = DirBuilder().Information(1252, "P").Bytes();  // 0x... bytes
  // The first case claims 0x80000000 bytes, which is 2147483648, with the 7 bytes of "Module1"
  // behind it. The third ends after 3 bytes of a header that needs 6: two for the id and four for
  // the size. Cases without a Modules record must report their own fault even though no count was
  // announced.
  struct Case {
    std::string dir, error;
  } cases[] = {
      {DirBuilder().Information(1252, "P").Raw(0x0019, 0x80000000u, "Module1").Bytes(),
       "dir stream: record 0x0019 at byte " + std::to_string(start.size()) +
           " claims 2147483648 bytes, only 7 are left"},
      {DirBuilder().Information(1252, "P").Modules(1).Module("M", "M", 0, true).Bytes(),
       "dir stream ends at byte " +
           std::to_string(DirBuilder()
                              .Information(1252, "P")
                              .Modules(1)
                              .Module("M", "M", 0, true)
                              .Bytes()
                              .size()) +
           " without its end record"},
      {start + std::string("\x10\x00\x00", 3),
       "dir stream: record at byte " + std::to_string(start.size()) + " is cut off"},
      {DirBuilder().Information(1252, "P").Modules(2).Module("M", "M", 0, true).End().Bytes(),
       "dir stream: 2 modules announced, 1 found"},
      {DirBuilder().Information(1252, "P").Number(0x0031, 0, 4).End().Bytes(),
       "dir stream: record 0x0031 at byte " + std::to_string(start.size()) +
           " stands outside a module"},
      {DirBuilder().Information(1252, "P").Number(0x0003, 1252, 4).End().Bytes(),
       "dir stream: record 0x0003 at byte " + std::to_string(start.size()) +
           " holds 4 bytes instead of 2"},
      {DirBuilder()
           .Information(1252, "P")
           .Record(0x0019, "M")
           .Number(0x0031, 0, 4)
           .Record(0x002B, "")
           .End()
           .Bytes(),
       "dir stream: module M (byte " + std::to_string(start.size()) + ") has no stream name"},
      {DirBuilder()
           .Information(1252, "P")
           .Record(0x0019, "M")
           .Record(0x001A, "M")
           .Record(0x002B, "")
           .End()
           .Bytes(),
       "dir stream: module M (byte " + std::to_string(start.size()) + ") has no source offset"},
      {DirBuilder().Information(1252, "P").Record(0x0019, "M").End().Bytes(),
       "dir stream: module at byte " + std::to_string(start.size()) + " has no end record"},
      {DirBuilder().Information(4711, "P").End().Bytes(), "code page 4711 is not supported"},
  };
  // The whole message is compared, so the byte positions and record numbers in it are tested too.
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.dir), c.error);
}

}  // namespace
}  // namespace tessaline::ide::ovba
