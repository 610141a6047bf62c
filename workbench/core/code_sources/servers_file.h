#pragma once
// "servers.xml": its writer, saving it, where it lives, and the provider menu built from it.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/code_sources/records.h"

namespace tessaline::workbench::code_sources {

// The file as bytes, one line, ISO-8859-1:
// <?xml version="1.0" encoding="ISO-8859-1" ?><DATA> then per provider
// <ITEM><TITLE Visible="F"><![CDATA[Name]]></TITLE><DESCRIPTION><![CDATA[...]]></DESCRIPTION>
// <PATH><![CDATA[...]]></PATH></ITEM>, then </DATA>. Inside a CDATA section "]]>" is split
// across two sections, and a character that ISO-8859-1 lacks, a line feed (the file stays one
// line) or a carriage return (a parser would turn it into a line feed) is written as a
// character reference between two sections, so ReadProviders gives back exactly what was
// written. Control characters that
// XML cannot carry are left out.
std::string WriteServersXml(const std::vector<xmlProvider>& providers);

// Writes the file beside its final place and renames it over the old one; throws
// CodeSourceError when it cannot. The folder is created when missing.
void SaveServersXml(const std::vector<xmlProvider>& providers, const std::filesystem::path& file);

// Keeps a file that could not be read under a free name beside it ("servers.xml.bak", else
// "servers.xml.bak.1", ...), so that saving over it loses nothing; the file itself stays
// where it is until it is replaced. Returns the name it is kept under; throws
// CodeSourceError when it cannot be kept.
std::filesystem::path KeepAsBackup(const std::filesystem::path& file);

// The saved file in the user's data folder: $XDG_DATA_HOME/Tessaline/servers.xml.
std::filesystem::path UserServersFile();
// The file to read: the user's saved one when it exists, else the one installed with the
// program in `installed_data_folder`.
std::filesystem::path ServersFileToRead(const std::filesystem::path& installed_data_folder);

// The root address of the maker's web site that a known provider's address begins with.
std::string MakerRoot();

struct ProviderMenuEntry {
  std::string text;
  std::string address;  // empty for the local store and for unknown providers
  bool local = false;   // the fixed first entry, the local store
};

inline constexpr std::string_view kLocalServers = "Lokale Server";
inline constexpr std::string_view kUnknownProvider = "Unknown Provider";

// The provider menu: "Lokale Server" first, then each favourite (Favorite "1") in order. A
// favourite whose trimmed address in upper case does not begin with `root` (in upper case)
// shows as "Unknown Provider" with an empty address.
std::vector<ProviderMenuEntry> ProviderMenu(const std::vector<xmlProvider>& providers,
                                            std::string_view root);

}  // namespace tessaline::workbench::code_sources
