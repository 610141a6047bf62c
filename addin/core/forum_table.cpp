/*
 * Builds the HTML table around a snippet by joining strings: an opening that depends on the frame,
 * the body, and a footer that both frames share.
 */
#include "core/forum_table.h"

#ifndef TINTPRESS_VERSION
#error "TINTPRESS_VERSION (major.minor) comes from the build"
#endif

namespace tintpress {

std::string_view VersionText() { return "Tessaline " TINTPRESS_VERSION; }

// Title and body go in as they stand, so both must already be HTML. The plain frame ignores the
// title.
std::string ForumTable(std::string_view body, std::string_view title, TableFrame frame) {
  // Each branch below opens the last row and cell itself; the footer supplies only their content
  // and the closing tags, so the two must stay in step.
  std::string footer = "Code eingef\xC3\xBCgt mit <b><a href=\"";
  footer += kMakerSite;
  footer += "\" target=\"_blank\">";
  footer += VersionText();
  footer += "</a></b></td></tr></tbody></table>";

  std::string table;
  if (frame == TableFrame::Border) {
    // No blank between the width's closing quote and "style=".
    table = "<table align=\"center\" border=\"1\" cellpadding=\"4\" cellspacing=\"1\" width=\"98%\""
            "style=\"border-collapse:collapse;font-family:Arial;font-size:12;\"><tbody>"
            "<tr><td style=\"background-color:#EBEBEB;\"><b>";
    table += title;
    table += "</b></td></tr><tr><td style=\"background-color:#FFFFFF;font-family:Courier New;font-size:12;\">";
    table += body;
    table += "</td></tr><tr><td style=\"background-color:#EBEBEB;font-size:10;\">";
  } else {
    table = "<table style=\"border-collapse:collapse;\"><tbody>"
            "<tr><td style=\"font-family:Courier New;font-size:12;\">";
    table += body;
    table += "</td></tr><tr><td style=\"font-size:10;\">";
  }
  table += footer;
  return table;
}

}  // namespace tintpress
