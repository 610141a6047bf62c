/*
 * Turns module names into distinct file stems in one pass, remembering the lower-case form of
 * every stem handed out or reserved.
 */
#include "office_file/export_names.h"

#include <cctype>

namespace tessaline::workbench::office_file {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace

std::vector<std::string> ExportStems(const std::vector<std::string>& names,
                                     const std::set<std::string>& reserved_lower_case) {
  std::set<std::string> taken = reserved_lower_case;
  std::vector<std::string> stems;
  for (const std::string& name : names) {
    std::string stem;
    for (char c : name) {
      const auto byte = static_cast<unsigned char>(c);
      stem += byte >= 0x80 || std::isalnum(byte) || c == '_' ? c : '_';
    }
    if (stem.empty()) stem = "Modul";
    std::string unique = stem;
    // The number goes on the original stem, not on the last attempt: "Tab", "tab", "TAB" give
    // "Tab", "tab_2", "TAB_3", as the third name finds both "tab" and "tab_2" taken.
    for (int k = 2; taken.contains(Lower(unique)); ++k) unique = stem + "_" + std::to_string(k);
    taken.insert(Lower(unique));
    stems.push_back(std::move(unique));
  }
  return stems;
}

}  // namespace tessaline::workbench::office_file
