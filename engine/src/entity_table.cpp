/*
 * Holds an ordered list of text replacements and a switch that spells the reference for one
 * character. The umlauts, the sharp s and the two signs are spelled in both, so a changed entity
 * name has to be changed twice.
 */
#include "entity_table.h"

namespace tessaline {

const std::array<std::pair<std::string_view, std::string_view>, 13> kEntityTable = {{
    {"&", "&amp;"},
    {"\\'c4", "&Auml;"},
    {"\\'d6", "&Ouml;"},
    {"\\'dc", "&Uuml;"},
    {"\\'e4", "&auml;"},
    {"\\'f6", "&ouml;"},
    {"\\'fc", "&uuml;"},
    {"\\'df", "&szlig;"},
    {"\xA9", "&copy;"},
    {"~", "&#126;"},
    {"\xAE", "&reg;"},
    {"<", "&lt;"},
    {">", "&gt;"},
}};

std::string CharacterReferenceBody(char32_t c) {
  switch (c) {
    case 0xC4: return "Auml;";
    case 0xD6: return "Ouml;";
    case 0xDC: return "Uuml;";
    case 0xE4: return "auml;";
    case 0xF6: return "ouml;";
    case 0xFC: return "uuml;";
    case 0xDF: return "szlig;";
    case 0xA9: return "copy;";
    case 0xAE: return "reg;";
    default: {
      // The number is decimal: U+20AC gives "#8364;".
      std::string body = "#";
      body += std::to_string(static_cast<unsigned long>(c));
      body += ';';
      return body;
    }
  }
}

}  // namespace tessaline
