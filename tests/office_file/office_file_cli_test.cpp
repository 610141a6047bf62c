// `tessaline --host FILE ...` run for real on workbooks made by the tests: what it prints,
// the files it exports and what it refuses.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "cli/office_file_run.h"
#include "office_fixtures.h"
#include "tessaline/ide/ovba/decompress.h"
#include "tessaline/ide/vb6_project.h"

namespace tessaline {
namespace {

namespace fs = std::filesystem;

// Runs the built program through the shell and compares its exit status, both output streams and
// the exported files with the expected text. SetUp packs the shipped VBA project into Book.xlsm;
// CraftedBook and the test on forms rewrite streams of that project to get names, code or a module
// kind it does not have. Tessaline carries out each run and returns its Outcome, with status -1 if
// the program did not exit normally. One test calls IsOfficeFileRun directly and starts no
// program.
struct Outcome {
  int status;
  std::string out, err;
};

// Module1's code as `--code` prints it, without the Attribute line that an export puts in front.
constexpr std::string_view kSayHello =
    "Sub say_hello()\r\n    MsgBox (\"Hello from Python!\")\r\nEnd Sub\r\n";

// The workbook is made anew for each test and the folder removed afterwards, so files exported by
// one test cannot satisfy the checks of another.
class HostFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = test::TestFolder("host-file");
    book_ = folder_ / "Book.xlsm";
    test::MakeWorkbook(book_, test::ShippedVbaProject());
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Runs tessaline with `args` (quoted where needed) and `input` on standard input.
  Outcome Tessaline(const std::string& args, std::string_view input = "") {
    // Written even when the input is empty, because the shell refuses to start the command if the
    // file for `<stdin` is missing. One failure case also uses this file as a host that is no
    // office file.
    test::WriteBytes(folder_ / "stdin", input);
    // Changing into the folder lets the arguments and the expected messages use bare file names.
    // XDG_CONFIG_HOME points there too, which keeps the settings of whoever runs the tests out of
    // the results.
    const std::string command = "cd '" + folder_.string() + "' && XDG_CONFIG_HOME='" +
                                folder_.string() + "' '" TESSALINE_BINARY "' " + args +
                                " <stdin >stdout 2>stderr";
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, from which the exit code has to be extracted; a program
    // ended by a signal has none and gives -1.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, test::ReadBytes(folder_ / "stdout"),
            test::ReadBytes(folder_ / "stderr")};
  }

  // The shipped project with Module1's source replaced and two modules renamed, as an .xlsm.
  fs::path CraftedBook(const std::string& module1, const std::string& sheet1_name,
                       const std::string& sheet2_name) {
    const fs::path project = folder_ / "crafted.bin";
    test::RewriteCompoundFile(
        test::ShippedVbaProject(), project,
        [&](const std::string& path, std::string bytes) -> std::optional<std::string> {
          if (path == "VBA/Module1") {
            // The compiled part before the source is left out: the source starts at 0 ...
            return test::UncompressedContainer(module1);
          }
          // All streams but Module1 and dir go into the new project unchanged.
          if (path != "VBA/dir") return bytes;
          std::string dir = ide::ovba::Decompress(bytes);
          // The name record, and its Unicode copy.
          const auto replace_record = [&dir](char id, const std::string& from,
                                             const std::string& to) {
            // Builds a whole record: id, size, data. Only the lowest size byte is filled in, so
            // the data must stay below 256 bytes, which allows names of up to 127 characters in
            // their UTF-16 form. "Sheet1" under id 0x19 becomes 19 00 06 00 00 00 and the six
            // letters.
            const auto record = [id](const std::string& data) {
              return std::string{id, '\0', static_cast<char>(data.size()), '\0', '\0', '\0'} + data;
            };
            // The search includes the record's header because the bare name may also occur in
            // other records, such as the one for the stream name. That one must keep the old name,
            // since the streams themselves are not renamed.
            const std::size_t at = dir.find(record(from));
            ASSERT_NE(at, std::string::npos) << from;
            dir.replace(at, record(from).size(), record(to));
          };
          const auto utf16 = [](const std::string& ascii) {
            std::string s;
            for (char c : ascii) s += std::string{c, '\0'};
            return s;
          };
          // Both copies have to change: the reader prefers the Unicode one, so renaming the first
          // alone would have no effect.
          const auto rename = [&](const std::string& from, const std::string& to) {
            replace_record('\x19', from, to);
            replace_record('\x47', utf16(from), utf16(to));
          };
          rename("Sheet1", sheet1_name);
          rename("Sheet2", sheet2_name);
          // ... which the dir stream says: Module1's offset record comes after its stream name.
          const std::size_t name = dir.find(std::string("\x19\x00\x07\x00\x00\x00Module1", 13));
          // Offset records of all modules begin with the same six bytes, so the search starts at
          // Module1's name to find the one that belongs to it.
          const std::size_t offset = dir.find(std::string("\x31\x00\x04\x00\x00\x00", 6), name);
          // Skips the id and size and sets the four-byte offset to 0, where the source now begins.
          dir.replace(offset + 6, 4, std::string(4, '\0'));
          // Decompress removed the container above, so the edited records have to be wrapped in
          // one again.
          return test::UncompressedContainer(dir);
        });
    const fs::path book = folder_ / "Crafted.xlsm";
    test::MakeWorkbook(book, project);
    return book;
  }

  fs::path folder_, book_;
};

TEST_F(HostFile, ModulesCodeAndProcedures) {
  Outcome o = Tessaline("--host Book.xlsm --modules");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out,
            "ThisWorkbook\tdocument\nSheet1\tdocument\nModule1\tmodule\nThisWorkbook1\tdocument\nSh"
            "eet2\tdocument\n");
  // The module is found although the case differs, and `--host=` works like the separate form.
  o = Tessaline("--host=Book.xlsm --code module1");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, kSayHello);
  o = Tessaline("--procedures Module1 --host Book.xlsm");
  // The columns are the line, the kind and the name of the procedure.
  EXPECT_EQ(o.out, "1\tSub\tsay_hello\n");
  // The sheet has attributes, as its export shows, but no code, and attributes are not printed.
  EXPECT_EQ(Tessaline("--host Book.xlsm --code Sheet1").out, "");

  // Coloured as any Visual Basic source is, the options passed on.
  o = Tessaline("--host Book.xlsm --code Module1 -f css --defaults");
  EXPECT_EQ(o.status, 0) << o.err;
  // The same source through standard input must give the same result, so the module's way into the
  // converter neither adds nor loses anything.
  EXPECT_EQ(o.out, Tessaline("-f css --defaults -l vb -", kSayHello).out);
  EXPECT_NE(o.out.find("<span id=\"key\">Sub</span> say_hello()"), std::string::npos) << o.out;
  o = Tessaline("--host Book.xlsm --code Module1 -f doc --defaults --title Hallo -o out.html");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(test::ReadBytes(folder_ / "out.html").find("<title>Hallo</title>"), std::string::npos);
}

TEST_F(HostFile, FailuresAndUsageErrors) {
  // Status 1 means that the file or module could not be used, status 2 that the options are
  // incomplete or contradict each other.
  struct Case {
    std::string args;
    int status;
    std::string err;
  } cases[] = {
      {"--host Book.xlsm --code Nope", 1,
       "tessaline: Book.xlsm: no module Nope (the project has: ThisWorkbook, Sheet1, Module1, "
       "ThisWorkbook1, Sheet2)\n"},
      {"--host Missing.xlsm --modules", 1, "tessaline: Missing.xlsm: no such file\n"},
      {"--host stdin --modules", 1,
       "tessaline: stdin: neither an OOXML package nor an OLE compound file\n"},
      {"--host Book.xlsm", 2,
       "tessaline: --host FILE needs --modules, --code, --procedures, "
       "--export-modules or --export-html\n"},
      {"--host Book.xlsm --modules --code Module1", 2,
       "tessaline: --modules and --code do not go together\n"},
      {"--host Book.xlsm --modules --utf8", 2, "tessaline: --utf8 goes with --export-modules\n"},
      {"--host Book.xlsm --code Module1 -f css Other.bas", 2,
       "tessaline: the code comes from the module; give no FILE (Other.bas)\n"},
      {"--host Book.xlsm --export-html out -f rtf", 2,
       "tessaline: --export-html needs -f font, css, doc or xhtml\n"},
      {"--host Book.xlsm --code", 2, "tessaline: --code needs a value\n"},
  };
  for (const Case& c : cases) {
    const Outcome o = Tessaline(c.args);
    EXPECT_EQ(o.status, c.status) << c.args;
    // Cuts off the hint that begins with "Try ". If there is none, find returns npos and substr
    // keeps the whole text, so both sorts of message can be compared in full.
    EXPECT_EQ(o.err.substr(0, o.err.find("Try ")), c.err) << c.args;
  }
  EXPECT_EQ(Tessaline("--host Book.xlsm --help").out.substr(0, 33),
            "Usage: tessaline --host FILE --mo");
  // The converter's message speaks of its standard input; the module is named after it.
  const Outcome o = Tessaline("--host Book.xlsm --code Module1 -f css --max-tokens 3");
  // The module has more than three tokens, so the limit makes the conversion fail.
  EXPECT_EQ(o.status, 1);
  EXPECT_TRUE(o.err.starts_with("tessaline: standard input: highlighting failed: ")) << o.err;
  EXPECT_TRUE(o.err.ends_with("\ntessaline: Book.xlsm: module Module1: not converted\n")) << o.err;
}

// Hosts named by a word are running programs; a file is a path that exists or an office
// file's name.
TEST(OfficeFileRun, WhichHostIsAFile) {
  using cli::IsOfficeFileRun;
  // The first two count as files by their extension alone, in either case and without existing;
  // /etc/hostname has no extension and counts because it exists.
  const std::vector<std::string_view> runs[] = {{"--host", "Book.xlsm", "--modules"},
                                                {"--host=/x/y.XLS", "--modules"},
                                                {"--modules", "--host", "/etc/hostname"}};
  for (const auto& args : runs) EXPECT_TRUE(IsOfficeFileRun(args)) << args[1];
  // Neither a bare word nor a missing value names a file, Notes.txt has no office extension, and
  // after `--` the words are no longer options.
  const std::vector<std::string_view> others[] = {{"--host", "excel", "--modules"},
                                                  {"--host", "vb6"},
                                                  {"--host"},
                                                  {"--host", "Notes.txt"},
                                                  {"-f", "css", "--", "--host", "a.xlsm"}};
  // The arguments are not printed on failure, as one list has a single element and `args[1]` would
  // lie outside it.
  for (const auto& args : others) EXPECT_FALSE(IsOfficeFileRun(args));
}

TEST_F(HostFile, ExportedModulesImportAgain) {
  // The folder name contains a blank, so it needs quotes to reach the program as one argument.
  Outcome o = Tessaline("--host Book.xlsm --export-modules 'Aus gabe'");
  EXPECT_EQ(o.status, 0) << o.err;
  const fs::path out = folder_ / "Aus gabe";
  EXPECT_EQ(test::ReadBytes(out / "Module1.bas"),
            "Attribute VB_Name = \"Module1\"\r\n" + std::string(kSayHello));
  const std::string sheet = test::ReadBytes(out / "Sheet1.cls");
  // Modules of a document are exported as classes, so they need this header before their
  // attributes; Module1 has none.
  EXPECT_TRUE(
      sheet.starts_with("VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n"
                        "Attribute VB_Name = \"Sheet1\"\r\nAttribute VB_Base = \"0{000208"))
      << sheet;
  for (const char* name : {"ThisWorkbook", "Sheet1", "Module1", "ThisWorkbook1", "Sheet2"}) {
    const fs::path file =
        out / (std::string(name) + (std::string_view(name) == "Module1" ? ".bas" : ".cls"));
    // Read as the editor reads an exported module: the same name, the same code.
    const ide::Vb6ModuleText module = ide::ReadVb6ModuleText(test::ReadBytes(file));
    EXPECT_EQ(module.name, name);
    std::string code;
    // The lines are stored without their ends, so CRLF is put back before comparing. The result
    // can match `--code` only if reading removes the header and the attributes.
    for (const std::string& line : module.lines) code += line + "\r\n";
    EXPECT_EQ(code, Tessaline("--host Book.xlsm --code " + std::string(name)).out) << name;
  }
}

// A form's designer is not read: its code is listed and shown, but not exported, and the
// export says so.
TEST_F(HostFile, FormsAreNotExported) {
  const fs::path project = folder_ / "form.bin";
  test::RewriteCompoundFile(
      test::ShippedVbaProject(), project,
      [](const std::string& path, std::string bytes) -> std::optional<std::string> {
        if (path != "PROJECT") return bytes;
        const std::string line = "Document=Sheet2/&H00000000";
        // Changing the module's entry in the PROJECT stream is enough to make it a form. If the
        // line is not found, replace throws std::out_of_range, so the test cannot go on with an
        // unchanged project.
        bytes.replace(bytes.find(line), line.size(), "BaseClass=Sheet2");
        return bytes;
      });
  test::MakeWorkbook(folder_ / "Form.xlsm", project);
  EXPECT_NE(Tessaline("--host Form.xlsm --modules").out.find("Sheet2\tform\n"), std::string::npos);
  const Outcome o = Tessaline("--host Form.xlsm --export-modules mods");
  // The run counts as failed because one module was left out, yet the others are still written, as
  // the checks below show.
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(
      o.err,
      "tessaline: Form.xlsm: module Sheet2: a form is not exported (its designer is not read)\n");
  EXPECT_TRUE(fs::exists(folder_ / "mods" / "Module1.bas"));
  EXPECT_FALSE(fs::exists(folder_ / "mods" / "Sheet2.cls"));
}

// Names from the file never lead out of the folder nor onto the index; umlauts keep the
// project's code page, or become UTF-8.
TEST_F(HostFile, HostileNamesAndTheCodePage) {
  // The literal is split before "e()" because a hex escape takes in every hex digit that follows,
  // and "\xDFe" would be read as one number. "../evil" tries to leave the folder, and "Index"
  // competes with the index page.
  const fs::path book = CraftedBook(
      "Attribute VB_Name = \"Module1\"\r\nSub Gr\xFC\xDF"
      "e()\r\nEnd Sub\r\n",
      "../evil", "Index");
  Outcome o = Tessaline("--host Crafted.xlsm --export-modules mods");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(test::ReadBytes(folder_ / "mods" / "Module1.bas"),
            "Attribute VB_Name = \"Module1\"\r\nSub Gr\xFC\xDF"
            "e()\r\nEnd Sub\r\n");
  // Each of the two dots and the slash becomes an underscore, so "../evil" turns into "___evil".
  EXPECT_TRUE(fs::exists(folder_ / "mods" / "___evil.cls"));
  // The name taken literally would lead from "mods" to this place.
  EXPECT_FALSE(fs::exists(folder_ / "evil.cls"));
  o = Tessaline("--host Crafted.xlsm --export-modules utf8 --utf8");
  // The expected text is UTF-8, in which the single bytes FC and DF become two bytes each.
  EXPECT_EQ(test::ReadBytes(folder_ / "utf8" / "Module1.bas"),
            "Attribute VB_Name = \"Module1\"\r\nSub Grüße()\r\nEnd Sub\r\n");

  o = Tessaline("--host Crafted.xlsm --export-html html -f css --defaults");
  EXPECT_EQ(o.status, 0) << o.err;
  const std::string index = test::ReadBytes(folder_ / "html" / "index.html");
  // The link uses the altered file name, while the visible text keeps the module's real name.
  EXPECT_NE(index.find("<a href=\"___evil.html\">../evil</a>"), std::string::npos) << index;
  // Index.html would differ from index.html only in case and be the same file on some file
  // systems, so the module gets a numbered name.
  EXPECT_NE(index.find("<a href=\"Index_2.html\">Index</a>"), std::string::npos) << index;
  EXPECT_NE(index.find("<a href=\"Module1.html#L1\">Grüße</a> (Sub, Zeile 1)"), std::string::npos)
      << index;
  EXPECT_TRUE(fs::exists(folder_ / "html" / "orvane.css"));
  const std::string page = test::ReadBytes(folder_ / "html" / "Module1.html");
  EXPECT_NE(
      page.find(
          "<span id=\"code\">\r\n<a id=\"L1\"></a><span id=\"key\">Sub</span> Gr&uuml;&szlig;e()"),
      std::string::npos)
      << page;
}

TEST_F(HostFile, ProjectAsHtmlDocuments) {
  for (const char* format : {"doc", "xhtml", "font"}) {
    // Each format gets its own folder, so the stylesheet of one cannot be mistaken for that of
    // another.
    const std::string out = std::string("html-") + format;
    const Outcome o =
        Tessaline("--host Book.xlsm --export-html " + out + " -f " + format + " --defaults");
    EXPECT_EQ(o.status, 0) << o.err;
    const std::string index = test::ReadBytes(folder_ / out / "index.html");
    EXPECT_NE(index.find("<h1>VBAProject</h1>\r\n<p>Book.xlsm</p>"), std::string::npos) << index;
    EXPECT_NE(index.find("<li><a href=\"ThisWorkbook.html\">ThisWorkbook</a> (Dokument)</li>"),
              std::string::npos);
    EXPECT_NE(index.find("<li><a href=\"Module1.html#L1\">say_hello</a> (Sub, Zeile 1)</li>"),
              std::string::npos);
    const std::string page = test::ReadBytes(folder_ / out / "Module1.html");
    const std::size_t anchor = page.find("<a id=\"L1\"></a>");
    // Has to stop the test here, since the next check uses the anchor's position.
    ASSERT_NE(anchor, std::string::npos) << format;
    // The name must follow its anchor closely. If it is missing, npos minus the anchor is a huge
    // number and the check fails as well.
    EXPECT_LT(page.find("say_hello", anchor) - anchor, 60u) << page;
    EXPECT_EQ(page.find("<a id=\"L2\">"), std::string::npos);
    if (std::string_view(format) != "font") {
      EXPECT_NE(page.find("<title>Module1</title>"), std::string::npos);
    }
    // Checked in both directions: xhtml needs the stylesheet beside its pages, and the other two
    // formats must not leave one.
    EXPECT_EQ(fs::exists(folder_ / out / "orvane.css"), std::string_view(format) == "xhtml");
  }
}

}  // namespace
}  // namespace tessaline
