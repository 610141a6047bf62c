#pragma once
// Real office files for the tests: a workbook made by python3-xlsxwriter from the VBA project
// its Debian package ships, the same project in an .xls written by a headless office, and
// copies whose streams are broken on purpose.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tessaline::test {

// The VBA project (a spreadsheet program's vbaProject.bin) shipped with python3-xlsxwriter:
// ThisWorkbook, Sheet1, Module1 (with `say_hello`), ThisWorkbook1, Sheet2.
std::filesystem::path ShippedVbaProject();

// A folder of its own for one test (pid and test name), removed again by the caller.
std::filesystem::path TestFolder(std::string_view what);

// Writes an .xlsm (or, without a project, an .xlsx) with python3-xlsxwriter.
void MakeWorkbook(const std::filesystem::path& workbook,
                  const std::optional<std::filesystem::path>& vba_project);

// Converts `source` with a headless office of its own profile into `format` (xls, ...) in
// `folder`; returns the file written.
std::filesystem::path ConvertWithOffice(const std::filesystem::path& source,
                                        std::string_view format,
                                        const std::filesystem::path& folder);

// The modules of `file` as a headless office imports its VBA project: library.module → code
// (the office's own lines included).
std::map<std::string, std::string> ModulesAsTheOfficeReadsThem(const std::filesystem::path& file,
                                                               const std::filesystem::path& folder);

// Copies the compound file `from` to `to`, stream by stream; `edit` gets each stream's path
// ("VBA/Module1") and bytes and returns what to write instead, or nothing to leave it out.
using StreamEdit =
    std::function<std::optional<std::string>(const std::string& path, std::string bytes)>;
// With `storage`, the copy holds everything below a storage of that name (a word processor's
// "Macros").
void RewriteCompoundFile(const std::filesystem::path& from, const std::filesystem::path& to,
                         const StreamEdit& edit, const std::string& storage = {});

// `bytes` as a compressed container of uncompressed chunks (the last one padded with NULs).
std::string UncompressedContainer(std::string bytes);

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tessaline::test
