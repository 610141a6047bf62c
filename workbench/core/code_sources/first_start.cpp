/*
 * Seeds a user's data on first start in two independent steps, one for the provider list and one
 * for the local folder with its sample. Each step is guarded by an existence test, and a failure
 * in the first does not stop the second.
 */
#include "core/code_sources/first_start.h"

#include <fstream>
#include <system_error>

#include "core/code_sources/records.h"
#include "core/code_sources/servers_file.h"

namespace tessaline::workbench::code_sources {
namespace {

// Two snippets: a function with a description, and a script that may be run.
constexpr const char* kSampleItems = R"(<?xml version="1.0" encoding="UTF-8"?>
<ITEMS>
  <ITEM>
    <AUTHOR>Tessaline</AUTHOR>
    <CODE Language="VB" Executable="0"><![CDATA[Public Function Doppelt(ByVal n As Long) As Long
    ' Gibt das Doppelte von n zurück.
    Doppelt = 2 * n
End Function]]></CODE>
    <DESCRIPTION>Verdoppelt eine Zahl.</DESCRIPTION>
    <TYPE>Funktion</TYPE>
    <NAME>Doppelt</NAME>
  </ITEM>
  <ITEM>
    <AUTHOR>Tessaline</AUTHOR>
    <CODE Language="VBS" Executable="1"><![CDATA[Dim Gruss
Gruss = "Hallo Welt"
MsgBox Gruss]]></CODE>
    <DESCRIPTION>Zeigt einen Gruß an (als Skript ausführbar).</DESCRIPTION>
    <TYPE>Skript</TYPE>
    <NAME>Hallo Welt</NAME>
  </ITEM>
</ITEMS>
)";

}  // namespace

void InstallFirstStartFiles(const std::filesystem::path& servers_file,
                            const std::filesystem::path& local_folder) {
  std::error_code ec;
  if (!std::filesystem::exists(servers_file, ec)) {
    xmlProvider provider;
    provider.Name = "Tessaline Beispiele";
    provider.Favorite = "1";
    provider.Description = "Beispiele der Tessaline-Seite";
    provider.Path = "https://tessaline.example.org/sources.xml";
    try {
      SaveServersXml({provider}, servers_file);
    } catch (const CodeSourceError&) {
      // the browser then offers the local store only
    }
  }
  // The folder is the test, not the sample in it: a user who deletes Beispiele.xml but keeps the
  // folder does not get it back. ListLocalFiles creates its folder too, so run on the same folder
  // beforehand it would keep the sample from being written.
  if (!std::filesystem::exists(local_folder, ec)) {
    if (!std::filesystem::create_directories(local_folder, ec)) return;
    std::ofstream(local_folder / "Beispiele.xml", std::ios::binary) << kSampleItems;
  }
}

}  // namespace tessaline::workbench::code_sources
