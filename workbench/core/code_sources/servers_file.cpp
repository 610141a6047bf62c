/*
 * Turns provider records into the bytes of an ISO-8859-1 XML file, puts them on disk and builds
 * the provider menu from the same records. WriteServersXml decodes the UTF-8 fields one code point
 * at a time and escapes them for their place, element text or attribute; SaveServersXml has that
 * whole text ready before it touches the disk. KeepAsBackup belongs before a save that would
 * replace an unreadable file. No state is kept between calls, and a failure to save or keep a file
 * comes out as CodeSourceError.
 */
#include "core/code_sources/servers_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "core/document_exports.h"
#include "core/workbench_settings.h"
#include "tessaline/platform/atomic_file.h"
#include "tessaline/platform/settings_store.h"

namespace tessaline::workbench::code_sources {
namespace {

// The next code point of UTF-8 `text` at `i`, advancing `i`; a broken sequence gives U+FFFD
// and skips one byte.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  // Needs i < text.size(), because the lead byte is read without a check. Example: C3 A4 has a
  // two-byte lead, cp starts as 3, and (3 << 6) | 0x24 gives 0xE4.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  char32_t cp = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    cp = lead & 0x1Fu;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    cp = lead & 0x0Fu;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    cp = lead & 0x07u;
  } else {
    ++i;
    return 0xFFFD;
  }
  if (i + length > text.size()) {
    ++i;
    return 0xFFFD;
  }
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3Fu);
  }
  // Indexed by length: the smallest value that needs so many bytes, so anything below it is an
  // overlong form. C0 80 decodes to 0, under 0x80, and gives U+FFFD; the 80 is then looked at by
  // itself.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += length;
  return cp;
}

// Characters that XML 1.0 cannot carry at all, not even as a reference.
bool Unwritable(char32_t cp) {
  return (cp < 0x20 && cp != '\t' && cp != '\n' && cp != '\r') || cp == 0xFFFE || cp == 0xFFFF;
}

std::string Reference(char32_t cp) { return "&#" + std::to_string(static_cast<unsigned long>(cp)) + ";"; }

void AppendCData(std::string& out, std::string_view value) {
  out += "<![CDATA[";
  std::size_t section = out.size();  // where the open section's content starts
  std::size_t i = 0;
  while (i < value.size()) {
    const char32_t cp = NextCodePoint(value, i);
    if (Unwritable(cp)) continue;
    // A reference is not recognised inside a CDATA section, so it goes between two sections.
    // Values up to 0xFF are their own ISO-8859-1 byte: U+00E4 goes out as the byte E4, while
    // U+20AC becomes reference 8364.
    if (cp > 0xFF || cp == '\r' || cp == '\n') {
      out += "]]>" + Reference(cp) + "<![CDATA[";
      section = out.size();
    } else if (cp == '>' && out.size() >= section + 2 && out.ends_with("]]")) {
      // "]]>" would end the section: the ">" opens the next one. Checked on what is written,
      // since a left-out character can bring "]]" and ">" together.
      out += "]]><![CDATA[>";
      // The new section's content begins with the ">" just written. For a]]>b the first section
      // holds a]] and the second >b, which a reader joins again.
      section = out.size() - 1;
    } else {
      out += static_cast<char>(static_cast<unsigned char>(cp));
    }
  }
  out += "]]>";
}

void AppendAttribute(std::string& out, std::string_view value) {
  std::size_t i = 0;
  while (i < value.size()) {
    const char32_t cp = NextCodePoint(value, i);
    if (Unwritable(cp)) continue;
    // Tab, line feed and carriage return fall under cp < 0x20 too: bare in an attribute, a parser
    // would turn them into spaces, while references survive.
    if (cp > 0xFF || cp == '&' || cp == '<' || cp == '>' || cp == '"' || cp < 0x20) {
      out += Reference(cp);
    } else {
      out += static_cast<char>(static_cast<unsigned char>(cp));
    }
  }
}

std::string Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

std::string UpperAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return text;
}

[[noreturn]] void SaveFailed(const std::filesystem::path& file, const std::string& why) {
  throw CodeSourceError("\"" + file.string() + "\" kann nicht gespeichert werden: " + why);
}

}  // namespace

std::string WriteServersXml(const std::vector<xmlProvider>& providers) {
  std::string out = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><DATA>";
  for (const xmlProvider& provider : providers) {
    out += "<ITEM><TITLE Visible=\"";
    AppendAttribute(out, provider.Favorite);
    out += "\">";
    AppendCData(out, provider.Name);
    out += "</TITLE><DESCRIPTION>";
    AppendCData(out, provider.Description);
    out += "</DESCRIPTION><PATH>";
    AppendCData(out, provider.Path);
    out += "</PATH></ITEM>";
  }
  out += "</DATA>";
  return out;
}

void SaveServersXml(const std::vector<xmlProvider>& providers, const std::filesystem::path& file) {
  const std::string bytes = WriteServersXml(providers);
  std::error_code ec;
  // A bare file name has an empty parent path, which create_directories cannot make.
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  std::filesystem::create_directories(folder, ec);
  if (ec) SaveFailed(file, ec.message());

  std::string error;
  if (!platform::WriteFileAtomically(file, bytes, error)) SaveFailed(file, error);
}

std::filesystem::path KeepAsBackup(const std::filesystem::path& file) {
  for (int n = 0; n < 1000; ++n) {
    // Tries .bak, .bak.1 and so on up to .bak.999. Both link and copy_file with copy_options::none
    // refuse an existing target, so an earlier backup is not overwritten.
    const std::filesystem::path backup = file.string() + ".bak" + (n == 0 ? "" : "." + std::to_string(n));
    // A second name for the same file (nothing is read, so a file that cannot be read is kept
    // as well); where links are not possible, a copy.
    if (::link(file.c_str(), backup.c_str()) == 0) return backup;
    // errno must be tested before another call can change it; a taken name leads to the next
    // number, other reasons to the copy.
    if (errno == EEXIST) continue;
    std::error_code ec;
    if (std::filesystem::copy_file(file, backup, std::filesystem::copy_options::none, ec)) return backup;
    if (ec == std::errc::file_exists) continue;
    throw CodeSourceError("\"" + file.string() + "\" kann nicht aufbewahrt werden: " + ec.message());
  }
  throw CodeSourceError("\"" + file.string() + "\" kann nicht aufbewahrt werden: " + std::strerror(EEXIST));
}

std::filesystem::path UserServersFile() {
  return platform::UserDataFolder() / std::string(kApplicationName) / "servers.xml";
}

std::filesystem::path ServersFileToRead(const std::filesystem::path& installed_data_folder) {
  std::error_code ec;
  const std::filesystem::path saved = UserServersFile();
  if (std::filesystem::is_regular_file(saved, ec)) return saved;
  return installed_data_folder / "servers.xml";
}

std::string MakerRoot() {
  std::string root;
  for (const char32_t c : kMakerLink) root += static_cast<char>(c);  // plain ASCII
  return root;
}

// Providers that are not favourites leave no gap, so a menu index is not an index into providers:
// with Favorite 1, 0, 1 the menu has three entries, and the last comes from the third provider.
std::vector<ProviderMenuEntry> ProviderMenu(const std::vector<xmlProvider>& providers,
                                            std::string_view root) {
  std::vector<ProviderMenuEntry> menu;
  menu.push_back({std::string(kLocalServers), {}, true});
  const std::string upper_root = UpperAscii(std::string(root));
  for (const xmlProvider& provider : providers) {
    if (Trim(provider.Favorite) != "1") continue;
    const std::string address = Trim(provider.Path);
    // rfind with position 0 can match only at the start, which makes it a prefix test; an empty
    // root matches every address.
    if (UpperAscii(address).rfind(upper_root, 0) == 0) {
      menu.push_back({Trim(provider.Name), address, false});
    } else {
      menu.push_back({std::string(kUnknownProvider), {}, false});
    }
  }
  return menu;
}

}  // namespace tessaline::workbench::code_sources
