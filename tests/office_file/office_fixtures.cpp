/*
 * Builds the input files for the office file tests and reads back what other programs make of
 * them. Workbooks and conversions come from shell commands that go through one runner, which
 * throws on failure, so a test stops at the step that broke. Compound files are copied stream by
 * stream with libgsf, and a callback decides what becomes of each stream. Both helpers that start
 * the office use a profile inside the caller's folder and remove it afterwards.
 */
#include "office_fixtures.h"

#include <gsf/gsf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tessaline::test {
namespace fs = std::filesystem;
namespace {

// Inside single quotes the shell leaves all else alone, so only the quote itself needs care: it's
// becomes 'it'\''s'.
std::string Quoted(const fs::path& path) {
  std::string q = "'";
  for (char c : path.string()) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// A command stopped by `timeout` also ends with a non-zero status and so throws here.
void Run(const std::string& command) {
  if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

// Recurses into storages and hands each stream to `edit` under its full path: a child dir of VBA
// arrives as "VBA/dir".
void CopyStorage(GsfInfile* in, GsfOutfile* out, const std::string& prefix,
                 const StreamEdit& edit) {
  const int count = gsf_infile_num_children(in);
  for (int k = 0; k < count; ++k) {
    const std::string name = gsf_infile_name_by_index(in, k);
    GsfInput* child = gsf_infile_child_by_index(in, k);
    // The type alone does not settle it, as a stream may be a GsfInfile too; libgsf reports -1
    // children for what is not a storage.
    const bool storage = GSF_IS_INFILE(child) && gsf_infile_num_children(GSF_INFILE(child)) >= 0;
    if (storage) {
      GsfOutput* sub = gsf_outfile_new_child(out, name.c_str(), TRUE);
      CopyStorage(GSF_INFILE(child), GSF_OUTFILE(sub), prefix + name + "/", edit);
      // A child is closed before its parent, and the reference is dropped only after that.
      gsf_output_close(sub);
      g_object_unref(sub);
    } else {
      std::string bytes(static_cast<std::size_t>(gsf_input_size(child)), '\0');
      if (!bytes.empty())
        gsf_input_read(child, bytes.size(), reinterpret_cast<guint8*>(bytes.data()));
      // nullopt leaves the stream out of the copy, whereas an empty string still creates a stream
      // of zero bytes.
      if (const std::optional<std::string> kept = edit(prefix + name, std::move(bytes))) {
        GsfOutput* stream = gsf_outfile_new_child(out, name.c_str(), FALSE);
        gsf_output_write(stream, kept->size(), reinterpret_cast<const guint8*>(kept->data()));
        gsf_output_close(stream);
        g_object_unref(stream);
      }
    }
    g_object_unref(child);
  }
}

}  // namespace

fs::path ShippedVbaProject() { return "/usr/share/doc/python3-xlsxwriter/examples/vbaProject.bin"; }

fs::path TestFolder(std::string_view what) {
  // Process id and test name keep tests that run side by side apart. current_test_info() is null
  // outside a running test, so call this from SetUp or a test body.
  const fs::path folder = fs::temp_directory_path() /
                          ("tessaline-" + std::string(what) + "-" + std::to_string(::getpid()) +
                           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

void MakeWorkbook(const fs::path& workbook, const std::optional<fs::path>& vba_project) {
  // Debian's own interpreter, which has the package (another python3 may come first on PATH).
  std::string script =
      "import sys, xlsxwriter\n"
      "wb = xlsxwriter.Workbook(sys.argv[1])\n"
      "wb.add_worksheet().write(0, 0, 'Hallo')\n";
  // This line reads argv[2], so it must be added under the same condition that puts the project on
  // the command line below.
  if (vba_project) script += "wb.add_vba_project(sys.argv[2])\n";
  script += "wb.close()\n";
  const fs::path script_file = workbook.string() + ".py";
  WriteBytes(script_file, script);
  Run("/usr/bin/python3 " + Quoted(script_file) + " " + Quoted(workbook) +
      (vba_project ? " " + Quoted(*vba_project) : std::string()));
  fs::remove(script_file);
}

fs::path ConvertWithOffice(const fs::path& source, std::string_view format,
                           const fs::path& folder) {
  // A fresh profile keeps the run apart from the user's settings and from an office already open.
  const fs::path profile = folder / "office-profile";
  Run("timeout 180 soffice -env:UserInstallation=file://" + profile.string() +
      " --headless --invisible --norestore --nolockcheck --nologo --convert-to " +
      std::string(format) + " --outdir " + Quoted(folder) + " " + Quoted(source) +
      " >/dev/null 2>&1");
  fs::remove_all(profile);
  // The office names its output after the source, so Book.xlsm converted to xls is expected as
  // Book.xls in `folder`. The check below catches a run that ends with status 0 but writes
  // nothing.
  const fs::path written = folder / source.filename().replace_extension(format);
  if (!fs::exists(written)) throw std::runtime_error("the office wrote no " + written.string());
  return written;
}

std::map<std::string, std::string> ModulesAsTheOfficeReadsThem(const fs::path& file,
                                                               const fs::path& folder) {
  const fs::path out = folder / "office-modules";
  fs::create_directories(out);
  // The process id keeps the pipe names of concurrent test runs distinct.
  const std::string pipe = "tessaline-test-" + std::to_string(::getpid());
  Run("timeout 180 /usr/bin/python3 " + Quoted(TESSALINE_OFFICE_MODULES_SCRIPT) + " " +
      Quoted(file) + " " + Quoted(folder / "office-profile") + " " + pipe + " " + Quoted(out));
  fs::remove_all(folder / "office-profile");
  std::map<std::string, std::string> modules;
  for (const auto& entry : fs::directory_iterator(out)) {
    // stem() drops only the last extension, so a dot between library and module name stays in the
    // key.
    modules[entry.path().stem().string()] = ReadBytes(entry.path());
  }
  return modules;
}

void RewriteCompoundFile(const fs::path& from, const fs::path& to, const StreamEdit& edit,
                         const std::string& storage) {
  GError* error = nullptr;
  GsfInput* source = gsf_input_stdio_new(from.c_str(), &error);
  if (source == nullptr) throw std::runtime_error("cannot open " + from.string());
  GsfInfile* in = gsf_infile_msole_new(source, &error);
  GsfOutput* sink = gsf_output_stdio_new(to.c_str(), &error);
  if (in == nullptr || sink == nullptr) throw std::runtime_error("cannot copy " + from.string());
  GsfOutfile* out = gsf_outfile_msole_new(sink);
  if (storage.empty()) {
    CopyStorage(in, out, "", edit);
  } else {
    // The extra storage is not part of the paths `edit` sees, so the same callback works with and
    // without it.
    GsfOutput* below = gsf_outfile_new_child(out, storage.c_str(), TRUE);
    CopyStorage(in, GSF_OUTFILE(below), "", edit);
    gsf_output_close(below);
    g_object_unref(below);
  }
  gsf_output_close(GSF_OUTPUT(out));  // closes the sink too
  g_object_unref(out);
  g_object_unref(sink);
  g_object_unref(in);
  g_object_unref(source);
}

std::string UncompressedContainer(std::string bytes) {
  // Rounds up to whole chunks of 4096: 5 bytes become 4096, 4096 stay as they are, and 0 stay 0,
  // which leaves a container of the signature byte alone.
  bytes.resize((bytes.size() + 4095) / 4096 * 4096, '\0');
  std::string container = "\x01";
  for (std::size_t at = 0; at < bytes.size(); at += 4096) {
    container += "\xFF\x3F";  // 4098 bytes, signature 3, not compressed
    container.append(bytes, at, 4096);
  }
  return container;
}

// A file that cannot be opened gives an empty string, not an exception.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces whatever the file held before. The stream is a temporary, so the data is flushed and
// the file closed by the end of the statement, before a command reads it.
void WriteBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace tessaline::test
