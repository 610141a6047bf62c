// VBA projects read from real office files: a workbook made by python3-xlsxwriter, the same
// project written by the office as .xls, and copies broken on purpose.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>

#include "office_fixtures.h"
#include "tessaline/ide/code_analysis.h"
#include "tessaline/ide/office_file/office_file_vbe.h"
#include "tessaline/ide/office_file/office_vba_project.h"
#include "tessaline/ide/ovba/decompress.h"
#include "tessaline/ide/ovba/dir_stream.h"
#include "tessaline/ide/vb_components.h"

namespace tessaline::ide::office_file {
namespace {

namespace fs = std::filesystem;
using ovba::ModuleKind;

constexpr std::string_view kSayHello =
    "Sub say_hello()\r\n    MsgBox (\"Hello from Python!\")\r\nEnd Sub";

// Gives each test a folder of its own and ways to build workbooks in it, either intact or with
// streams of the shipped project altered. The helpers throw when an outside program fails, which
// gtest reports as a failure of the running test.
class OfficeFile : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = test::TestFolder("office-file"); }
  void TearDown() override { fs::remove_all(folder_); }

  // With nullopt for `project` the workbook gets no VBA project at all, which the error tests rely
  // on.
  fs::path Workbook(std::string_view name, const std::optional<fs::path>& project) {
    const fs::path workbook = folder_ / name;
    test::MakeWorkbook(workbook, project);
    return workbook;
  }

  // The shipped project with `edit` applied to its streams, as an .xlsm.
  fs::path BrokenWorkbook(std::string_view name, const test::StreamEdit& edit) {
    // The edited project stays beside the workbook, so "Broken" leaves both Broken.bin and
    // Broken.xlsm in the folder. `edit` sees paths such as "VBA/Module1" and drops a stream by
    // returning nullopt.
    const fs::path project = folder_ / (std::string(name) + ".bin");
    test::RewriteCompoundFile(test::ShippedVbaProject(), project, edit);
    return Workbook(std::string(name) + ".xlsm", project);
  }

  // Where each module's compressed source starts, from the shipped dir stream.
  std::map<std::string, std::uint32_t> TextOffsets() {
    std::map<std::string, std::uint32_t> offsets;
    // The rewrite serves only as a way to read the streams. Every one is answered with nullopt, so
    // dir-only.bin ends up without streams and is never read.
    test::RewriteCompoundFile(
        test::ShippedVbaProject(), folder_ / "dir-only.bin",
        [&](const std::string& path, std::string bytes) -> std::optional<std::string> {
          if (path == "VBA/dir") {
            // The dir stream is itself a compressed container, so it is unpacked before its
            // records can be parsed. The offsets count from the start of each module's stream;
            // what lies before them is not source text.
            for (const auto& m : ovba::ReadDirStream(ovba::Decompress(bytes)).modules) {
              offsets[m.name] = m.text_offset;
            }
          }
          return std::nullopt;
        });
    return offsets;
  }

  fs::path folder_;
};

// The code of `name` as the editor shows it.
std::string Shown(const OfficeVbaProject& project, std::string_view name) {
  OfficeFileVbe vbe(project);
  CodeModule& code = vbe.ActiveVBProject()->VBComponents().Item(name).CodeModule();
  return code.CountOfLines() == 0 ? std::string() : code.Lines(1, code.CountOfLines());
}

TEST_F(OfficeFile, WorkbookFromXlsxwriter) {
  // The same expectations hold for the package and for the bare vbaProject.bin, so the reader must
  // tell the two containers apart itself.
  for (const fs::path& file :
       {Workbook("Book.xlsm", test::ShippedVbaProject()), test::ShippedVbaProject()}) {
    const OfficeVbaProject project = ReadOfficeVbaProject(file);
    EXPECT_EQ(project.file, file);
    EXPECT_EQ(project.name, "VBAProject");
    EXPECT_EQ(project.code_page, 1252);
    // The order matters: later tests count on Module1 at index 2 and ThisWorkbook1 at index 3.
    const std::pair<std::string, ModuleKind> expected[] = {{"ThisWorkbook", ModuleKind::Document},
                                                           {"Sheet1", ModuleKind::Document},
                                                           {"Module1", ModuleKind::Standard},
                                                           {"ThisWorkbook1", ModuleKind::Document},
                                                           {"Sheet2", ModuleKind::Document}};
    // Fatal on a mismatch, because the loop below indexes `expected` with the positions of
    // project.modules.
    ASSERT_EQ(project.modules.size(), std::size(expected));
    for (std::size_t k = 0; k < project.modules.size(); ++k) {
      const OfficeVbaModule& m = project.modules[k];
      EXPECT_EQ(m.name, expected[k].first);
      EXPECT_EQ(m.stream_name, expected[k].first);
      EXPECT_EQ(m.kind, expected[k].second);
      EXPECT_EQ(m.error, "");
      // The raw source keeps its Attribute lines, while Shown leaves them out. That is why
      // ThisWorkbook has a source here and yet shows as empty below.
      EXPECT_TRUE(m.source.starts_with("Attribute VB_Name = \"" + m.name + "\"\r\n")) << m.source;
    }
    EXPECT_EQ(Shown(project, "Module1"), kSayHello);
    EXPECT_EQ(Shown(project, "ThisWorkbook"), "");
  }
}

// The project as an environment session: what every client of the model reads.
TEST_F(OfficeFile, TheProjectAsAnEnvironment) {
  const fs::path workbook = Workbook("Book.xlsm", test::ShippedVbaProject());
  const std::unique_ptr<OfficeFileVbe> vbe = OpenOfficeFile(workbook);
  EXPECT_EQ(vbe->Name(), "Microsoft Visual Basic for Applications");
  EXPECT_EQ(vbe->ActiveCodePane(), nullptr);
  VBProject& project = *vbe->ActiveVBProject();
  EXPECT_EQ(project.Name(), "VBAProject");
  EXPECT_EQ(project.FileName(), fs::absolute(workbook).string());
  VBComponents& components = project.VBComponents();
  ASSERT_EQ(components.Count(), 5);
  // Item counts from 1, so Item(4) is modules[3].
  EXPECT_EQ(components.Item(4).Name(), "ThisWorkbook1");
  // The lower-case spelling is deliberate: the lookup by name must find Module1 whatever the case.
  CodeModule& module = components.Item("module1").CodeModule();
  EXPECT_EQ(module.CountOfLines(), 3);
  // The arguments are a first line and a count, so this asks for one line, the second.
  EXPECT_EQ(module.Lines(2, 1), "    MsgBox (\"Hello from Python!\")");
  // The module opens directly with a procedure, so nothing stands before it to count as a
  // declaration.
  EXPECT_EQ(module.CountOfDeclarationLines(), 0);
  EXPECT_EQ(module.Members(), std::vector<Member>({Member("say_hello", MemberType::Method, 1)}));
  EXPECT_EQ(components.Item("Sheet1").CodeModule().CountOfLines(), 0);
  // The underlying project is indexed from 0, so modules[2] is the component that Item(3) gives.
  EXPECT_EQ(vbe->VbaProject().modules[2].kind, ModuleKind::Standard);

  try {
    OpenOfficeFile(folder_ / "missing.xlsm");
    // Without this line a call that throws nothing would pass the test silently.
    ADD_FAILURE() << "a missing file opens";
  } catch (const IdeError& e) {
    EXPECT_EQ(e.Number(), kFileNotFound);
  }
}

// The office writes the project with its own compressor, without compiled code, in an order
// of its own and with a blank line more at the end of each module.
TEST_F(OfficeFile, TheSameProjectWrittenByTheOfficeAsXls) {
  const fs::path xls =
      test::ConvertWithOffice(Workbook("Book.xlsm", test::ShippedVbaProject()), "xls", folder_);
  // The bare project is the reference here, so the comparison covers both the conversion to .xls
  // and the reading of its different storage layout.
  const OfficeVbaProject original = ReadOfficeVbaProject(test::ShippedVbaProject());
  const OfficeVbaProject project = ReadOfficeVbaProject(xls);
  EXPECT_EQ(project.name, "VBAProject");
  EXPECT_EQ(project.code_page, 1252);
  ASSERT_EQ(project.modules.size(), original.modules.size());
  for (const OfficeVbaModule& o : original.modules) {
    // Modules are matched by name, since their positions differ between the two files.
    const auto it = std::ranges::find(project.modules, o.name, &OfficeVbaModule::name);
    ASSERT_NE(it, project.modules.end()) << o.name;
    EXPECT_EQ(it->kind, o.kind) << o.name;
    EXPECT_EQ(it->error, "");
    // Only the office's copy is trimmed. "End Sub\r\n" becomes "End Sub", and a module of nothing
    // but line breaks becomes empty, as the original shows it.
    std::string shown = Shown(project, o.name);
    while (shown.ends_with("\r\n")) shown.resize(shown.size() - 2);
    EXPECT_EQ(shown, Shown(original, o.name)) << o.name;
  }
}

// The office imports the same file's project into a Basic library: the same modules, of the
// same kinds, with the same code once the lines it adds are left out.
TEST_F(OfficeFile, TheOfficeReadsTheSameModules) {
  const fs::path workbook = Workbook("Book.xlsm", test::ShippedVbaProject());
  const std::map<std::string, std::string> office =
      test::ModulesAsTheOfficeReadsThem(workbook, folder_);
  const OfficeVbaProject project = ReadOfficeVbaProject(workbook);
  ASSERT_EQ(office.size(), project.modules.size());
  // Maps the office's own type names to ModuleKind. A name not listed makes kinds.at throw below,
  // which fails the test.
  const std::map<std::string, ModuleKind> kinds = {{"VBAModule", ModuleKind::Standard},
                                                   {"VBADocumentModule", ModuleKind::Document},
                                                   {"VBAClassModule", ModuleKind::Class},
                                                   {"VBAFormModule", ModuleKind::Form}};
  for (const OfficeVbaModule& m : project.modules) {
    // The office's modules are keyed by library and module, for example "VBAProject.Module1".
    const auto it = office.find(project.name + "." + m.name);
    ASSERT_NE(it, office.end()) << m.name;
    std::vector<std::string> lines = SplitLines(it->second);
    // The two header lines are read by index and then erased, so there must be at least two.
    ASSERT_GE(lines.size(), 2u);
    constexpr std::string_view kType = "Rem Attribute VBA_ModuleType=";
    ASSERT_TRUE(lines[0].starts_with(kType)) << lines[0];
    EXPECT_EQ(kinds.at(lines[0].substr(kType.size())), m.kind) << m.name;
    EXPECT_EQ(lines[1], "Option VBASupport 1");
    // Both header lines come from the office's import and are no part of the module's code, so
    // they go before the comparison.
    lines.erase(lines.begin(), lines.begin() + 2);
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    std::string code;
    // Joins with CRLF between lines and none at the end, the form Shown returns: "Sub a()" and
    // "End Sub" give "Sub a()\r\nEnd Sub".
    for (const std::string& line : lines) code += (code.empty() ? "" : "\r\n") + line;
    EXPECT_EQ(code, Shown(project, m.name)) << m.name;
  }
}

// A word processor's documents: the project in a compound file's Macros storage, or as
// word/vbaProject.bin of a package.
TEST_F(OfficeFile, WordProcessorDocuments) {
  const fs::path doc = folder_ / "Brief.doc";
  // The edit returns every stream unchanged; only the place differs. What was VBA/dir in the
  // source becomes Macros/VBA/dir in the document.
  test::RewriteCompoundFile(
      test::ShippedVbaProject(), doc,
      [](const std::string&, std::string bytes) -> std::optional<std::string> { return bytes; },
      "Macros");
  const fs::path docm = folder_ / "Brief.docm";
  // The package holds a stub content list and the project, with no document part, so the reader
  // has to find the project by its path alone.
  test::WriteBytes(folder_ / "zip.py",
                   "import sys, zipfile\n"
                   "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
                   "    z.writestr('[Content_Types].xml', '<Types/>')\n"
                   "    z.write(sys.argv[2], 'word/vbaProject.bin')\n");
  // The script takes the package to write first and the project to pack second.
  ASSERT_EQ(std::system(("/usr/bin/python3 '" + (folder_ / "zip.py").string() + "' '" +
                         docm.string() + "' '" + test::ShippedVbaProject().string() + "'")
                            .c_str()),
            0);
  for (const fs::path& file : {doc, docm}) {
    const OfficeVbaProject project = ReadOfficeVbaProject(file);
    ASSERT_EQ(project.modules.size(), 5u) << file;
    EXPECT_EQ(project.modules[3].name, "ThisWorkbook1");
    EXPECT_EQ(Shown(project, "Module1"), kSayHello);
  }
}

// Each of the five modules is broken in a different way. The project must still load, with the
// fault recorded per module, and the exception comes only when a component's code is asked for.
TEST_F(OfficeFile, BrokenModulesAreErrorsNamingFileAndModule) {
  const std::map<std::string, std::uint32_t> offset = TextOffsets();
  const fs::path workbook = BrokenWorkbook(
      "Broken", [&](const std::string& path, std::string bytes) -> std::optional<std::string> {
        // The stream goes but the dir stream still lists the module, so it must appear with an
        // error instead of vanishing.
        if (path == "VBA/ThisWorkbook") return std::nullopt;
        // Of the 20 bytes kept, one is the container's signature and two are the chunk header.
        // That leaves 17 bytes of data, fewer than the header announces.
        if (path == "VBA/Module1") return bytes.substr(0, offset.at("Module1") + 20);  // truncated
        if (path == "VBA/Sheet1") {
          bytes[offset.at("Sheet1") + 1] = '\xFF';  // the first chunk's length: 4098 bytes
          // The header is a little-endian 16-bit value whose low 12 bits hold the length minus 3:
          // 0xFFF + 3 = 4098. OR-ing in 0x0F fills the upper part of the length and keeps the
          // signature and the compressed flag in the top four bits.
          bytes[offset.at("Sheet1") + 2] = static_cast<char>(bytes[offset.at("Sheet1") + 2] | 0x0F);
          return bytes;
        }
        // The header 0xB002 gives a chunk of 2 + 3 = 5 bytes, marked compressed. Flag byte 0x01
        // makes the first token a copy, and token 0x0000 means 3 bytes from 1 back, where nothing
        // has been written yet. The token sits at offset + 4, the position the message names. The
        // explicit length 6 keeps the zero bytes in the string.
        if (path == "VBA/Sheet2") {
          // A copy as the first token of the chunk.
          return bytes.substr(0, offset.at("Sheet2")) + std::string("\x01\x02\xB0\x01\x00\x00", 6);
        }
        // Shorter than the module's text offset, so no source can start inside the stream.
        if (path == "VBA/ThisWorkbook1") return bytes.substr(0, 10);
        return bytes;
      });
  const OfficeVbaProject project = ReadOfficeVbaProject(workbook);
  ASSERT_EQ(project.modules.size(), 5u);
  // Listed in the order of project.modules, not in the order of the edits above.
  const std::string expected[] = {
      "module ThisWorkbook: its stream ThisWorkbook is missing",
      "module Sheet1: compressed chunk at byte " + std::to_string(offset.at("Sheet1") + 1) +
          " runs past the stream",
      "module Module1: compressed chunk at byte " + std::to_string(offset.at("Module1") + 1) +
          " runs past the stream",
      "module ThisWorkbook1: its source offset " + std::to_string(offset.at("ThisWorkbook1")) +
          " lies past the end of its stream (10 bytes)",
      "module Sheet2: copy token at byte " + std::to_string(offset.at("Sheet2") + 4) +
          " points before the start of its chunk",
  };
  OfficeFileVbe vbe(project);
  for (std::size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(project.modules[k].error, expected[k]);
    EXPECT_EQ(project.modules[k].source, "");
    // The kind survives even for ThisWorkbook, whose stream is gone, so it cannot depend on the
    // module's own stream.
    EXPECT_EQ(project.modules[k].kind, k == 2 ? ModuleKind::Standard : ModuleKind::Document);
    // The component is listed; its code raises the error, with the file's name.
    VBComponent& component = vbe.ActiveVBProject()->VBComponents().Item(static_cast<int>(k) + 1);
    EXPECT_EQ(component.Name(), project.modules[k].name);
    try {
      component.CodeModule();
      ADD_FAILURE() << "a broken module reads";
    } catch (const IdeError& e) {
      // The stored error names only the module; the path in front is added when the exception is
      // raised.
      EXPECT_EQ(e.Message(), workbook.string() + ": " + expected[k]);
      EXPECT_EQ(e.Number(), kFileAccessError);
    }
  }
}

// A module stored in uncompressed chunks: its padding is no text, its umlauts are the code
// page's.
TEST_F(OfficeFile, UncompressedChunksAndTheCodePage) {
  const std::map<std::string, std::uint32_t> offset = TextOffsets();
  const fs::path workbook = BrokenWorkbook(
      "Umlaut", [&](const std::string& path, std::string bytes) -> std::optional<std::string> {
        if (path != "VBA/Module1") return bytes;
        // The bytes before the offset stay, so the offset in the dir stream still fits. The
        // literal is split after \xDF because a hex escape takes every hex digit that follows, and
        // the "e" would become part of it.
        return bytes.substr(0, offset.at("Module1")) +
               test::UncompressedContainer(
                   "Attribute VB_Name = \"Module1\"\r\nSub Gr\xFC\xDF"
                   "e()\r\n"
                   "    MsgBox \"\xC4rger\"\r\nEnd Sub\r\n");
      });
  const OfficeVbaProject project = ReadOfficeVbaProject(workbook);
  const OfficeVbaModule& m = project.modules[2];
  EXPECT_EQ(m.error, "");
  // In code page 1252 the bytes FC, DF and C4 are ü, ß and Ä; the model gives them back as UTF-8.
  EXPECT_EQ(Shown(project, "Module1"), "Sub Grüße()\r\n    MsgBox \"Ärger\"\r\nEnd Sub");
  // The container fills the chunk with zero bytes up to 4096, so ending in "End Sub\r\n" shows
  // that the padding was cut off.
  EXPECT_TRUE(m.stored.ends_with("End Sub\r\n"));
}

TEST_F(OfficeFile, BrokenProjectsAndOtherFilesAreErrors) {
  // Catches OfficeFileError alone. An exception of an unrelated type leaves the lambda and fails
  // the test, and a file that reads yields "no error", which matches no expectation.
  const auto error_of = [](const fs::path& file) -> std::string {
    try {
      ReadOfficeVbaProject(file);
    } catch (const OfficeFileError& e) {
      return e.what();
    }
    return "no error";
  };
  // The dir stream's first module name record claims 2^31 bytes.
  const fs::path huge = BrokenWorkbook(
      "Huge", [](const std::string& path, std::string bytes) -> std::optional<std::string> {
        if (path != "VBA/dir") return bytes;
        std::string dir = ovba::Decompress(bytes);
        // A record is a 2-byte id, a 4-byte length and the data: 2 + 4 + 12 = 18 bytes here. With
        // the length in the pattern, ThisWorkbook1, of 13 characters, cannot match.
        const std::size_t at = dir.find(std::string("\x19\x00\x0C\x00\x00\x00ThisWorkbook", 18));
        if (at == std::string::npos) return std::nullopt;
        // Skips the id and overwrites the length, little-endian: 00 00 00 80 is 0x80000000, or
        // 2147483648.
        dir.replace(at + 2, 4, std::string("\x00\x00\x00\x80", 4));
        // Uncompressed chunks hold the edited records as they are, so the test needs no
        // compressor.
        return test::UncompressedContainer(dir);
      });
  EXPECT_TRUE(error_of(huge).starts_with(huge.string() + ": dir stream: record 0x0019 at byte "))
      << error_of(huge);
  EXPECT_NE(error_of(huge).find(" claims 2147483648 bytes, only "), std::string::npos);

  const fs::path cut = BrokenWorkbook(
      "Cut", [](const std::string& path, std::string bytes) -> std::optional<std::string> {
        // Cutting the dir stream itself makes the whole project unreadable, so this is an
        // exception and not an error on one module.
        return path == "VBA/dir" ? bytes.substr(0, 300) : bytes;
      });
  // 18 is the length of ": compressed chunk"; the rest of the message, with its position, is left
  // open.
  EXPECT_EQ(error_of(cut).substr(0, cut.string().size() + 18), cut.string() + ": compressed chunk");

  const fs::path text = folder_ / "Book.xlsm";
  // The name says .xlsm but the content is plain text: the reader must judge by the bytes, not by
  // the extension.
  test::WriteBytes(text, "Sub a()\r\nEnd Sub\r\n");
  EXPECT_EQ(error_of(text), text.string() + ": neither an OOXML package nor an OLE compound file");
  const fs::path plain = Workbook("Plain.xlsx", std::nullopt);
  EXPECT_EQ(error_of(plain),
            plain.string() + ": holds no VBA project (no vbaProject.bin in the package)");
  // The same workbook without macros as a compound file, where the message names the storages
  // looked for instead of a package part.
  const fs::path no_macros = test::ConvertWithOffice(plain, "xls", folder_);
  EXPECT_EQ(error_of(no_macros),
            no_macros.string() + ": holds no VBA project (no _VBA_PROJECT_CUR or Macros storage)");
  EXPECT_EQ(error_of(folder_ / "missing.xlsm"),
            (folder_ / "missing.xlsm").string() + ": no such file");
  EXPECT_EQ(error_of(folder_), folder_.string() + ": is a folder");
}

}  // namespace
}  // namespace tessaline::ide::office_file
