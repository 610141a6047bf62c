// The tessaline program run for real: exit status, standard output and error, and -o.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// status is the exit code, or -1 when the run did not exit normally; out and err hold the raw
// bytes of both streams.
struct Outcome {
  int status;
  std::string out, err;
};

// Binary mode matters because the tests compare CR LF line ends. A missing file gives an empty
// string, so a test that needs the file to exist has to check that separately.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void Spill(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class Cli : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run in parallel apart. The id may have been
    // used before, so an old folder of that name is cleared first.
    dir_ = fs::temp_directory_path() /
           ("tessaline-cli-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Writes the bytes unchanged and replaces an earlier file of the same name, which lets a loop
  // reuse one name.
  fs::path File(std::string_view name, std::string_view bytes) {
    const fs::path path = dir_ / name;
    Spill(path, bytes);
    return path;
  }

  // Runs tessaline with `args` (already quoted where needed), `input` on standard input, after
  // the shell commands of `prelude` (limits, say).
  Outcome Tessaline(const std::string& args, std::string_view input = "",
                    const std::string& prelude = "") {
    // Each call overwrites these three files, so the result carries copies of the output and stays
    // valid after the next run.
    const fs::path in = File("stdin.txt", input);
    const fs::path out = dir_ / "stdout.txt";
    const fs::path err = dir_ / "stderr.txt";
    // The user's settings come from the test's own folders.
    const std::string command = "export XDG_CONFIG_HOME='" + dir_.string() + "' XDG_DATA_HOME='" +
                                dir_.string() + "'; " + prelude + " '" + program_.string() + "' " + args + " <'" +
                                in.string() + "' >'" + out.string() + "' 2>'" + err.string() + "'";
    // The prelude runs in the same shell, so a limit set there also holds for the program. It must
    // bring its own semicolon, as in "ulimit -f 8;", because the program's name follows it
    // directly.
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, from which the exit code has to be extracted. A shell
    // ended by a signal gives -1, which matches no status the tests expect.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(out), Slurp(err)};
  }

  // The names in the test's folder that start with a dot: temporary files left behind.
  std::set<std::string> Hidden() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      if (entry.path().filename().string().starts_with(".")) names.insert(entry.path().filename().string());
    }
    return names;
  }

  fs::path dir_;
  // Not const, so that a test can run a copy of the program from another place.
  fs::path program_ = TESSALINE_BINARY;
};

// A module of `megabytes` (MiB) of ordinary lines.
std::string LargeModule(std::size_t megabytes) {
  const std::string line = "Dim s As String ' a comment here\n";
  std::string module;
  module.reserve((megabytes << 20) + line.size());
  while (module.size() < (megabytes << 20)) module += line;
  module.resize(megabytes << 20);
  return module;
}

TEST_F(Cli, ExampleModuleLosesItsHeaderAndIsColoured) {
  const Outcome r = Tessaline(std::string("-f font '") + TESSALINE_EXAMPLES + "/Module1.bas'");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.out.starts_with("<FONT COLOR=#0000FF>Option Explicit</FONT><BR>\r\n")) << r.out;
  EXPECT_EQ(r.out.find("Attribute"), std::string::npos);
}

TEST_F(Cli, FormatsFromStandardInput) {
  // The three runs also cover three spellings of the option, "-f font", "--format=css" and
  // "-frtf", and standard input both implied and named by a dash. The final newline here adds no
  // empty line: the output has one line, as it does for the css text without one.
  const Outcome font = Tessaline("-f font", "Dim s As String\n");
  EXPECT_EQ(font.status, 0);
  EXPECT_EQ(font.out,
            "<FONT COLOR=#0000FF>Dim</FONT>&nbsp;s&nbsp;<FONT COLOR=#0000FF>As String</FONT><BR>\r\n");
  const Outcome css = Tessaline("--format=css -", "Dim s As String");
  EXPECT_EQ(css.out, "<span id=\"key\">Dim</span> s <span id=\"key\">As String</span><br />\r\n");
  const Outcome rtf = Tessaline("-frtf", "\n\n\tDim a\n\n");
  EXPECT_TRUE(rtf.out.starts_with("{\\rtf1")) << rtf.out;
  // In RTF the first blank after \cf0 ends the control word and the second belongs to the text, so
  // two are expected before the a.
  EXPECT_TRUE(rtf.out.ends_with("\r\n\\par \\cf1 Dim\\cf0  a\r\n\\par }")) << rtf.out;
}

TEST_F(Cli, ALargeInputReadsTheSameFromAFileAPipeAndARedirect) {
  // Past 256 KiB a pipe's bytes are read into a buffer that grows, with the heap set up for a
  // large input on the way; a redirected file is read at its size.
  std::string big;
  // The text grows to at least 716800 bytes. Each round mixes both line endings, a two-byte
  // character and a doubled quote, so a mistake at a buffer boundary can show. The literal is
  // split after \xA4 because the c that follows would count as another hex digit.
  for (int i = 0; big.size() < (700u << 10); ++i) {
    big += "Dim s" + std::to_string(i) + " As String ' n\xC3\xA4" "chste\n\tx = \"a\"\"b\"\r\n";
  }
  const fs::path file = File("big.bas.txt", big);
  // Standard input has no extension to choose a schema from, so -l fixes it for all three runs.
  // The token limit is raised to leave room for a text of this size.
  const std::string args = " -f font -l vb --defaults --max-tokens 1000000";
  const Outcome from_file = Tessaline(args + " '" + file.string() + "'");
  ASSERT_EQ(from_file.status, 0) << from_file.err;
  // Guards the comparisons below: equal outputs would prove little if all of them were empty or
  // cut short.
  EXPECT_GT(from_file.out.size(), big.size());
  const Outcome redirected = Tessaline(args, big);
  EXPECT_EQ(redirected.status, 0) << redirected.err;
  EXPECT_EQ(redirected.out, from_file.out);
  const fs::path piped = dir_ / "piped.html";
  // Tessaline() redirects a file, so a real pipe needs its own command. The shell reports the
  // status of the last command in a pipe, which is the program and not cat.
  const std::string command = "cat '" + file.string() + "' | '" + program_.string() + "'" + args + " >'" +
                              piped.string() + "'";
  const int raw = std::system(command.c_str());
  EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 0);
  EXPECT_EQ(Slurp(piped), from_file.out);
}

TEST_F(Cli, AClosedStandardInputIsAFailureNotAnEmptyText) {
  const fs::path err = dir_ / "err.txt";
  // The shell's <&- closes descriptor 0 before the program starts, so reading fails with an error
  // instead of reaching the end of an empty input.
  const std::string command = "'" + program_.string() + "' -f font --defaults <&- >/dev/null 2>'" + err.string() + "'";
  const int raw = std::system(command.c_str());
  EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
  EXPECT_EQ(Slurp(err), "tessaline: standard input: cannot read\n");
}

TEST_F(Cli, SchemaFollowsTheExtensionUnlessGiven) {
  // Imports is a VB.Net keyword only.
  const fs::path vb = File("x.vb", "Imports System\r\n");
  EXPECT_EQ(Tessaline("-f css '" + vb.string() + "'").out,
            "<span id=\"key\">Imports</span> System<br />\r\n");
  // The same file loses its colour here, which shows that -l wins over the extension.
  EXPECT_EQ(Tessaline("-f css -l vb '" + vb.string() + "'").out, "Imports System<br />\r\n");
  const fs::path txt = File("notes.txt", "Imports System\r\n");
  EXPECT_EQ(Tessaline("-f css '" + txt.string() + "'").out, "Imports System<br />\r\n");
}

TEST_F(Cli, EverySchemaFromItsExtension) {
  struct Row {
    const char* name;
    const char* code;
    const char* css;
  };
  // The snippets are picked to tell schemas apart: this is coloured for C# but not for Java, and
  // int for C but not for the .ini file, whose extension selects no schema that knows it.
  const Row rows[] = {
      {"a.c", "int x;", "<span id=\"key\">int</span> x;<br />\r\n"},
      {"a.cpp", "#include <x>", "<span id=\"key\">#include</span> &lt;x&gt;<br />\r\n"},
      {"a.cs", "this.x", "<span id=\"key\">this</span>.x<br />\r\n"},
      {"A.java", "this.x", "this.x<br />\r\n"},
      {"a.php3", "echo $this;", "<span id=\"key\">echo</span> $this;<br />\r\n"},
      {"a.pas", "x := 1; begin", "x := 1; <span id=\"key\">begin</span><br />\r\n"},
      {"a.pl", "my $x;", "<span id=\"key\">my</span> $x;<br />\r\n"},
      {"run.vbs", "Dim a", "<span id=\"key\">Dim</span> a<br />\r\n"},
      {"a.ini", "int x;", "int x;<br />\r\n"},
  };
  for (const Row& r : rows) {
    const fs::path file = File(r.name, r.code);
    const Outcome o = Tessaline("-f css '" + file.string() + "'");
    EXPECT_EQ(o.status, 0) << r.name << o.err;
    EXPECT_EQ(o.out, r.css) << r.name;
  }
  // T-SQL here comes from -l; tsqlce colours nothing but keeps every line.
  EXPECT_EQ(Tessaline("-f font -l tsql", "select 1").out,
            "<FONT COLOR=#0000FF>select</FONT>&nbsp;1<BR>\r\n");
  EXPECT_EQ(Tessaline("-f font -l tsqlce", "SELECT 1\nGO").out, "SELECT&nbsp;1<BR>\r\nGO<BR>\r\n");
}

TEST_F(Cli, IndenterAloneAndBeforeColouring) {
  const char* module = "Sub A()\nx = 1\nIf x Then\ny = 2\nEnd If\nEnd Sub\n";
  EXPECT_EQ(Tessaline("--indent vb", module).out,
            "Sub A()\n    x = 1\n    If x Then\n        y = 2\n    End If\nEnd Sub\n");
  EXPECT_EQ(Tessaline("--indent=1 --tab-width 2 -", "Sub A()\r\nx = 1\r\nEnd Sub").out,
            "Sub A()\r\n  x = 1\r\nEnd Sub");
  EXPECT_EQ(Tessaline("--indent cobol", "x").status, 2);
  EXPECT_EQ(Tessaline("--indent vb -f css", "x").status, 2);
  EXPECT_EQ(Tessaline("-f css --tab-width 0", "x").status, 2);

  const char* body = "Sub A()\nx = 1\nEnd Sub";
  EXPECT_EQ(Tessaline("-f css --beautify", body).out,
            "<span id=\"key\">Sub</span> A()<br />\r\n    x = 1<br />\r\n"
            "<span id=\"key\">End Sub</span><br />\r\n");
  EXPECT_EQ(Tessaline("-f css", body).out,
            "<span id=\"key\">Sub</span> A()<br />\r\nx = 1<br />\r\n"
            "<span id=\"key\">End Sub</span><br />\r\n");
  // VB.Net is indented by the highlight command (rtf) but never by the export highlight.
  EXPECT_EQ(Tessaline("-f css --beautify -l vbnet", body).out,
            "<span id=\"key\">Sub</span> A()<br />\r\nx = 1<br />\r\n"
            "<span id=\"key\">End Sub</span><br />\r\n");
  EXPECT_NE(Tessaline("-f rtf --beautify -l vbnet", body).out.find("\r\n\\par     x = 1\r\n"),
            std::string::npos);
}

TEST_F(Cli, UserSettingsApplyUnlessDefaults) {
  // Colours are stored as Windows colour numbers with red in the lowest byte, so 255 is pure red
  // and appears as #FF0000 in the output. Texthigh turns on a colour for strings, which the run
  // with --defaults leaves plain.
  File("Tessaline.ini", "[Colors]\nWords=255\n[Settings]\nTexthigh=True\nSize=8\n[Options]\nBorder=1\n");
  EXPECT_EQ(Tessaline("-f font", "Dim s = \"x\"").out,
            "<FONT COLOR=#FF0000>Dim</FONT>&nbsp;s&nbsp;=&nbsp;<FONT COLOR=#C00000>\"x\"</FONT><BR>\r\n");
  EXPECT_EQ(Tessaline("-f font --defaults", "Dim s = \"x\"").out,
            "<FONT COLOR=#0000FF>Dim</FONT>&nbsp;s&nbsp;=&nbsp;\"x\"<BR>\r\n");
  EXPECT_TRUE(Tessaline("-f html", "x").out.starts_with(
      "<FONT Color=Black FACE=\"Courier New,FixedSys\" Size=1>\r\n"));
  // Options on the command line win over the file. The file's 8 points became HTML size 1 above;
  // 12 points become size 3.
  EXPECT_TRUE(Tessaline("-f html --size 12 --font Mono", "x").out.starts_with(
      "<FONT Color=Black FACE=\"Mono,FixedSys\" Size=3>\r\n"));
  EXPECT_TRUE(Tessaline("-f brisel", "x").out.starts_with("<table align=\"center\""));
  // Border=1 in the file gave the centred table above, and --no-border switches it off for one
  // run.
  EXPECT_TRUE(Tessaline("-f brisel --no-border", "x").out.starts_with("<table style="));
}

// The command line is a program of its own; only runs that read the settings file (and the
// window) need the window program beside it.
TEST_F(Cli, ConvertsWithoutTheWindowProgramUnlessTheSettingsFileIsRead) {
  // The copy sits alone in its folder, so nothing can be found beside it. Tessaline() uses
  // program_ and thus runs the copy from here on.
  program_ = dir_ / "bin" / "tessaline";
  fs::create_directories(program_.parent_path());
  fs::copy_file(TESSALINE_BINARY, program_);
  EXPECT_EQ(Tessaline("-f font", "Dim").out, "<FONT COLOR=#0000FF>Dim</FONT><BR>\r\n");
  // The settings file alone makes the difference: the command that just succeeded now exits with
  // 1. With --defaults it works again, although the file is still there.
  File("Tessaline.ini", "[Colors]\nWords=255\n");
  const Outcome missing = Tessaline("-f font", "Dim");
  EXPECT_EQ(missing.status, 1);
  EXPECT_TRUE(missing.err.starts_with("tessaline: cannot start ")) << missing.err;
  EXPECT_EQ(Tessaline("-f font --defaults", "Dim").out, "<FONT COLOR=#0000FF>Dim</FONT><BR>\r\n");
}

TEST_F(Cli, DocumentsGoToFilesInTheirCharset) {
  const fs::path doc = dir_ / "Demo.htm";
  // The input is ä, € and Ж in UTF-8. The first has a named reference; the others become decimal
  // ones, U+20AC as 8364 and U+0416 as 1046, so the document does not depend on its charset to
  // show them.
  const Outcome d = Tessaline("-f doc --title Demo -o '" + doc.string() + "'", "s = \"\xC3\xA4\xE2\x82\xAC\xD0\x96\"");
  EXPECT_EQ(d.status, 0) << d.err;
  const std::string html = Slurp(doc);
  EXPECT_NE(html.find("<title>Demo</title>"), std::string::npos);
  EXPECT_NE(html.find("&auml;&#8364;&#1046;"), std::string::npos);  // the converter's references
  EXPECT_TRUE(html.ends_with("</html>\r\n"));

  const fs::path xhtml = dir_ / "out" / "Demo.htm";
  fs::create_directories(xhtml.parent_path());
  // The literal is split before the e, which would otherwise be read as part of the hex escape.
  const Outcome x = Tessaline("-f xhtml --title 'Gr\xC3\xB6\xC3\x9F" "e' --with-stylesheet -o '" +
                              xhtml.string() + "'", "Dim a");
  EXPECT_EQ(x.status, 0) << x.err;
  // The title is converted and not written as references: ö goes from the two UTF-8 bytes C3 B6 to
  // the single byte F6, and ß from C3 9F to DF.
  EXPECT_NE(Slurp(xhtml).find("<title>Gr\xF6\xDF" "e</title>"), std::string::npos);  // iso-8859-1
  EXPECT_NE(Slurp(xhtml.parent_path() / "orvane.css").find("#sharpcomment"), std::string::npos);
  // A style sheet already there is left alone.
  Spill(xhtml.parent_path() / "orvane.css", "/* mine */");
  EXPECT_EQ(Tessaline("-f xhtml --with-stylesheet -o '" + xhtml.string() + "'", "Dim a").status, 0);
  EXPECT_EQ(Slurp(xhtml.parent_path() / "orvane.css"), "/* mine */");

  // A missing output folder is an error; the program must not create it.
  const fs::path nowhere = dir_ / "missing" / "Demo.htm";
  EXPECT_EQ(Tessaline("-f doc -o '" + nowhere.string() + "'", "Dim a").status, 1);
  EXPECT_FALSE(fs::exists(nowhere.parent_path()));
}

TEST_F(Cli, InputEncodings) {
  // E4 would open a three-byte sequence in UTF-8, but 80 and a quote do not complete it. The bytes
  // are therefore read as Windows-1252, where E4 is ä and 80 is €.
  EXPECT_EQ(Tessaline("-f css", "x = \"\xE4\x80\"").out, "x = \"&auml;&#8364;\"<br />\r\n");
  // The UTF-8 byte-order mark is dropped and leaves no trace in the output.
  EXPECT_EQ(Tessaline("-f css", "\xEF\xBB\xBFx = \"\xC3\xA4\"").out, "x = \"&auml;\"<br />\r\n");
}

TEST_F(Cli, UsageErrorsExitWithTwo) {
  // The list covers unknown options, a missing value, unknown formats and schemas, an empty title,
  // a second input file, a zero limit and a value given to an option that takes none.
  const char* cases[] = {"--text-highlighting", "-f",           "-f pdf",     "-f doc --title ''",  "-f font -l cobol", "--bogus", "-f font a b", "-f font --max-tokens 0",
                         "--list=x"};
  for (const char* args : cases) {
    const Outcome r = Tessaline(args, "Dim a");
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_TRUE(r.err.starts_with("tessaline: ")) << args << ": " << r.err;
    // Usage errors leave standard output empty, so a script that captures it never takes a message
    // for a result.
    EXPECT_EQ(r.out, "") << args;
  }
  // The style sheet option goes with xhtml, as used above; with html it is refused even though an
  // output file is given.
  EXPECT_EQ(Tessaline("-f html --with-stylesheet -o x.htm").status, 2);
}

TEST_F(Cli, HelpVersionAndList) {
  EXPECT_EQ(Tessaline("--help").status, 0);
  EXPECT_TRUE(Tessaline("-h").out.starts_with("Usage: tessaline [FILE]\n"));
  // Every option is named, and so is the window and what each indent mode is.
  const std::string help = Tessaline("--help").out;
  for (const char* option :
       {"-f, --format", "-l, --schema", "-o, --output", "-o -", "--indent MODE", "--text-highlighting",
        "--sql-highlighting", "--max-tokens N", "--beautify", "--tab-width N", "--title", "--font",
        "--size", "--border, --no-border", "--with-stylesheet", "--defaults", "--list", "-h, --help",
        "-V, --version", "opens the workbench window", "5 (the brace layout too"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(Tessaline("-V").out, "tessaline 4.15\n");
  const Outcome list = Tessaline("--list");
  EXPECT_NE(list.out.find("vbnet"), std::string::npos);
  EXPECT_NE(list.out.find("spotlight"), std::string::npos);
}

TEST_F(Cli, UnreadableInputFailsNamingTheFile) {
  const fs::path missing = dir_ / "missing.bas";
  const Outcome r = Tessaline("-f font '" + missing.string() + "'");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(missing.string()), std::string::npos) << r.err;
  // A folder exists and can be opened, but it is no readable input, so it fails like a missing
  // file.
  EXPECT_EQ(Tessaline("-f font '" + dir_.string() + "'").status, 1);
}

TEST_F(Cli, OutputFileIsWrittenOnlyOnSuccess) {
  const fs::path out = dir_ / "out.html";
  const Outcome ok = Tessaline("-f font -o '" + out.string() + "'", "Dim a");
  EXPECT_EQ(ok.status, 0);
  EXPECT_EQ(ok.out, "");
  EXPECT_EQ(Slurp(out), "<FONT COLOR=#0000FF>Dim</FONT>&nbsp;a<BR>\r\n");
  // A new file gets the usual mode, not the temporary file's private one.
  EXPECT_NE(fs::status(out).permissions() & fs::perms::others_read, fs::perms::none);

  // Too many tokens: the highlight fails, the existing file stays as it was.
  const Outcome failed = Tessaline("-f font --max-tokens 3 -o '" + out.string() + "'", "a b c d e f");
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.err.find("standard input"), std::string::npos) << failed.err;
  EXPECT_EQ(Slurp(out), "<FONT COLOR=#0000FF>Dim</FONT>&nbsp;a<BR>\r\n");

  const fs::path fresh = dir_ / "fresh.html";
  // The same failure without an earlier output: no file may appear, not even an empty one.
  EXPECT_EQ(Tessaline("-f font --max-tokens 3 -o '" + fresh.string() + "'", "a b c d e f").status, 1);
  EXPECT_FALSE(fs::exists(fresh));
  // No temporary files are left behind either.
  for (const auto& entry : fs::directory_iterator(dir_)) {
    EXPECT_EQ(entry.path().filename().string().find(".fresh"), std::string::npos);
  }

  const Outcome unwritable = Tessaline("-f font -o '" + (dir_ / "no" / "such.html").string() + "'", "x");
  EXPECT_EQ(unwritable.status, 1);
}

// Input that is no source text, or an output that cannot be written: exit 1, a message naming
// the file, and an existing output file left exactly as it was.
TEST_F(Cli, BadInputAndOutputFailNamingTheFileAndKeepTheOldOutput) {
  const fs::path out = dir_ / "kept.html";
  const fs::path binary = File("module.bas", std::string("Dim a\0\x01\x02", 8));
  const fs::path utf16 = File("wide.bas", std::string("D\0i\0m\0 \0\xE4\0\r\0\n\0", 14));
  const fs::path folder = dir_ / "folder.bas";
  fs::create_directories(folder);
  const fs::path vanished = dir_ / "vanished.bas";  // listed once, gone when it is read
  const fs::path plain = File("plain.txt", "x");
  std::string large;
  for (int i = 0; i < 2000; ++i) large += "Dim a As Long ' comment\n";
  const fs::path big = File("big.bas", large);
  struct Case {
    std::string args, expect_in_message;
  };
  const std::string o = " -o '" + out.string() + "' ";
  const Case cases[] = {
      {"-f font" + o + "'" + binary.string() + "'", binary.string() + ": binary file"},
      {"-f font" + o + "'" + utf16.string() + "'", "(it may be UTF-16 text without a byte-order mark)"},
      {"-f font" + o + "'" + folder.string() + "'", folder.string() + ": is a folder"},
      {"-f font" + o + "'" + vanished.string() + "'", vanished.string() + ": No such file"},
      {"--indent vb" + o + "'" + binary.string() + "'", binary.string() + ": binary file"},
      {"-f font --max-tokens 2" + o + "'" + big.string() + "'", big.string() + ": highlighting failed"},
      // Output that cannot be written: a folder, a path through a file, a file-size limit
      // (a full disk).
      {"-f font -o '" + folder.string() + "' '" + plain.string() + "'", folder.string() + ": cannot write"},
      {"-f font -o '" + (plain / "x.html").string() + "' '" + plain.string() + "'", "x.html: cannot write"},
      {"-f font" + o + "'" + big.string() + "'", out.string() + ": cannot write: File too large"},
  };
  for (const Case& c : cases) {
    Spill(out, "old output");
    // ulimit -f counts blocks of 512 bytes: the old output fits, the big module does not.
    const Outcome r = Tessaline(c.args, "", "ulimit -f 8;");
    EXPECT_EQ(r.status, 1) << c.args;
    EXPECT_NE(r.err.find(c.expect_in_message), std::string::npos) << c.args << "\n" << r.err;
    EXPECT_EQ(Slurp(out), "old output") << c.args;
    EXPECT_EQ(r.out, "") << c.args;
  }
  for (const auto& entry : fs::directory_iterator(dir_)) {
    EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << "left behind: " << entry.path();
  }
  EXPECT_EQ(Tessaline("-f font", std::string("a\0b", 3)).err, "tessaline: standard input: binary file (contains NUL bytes), not source text\n");
}

// Text that only looks odd is read, not refused: an empty file, UTF-16 with its byte-order
// mark, a file in Windows-1252; outputs that are devices or links are written, not replaced.
TEST_F(Cli, UnusualButReadableInputAndOutputs) {
  // An empty file gives no output at all, not one empty line with its break.
  EXPECT_EQ(Tessaline("-f font '" + File("empty.bas", "").string() + "'").out, "");
  // The mark and six characters of two bytes each make 14 bytes; the length is passed because
  // every second byte of the Latin letters is NUL. The literal is split after the mark because D
  // is a hex digit.
  const std::string utf16le("\xFF\xFE" "D\0i\0m\0 \0\xE4\0\xAC\x20", 14);
  const std::string utf16be("\xFE\xFF" "\0D\0i\0m\0 \0\xE4\x20\xAC", 14);
  for (const std::string& bytes : {utf16le, utf16be}) {
    const Outcome r = Tessaline("-f font '" + File("wide.bas", bytes).string() + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "<FONT COLOR=#0000FF>Dim</FONT>&nbsp;&auml;&#8364;<BR>\r\n");
  }
  EXPECT_EQ(Tessaline("-f font '" + File("cp1252.bas", "x = \"\xE4\"").string() + "'").out,
            "x&nbsp;=&nbsp;\"&auml;\"<BR>\r\n");

  // /dev/null stays a device (the output is written into it, not renamed over it).
  EXPECT_EQ(Tessaline("-f font -o /dev/null", "Dim a").status, 0);
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  // A link to the output keeps being a link; the file it points to gets the output.
  const fs::path target = File("target.html", "old");
  // The link's target is relative, so it is resolved from dir_, where the link itself lies.
  fs::create_symlink("target.html", dir_ / "link.html");
  EXPECT_EQ(Tessaline("-f font -o '" + (dir_ / "link.html").string() + "'", "a").status, 0);
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.html"));
  EXPECT_EQ(Slurp(target), "a<BR>\r\n");
  // A full standard output is a failure, not a silent loss.
  const Outcome full = Tessaline("-f font -o /dev/full", "Dim a");
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err, "tessaline: /dev/full: cannot write: No space left on device\n");
  // Standard output takes a path of its own, without -o. The message is discarded here, and the
  // pipe's status is that of its last command, the program.
  const std::string to_stdout = "echo Dim a | '" TESSALINE_BINARY "' -f font >/dev/full 2>/dev/null";
  const int raw = std::system(to_stdout.c_str());
  EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
}

// -o naming the input, by whatever name or link, would replace the source by its HTML.
TEST_F(Cli, AnOutputThatIsTheInputIsRefusedBeforeAnythingIsRead) {
  const std::string module = "Dim a As Long\r\n";
  const fs::path source = File("module.bas", module);
  fs::create_hard_link(source, dir_ / "hard.bas");
  fs::create_symlink("module.bas", dir_ / "soft.bas");
  fs::create_directories(dir_ / "sub");
  const std::string in = " '" + source.string() + "'";
  const std::string cases[] = {
      "-f font -o '" + source.string() + "'" + in,
      "-f font -o '" + (dir_ / "sub" / ".." / "module.bas").string() + "'" + in,
      "-f css -o '" + (dir_ / "hard.bas").string() + "'" + in,
      "-f rtf -o '" + (dir_ / "soft.bas").string() + "'" + in,
      "--indent vb -o '" + (dir_ / "soft.bas").string() + "'" + in,
  };
  for (const std::string& args : cases) {
    const Outcome r = Tessaline(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_NE(r.err.find("is the input file"), std::string::npos) << args << "\n" << r.err;
    EXPECT_EQ(Slurp(source), module) << args;
    EXPECT_TRUE(fs::is_symlink(dir_ / "soft.bas"));
    EXPECT_EQ(Hidden(), std::set<std::string>{}) << args;
  }
  // Standard input redirected from the -o file.
  const std::string redirected = "'" + program_.string() + "' -f font -o '" + source.string() + "' <'" +
                                 source.string() + "' 2>/dev/null";
  const int raw = std::system(redirected.c_str());
  EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 2);
  EXPECT_EQ(Slurp(source), module);
  // Another file, and a device, are fine.
  EXPECT_EQ(Tessaline("-f font -o '" + (dir_ / "other.html").string() + "'" + in).status, 0);
  EXPECT_EQ(Tessaline("-f font -o /dev/null /dev/null").status, 0);
}

// Outputs the shell would not write either: a write-protected file (even for root) and a loop
// of links. The message says why, and nothing is replaced.
TEST_F(Cli, AProtectedOrUnreachableOutputIsNotReplaced) {
  const fs::path source = File("module.bas", "Dim a");
  const fs::path protected_file = File("protected.html", "old output");
  fs::permissions(protected_file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::create_symlink("loop-b", dir_ / "loop-a");
  fs::create_symlink("loop-a", dir_ / "loop-b");
  struct Case {
    fs::path output;
    std::string reason;
  };
  const Case cases[] = {
      {protected_file, "Permission denied"},
      {dir_ / "loop-a", "Too many levels of symbolic links"},
  };
  for (const Case& c : cases) {
    const Outcome r = Tessaline("-f font -o '" + c.output.string() + "' '" + source.string() + "'");
    EXPECT_EQ(r.status, 1) << c.output;
    EXPECT_EQ(r.err, "tessaline: " + c.output.string() + ": cannot write: " + c.reason + "\n");
  }
  EXPECT_EQ(Slurp(protected_file), "old output");
  EXPECT_EQ(fs::status(protected_file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_TRUE(fs::is_symlink(dir_ / "loop-a"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "loop-b"));
  EXPECT_EQ(Hidden(), std::set<std::string>{});
}

// A file above the size limit is refused before it is read (a sparse file: no disk is used),
// a stream once that much has come; the limit is a setting.
TEST_F(Cli, InputsAboveTheSizeLimitAreRefusedUpFront) {
  const fs::path huge = dir_ / "huge.bas";
  std::ofstream(huge).close();
  fs::resize_file(huge, (std::uintmax_t{512} << 20) + 1);
  Spill(dir_ / "out.html", "old output");
  const std::string o = " -o '" + (dir_ / "out.html").string() + "' ";
  const Outcome r = Tessaline("-f font" + o + "'" + huge.string() + "'");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "tessaline: " + huge.string() +
                       ": too large (513 MB; at most 512 MB are read, see the setting MaxFileSize)\n");

  File("Tessaline.ini", "[Options]\nMaxFileSize=1\n");
  const std::string two_megabytes = LargeModule(2);
  const fs::path large = File("large.bas", two_megabytes);
  const Outcome file = Tessaline("-f font" + o + "'" + large.string() + "'");
  EXPECT_EQ(file.status, 1);
  EXPECT_NE(file.err.find(": too large (2 MB; at most 1 MB are read"), std::string::npos) << file.err;
  const std::string piped = "cat '" + large.string() + "' | '" + program_.string() + "' -f font" + o + "2>'" +
                            (dir_ / "err.txt").string() + "'";
  const int raw = std::system(("export XDG_CONFIG_HOME='" + dir_.string() + "'; " + piped).c_str());
  EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
  EXPECT_EQ(Slurp(dir_ / "err.txt"),
            "tessaline: standard input: too large (more than 1 MB; at most 1 MB are read, see the setting MaxFileSize)\n");
  EXPECT_EQ(Slurp(dir_ / "out.html"), "old output");
  File("Tessaline.ini", "[Options]\nMaxFileSize=3\n");
  EXPECT_EQ(Tessaline("-f font --max-tokens 10000000" + o + "'" + large.string() + "'").status, 0);
}

// Memory that runs out (a limit on the address space) ends the run with a message, not an
// abort, wherever it runs out: while the file is read, or while it is converted.
TEST_F(Cli, AnInputLargerThanMemoryAllowsFailsWithAMessage) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer cannot run under a limit on the address space";
#endif
  const fs::path sparse = dir_ / "sparse.bas";
  std::ofstream(sparse).close();
  fs::resize_file(sparse, std::uintmax_t{400} << 20);
  const fs::path large = File("large.bas", LargeModule(24));
  const fs::path out = dir_ / "out.html";
  int failed = 0;
  for (const char* limit : {"60000", "120000"}) {
    for (const fs::path& input : {sparse, large}) {
      Spill(out, "old output");
      const Outcome r = Tessaline("-f font --max-tokens 100000000 -o '" + out.string() + "' '" + input.string() + "'",
                                  "", std::string("ulimit -v ") + limit + ";");
      SCOPED_TRACE(std::string(limit) + " KB, " + input.filename().string());
      ASSERT_TRUE(r.status == 1 || (r.status == 0 && input == large)) << r.status << " " << r.err;
      if (r.status == 0) continue;  // enough memory here after all
      ++failed;
      EXPECT_EQ(r.err.rfind("tessaline: " + input.string() + ": too large for the memory available", 0), 0u) << r.err;
      EXPECT_EQ(Slurp(out), "old output");
      EXPECT_EQ(Hidden(), std::set<std::string>{});
    }
  }
  EXPECT_GE(failed, 3);
}

// A settings file that cannot be used is named in a warning; the defaults apply and the file
// stays as it is.
TEST_F(Cli, AnUnusableSettingsFileIsNamedAndTheDefaultsApply) {
  const fs::path ini = dir_ / "Tessaline.ini";
  const std::string binary("[Colors]\nWords=255\n\0\x01\x7F\xFF", 22);
  struct Case {
    const char* name;
    void (*make)(const fs::path& ini, const std::string& binary);
    std::string problem;
  };
  const Case cases[] = {
      {"folder", [](const fs::path& f, const std::string&) { fs::create_directories(f / "sub"); }, "is a folder"},
      {"binary", [](const fs::path& f, const std::string& b) { Spill(f, b); }, "holds binary data, not settings"},
      {"link loop", [](const fs::path& f, const std::string&) {
         fs::create_symlink(f.filename(), f.parent_path() / "loop.ini");
         fs::create_symlink("loop.ini", f);
       }, "cannot be read: Too many levels of symbolic links"},
      {"unreadable", [](const fs::path& f, const std::string&) {
         Spill(f, "[Colors]\nWords=255\n");
         fs::permissions(f, fs::perms::none);
       }, "cannot be read: Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (std::string_view(c.name) == "unreadable" && ::geteuid() == 0) continue;  // root reads it anyway
    c.make(ini, binary);
    const Outcome r = Tessaline("-f font", "Dim a");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "<FONT COLOR=#0000FF>Dim</FONT>&nbsp;a<BR>\r\n");
    EXPECT_EQ(r.err, "tessaline: warning: the settings file '" + ini.string() + "' " + c.problem +
                         "; the defaults are used\n");
    if (std::string_view(c.name) == "binary") {
      EXPECT_EQ(Slurp(ini), binary);
    }
    if (std::string_view(c.name) == "folder") {
      EXPECT_TRUE(fs::is_directory(ini / "sub"));
    }
    if (!fs::is_symlink(ini)) fs::permissions(ini, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(ini);
    fs::remove(dir_ / "loop.ini");
  }
}

// SIGINT, SIGTERM or SIGHUP while a large output is written: the old file stays, the
// temporary file beside it goes, and the process ends by the signal.
TEST_F(Cli, ATerminationSignalRemovesTheTemporaryFile) {
  const fs::path input = File("large.bas", LargeModule(24));
  const fs::path out = dir_ / "out.html";
  const std::string environment[] = {"XDG_CONFIG_HOME=" + dir_.string(), "XDG_DATA_HOME=" + dir_.string()};
  std::vector<char*> envp;
  for (char** e = environ; *e != nullptr; ++e) {
    if (!std::string_view(*e).starts_with("XDG_")) envp.push_back(*e);
  }
  for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const std::string program = program_.string(), output = out.string(), source = input.string();
  std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>("-f"), const_cast<char*>("font"),
                             const_cast<char*>("--max-tokens"), const_cast<char*>("100000000"),
                             const_cast<char*>("-o"), const_cast<char*>(output.c_str()),
                             const_cast<char*>(source.c_str()), nullptr};
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    Spill(out, "old output");
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, dir_.c_str(), IN_CREATE), 0);
    // The child gets the signals' default handling, whatever this process was given.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&defaults, s);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawn(&pid, program.c_str(), &files, &attributes, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    // The temporary file appears as the first HTML is written: the signal comes then.
    bool sent = false;
    for (int waited = 0; !sent && waited < 60000; waited += 10) {
      pollfd ready{watch, POLLIN, 0};
      if (::poll(&ready, 1, 10) <= 0) continue;
      alignas(inotify_event) char events[4096];
      const ssize_t n = ::read(watch, events, sizeof events);
      for (ssize_t at = 0; at < n && !sent;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        if (event->len > 0 && std::string_view(event->name).starts_with(".out.html.")) {
          sent = ::kill(pid, signal) == 0;
        }
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    ::close(watch);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(sent) << "no temporary file was seen";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    EXPECT_EQ(Slurp(out), "old output");
    EXPECT_EQ(Hidden(), std::set<std::string>{});
  }
}

TEST_F(Cli, MaxTokensRaisesTheLimit) {
  std::string many;
  for (int i = 0; i < 30000; ++i) many += "a b ";
  const Outcome refused = Tessaline("-f css", many);
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("--max-tokens N"), std::string::npos) << refused.err;
  EXPECT_EQ(refused.err.find("MaxTokens"), std::string::npos) << refused.err;
  EXPECT_EQ(Tessaline("-f css --max-tokens 100000", many).status, 0);
}

// Re-indenting a file in place changes only its indentation: its line ends, LF, CR LF or CR,
// and its last line end, or the lack of one, stay.
TEST_F(Cli, IndentKeepsTheLineEnds) {
  const struct {
    const char* in;
    const char* out;
  } rows[] = {
      {"Sub A()\nx = 1\nEnd Sub\n", "Sub A()\n    x = 1\nEnd Sub\n"},
      {"Sub A()\nx = 1\nEnd Sub", "Sub A()\n    x = 1\nEnd Sub"},
      {"Sub A()\r\nx = 1\r\nEnd Sub\r\n", "Sub A()\r\n    x = 1\r\nEnd Sub\r\n"},
      {"Sub A()\rx = 1\rEnd Sub\r", "Sub A()\r    x = 1\rEnd Sub\r"},
      {"Sub A()\nx = 1\n\nEnd Sub\n\n", "Sub A()\n    x = 1\n    \nEnd Sub\n\n"},
      {"x = 1", "x = 1"},
      {"", ""},
  };
  for (const auto& r : rows) {
    const Outcome o = Tessaline("--indent vb", r.in);
    EXPECT_EQ(o.status, 0) << r.in;
    EXPECT_EQ(o.out, r.out) << r.in;
  }
  // In place through a second file, byte for byte the same when nothing needed indenting.
  const fs::path file = File("Module1.bas", "Sub A()\n    x = 1\nEnd Sub\n");
  const fs::path again = dir_ / "again.bas";
  EXPECT_EQ(Tessaline("--indent vb -o '" + again.string() + "' '" + file.string() + "'").status, 0);
  EXPECT_EQ(Slurp(again), Slurp(file));
}

TEST_F(Cli, RoughEdgesOfTheOutput) {
  // Every setting a template inserts is escaped for its place: the attribute, the CSS value.
  const std::string evil = "'Evil\"><script>'";
  EXPECT_TRUE(Tessaline("-f html --defaults --font " + evil, "x").out.starts_with(
      "<FONT Color=Black FACE=\"Evil&quot;&gt;&lt;script&gt;,FixedSys\" Size=2>\r\n"));
  const std::string snippet = Tessaline("-f brisel --defaults --font 'A;color:red\"'", "x").out;
  EXPECT_NE(snippet.find("font-family:A\\;color\\:red\\&quot;;font-size:12;"), std::string::npos)
      << snippet;
  EXPECT_EQ(Tessaline("-f brisel --defaults --font " + evil, "x").out.find("<script>"), std::string::npos);

  // -o - is standard output, and no file named "-" appears.
  const Outcome dash = Tessaline("-f css -o -", "Dim a", "cd '" + dir_.string() + "';");
  EXPECT_EQ(dash.status, 0) << dash.err;
  EXPECT_EQ(dash.out, "<span id=\"key\">Dim</span> a<br />\r\n");
  EXPECT_FALSE(fs::exists(dir_ / "-"));

  // An XHTML page on standard output carries its style sheet; a file without the sheet beside
  // it is written, with a warning.
  const Outcome page = Tessaline("-f xhtml --defaults", "Dim a");
  EXPECT_EQ(page.status, 0);
  EXPECT_NE(page.out.find("<style type=\"text/css\">/*<![CDATA[*/\r\n"), std::string::npos);
  EXPECT_NE(page.out.find("#key { color: #0000FF; }\r\n"), std::string::npos);
  EXPECT_EQ(page.out.find("<link rel="), std::string::npos);
  const fs::path doc = dir_ / "out" / "Demo.htm";
  fs::create_directories(doc.parent_path());
  const Outcome bare = Tessaline("-f xhtml --defaults -o '" + doc.string() + "'", "Dim a");
  EXPECT_EQ(bare.status, 0);
  EXPECT_NE(bare.err.find("warning: " + doc.string() + " links orvane.css"), std::string::npos) << bare.err;
  EXPECT_NE(bare.err.find("--with-stylesheet"), std::string::npos);
  EXPECT_NE(Slurp(doc).find("<link rel=\"stylesheet\" type=\"text/css\" href=\"orvane.css\" />"),
            std::string::npos);
  EXPECT_EQ(Tessaline("-f xhtml --defaults --with-stylesheet -o '" + doc.string() + "'", "Dim a").err, "");
  EXPECT_EQ(Tessaline("-f xhtml --defaults -o '" + doc.string() + "'", "Dim a").err, "");  // beside it now

  // An empty input is no error.
  const Outcome empty = Tessaline("-f css", "");
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.out, "");
}

}  // namespace
