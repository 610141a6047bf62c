#pragma once
// A short module and what each add-in format makes of it, worked out by hand from the rules:
// a keyword run, a string followed by a keyword, a comment line ending in "_" without a
// blank, umlauts and a tab at a line's start.

#include <string>

namespace tintpress::test {

// As the IDE hands a module over: lines joined by CR LF, no line end after the last.
inline const std::string kModule =
    "Option Explicit\r\n"
    "Sub Gr\xC3\xB6\xC3\x9F" "e()\r\n"
    "\tIf s = \"ja\" Then Exit Sub\r\n"
    "' Ende_\r\n"
    "End Sub";

inline const std::string kK = "<FONT COLOR=#0000FF>";
inline const std::string kC = "<FONT COLOR=#008000>";

// The FONT lines of the module after the marker cut, each without its "<BR>". The comment
// line stays open: it ends in "_".
inline const std::string kFontLines[] = {
    kK + "Option Explicit</FONT>",
    kK + "Sub</FONT>&nbsp;Gr&ouml;&szlig;e()",
    "&nbsp;&nbsp;&nbsp;&nbsp;" + kK + "If</FONT>&nbsp;s&nbsp;=&nbsp;\"ja\"&nbsp;" + kK + "Then Exit Sub</FONT>",
    kC + "'&nbsp;Ende_",
    kK + "End Sub</FONT>",
};

inline std::string Joined(const std::string (&lines)[5], const std::string& end) {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

inline const std::string kKey = "<span id=\"key\">";
inline const std::string kComment = "<span id=\"comment\">";

// The span lines of the module (the whole conversion, nothing cut), each without "<br />".
inline const std::string kCssLines[] = {
    kKey + "Option Explicit</span>",
    kKey + "Sub</span> Gr&ouml;&szlig;e()",
    "    " + kKey + "If</span> s = \"ja\" " + kKey + "Then Exit Sub</span>",
    kComment + "' Ende_",
    kKey + "End Sub</span>",
};

inline const std::string kLinkBase = "https://www.bing.com/results.aspx?mkt=de-DE&setlang&q=visual+basic+";

// A keyword's link, up to its closing tag.
inline std::string A(const std::string& keyword) {
  return "<a style=\"text-decoration:none; color:0000FF\" href=\"" + kLinkBase + keyword +
         "\" target=\"_blank\">" + keyword;
}

// The FONT lines with links in the space form.
inline const std::string kLinkedFontLines[] = {
    A("Option") + "</a> " + A("Explicit") + "</a>",
    A("Sub") + "</a>&nbsp;Gr&ouml;&szlig;e()",
    "&nbsp;&nbsp;&nbsp;&nbsp;" + A("If") + "</a>&nbsp;s&nbsp;=&nbsp;\"ja\"&nbsp;" + A("Then") + "</a> " +
        A("Exit") + "</a> " + A("Sub") + "</a>",
    kC + "'&nbsp;Ende_",
    A("End") + "</a> " + A("Sub") + "</a>",
};

// The FONT lines with links in the "&nbsp;" form: a keyword run that one tag colours has
// plain blanks inside, so only keywords standing alone in their tag get a link.
inline const std::string kNbspLinkedFontLines[] = {
    kK + "Option Explicit</FONT>",
    A("Sub") + "</a>&nbsp;Gr&ouml;&szlig;e()",
    "&nbsp;&nbsp;&nbsp;&nbsp;" + A("If") + "</a>&nbsp;s&nbsp;=&nbsp;\"ja\"&nbsp;" + kK + "Then Exit Sub</FONT>",
    kC + "'&nbsp;Ende_",
    kK + "End Sub</FONT>",
};

inline const std::string kS = "<span style=\"color:#0000FF\">";
inline const std::string kSc = "<span style=\"color:#008000\">";

// The all-forums lines, each without "<br />".
inline const std::string kInlineLines[] = {
    kS + "Option&nbsp;Explicit</span>",
    kS + "Sub</span>&nbsp;Gr&ouml;&szlig;e()",
    "&nbsp;&nbsp;&nbsp;&nbsp;" + kS + "If</span>&nbsp;s&nbsp;=&nbsp;\"ja\"&nbsp;" + kS + "Then&nbsp;Exit&nbsp;Sub</span>",
    kSc + "'&nbsp;Ende_",
    kS + "End&nbsp;Sub</span>",
};

inline const std::string kLinkedInlineLines[] = {
    A("Option") + "</a>&nbsp;" + A("Explicit") + "</a>",
    A("Sub") + "</a>&nbsp;Gr&ouml;&szlig;e()",
    "&nbsp;&nbsp;&nbsp;&nbsp;" + A("If") + "</a>&nbsp;s&nbsp;=&nbsp;\"ja\"&nbsp;" + A("Then") + "</a>&nbsp;" +
        A("Exit") + "</a>&nbsp;" + A("Sub") + "</a>",
    kSc + "'&nbsp;Ende_",
    A("End") + "</a>&nbsp;" + A("Sub") + "</a>",
};

inline const std::string kFooter =
    "Code eingef\xC3\xBCgt mit <b><a href=\"https://tessaline.example.org/\" target=\"_blank\">Tessaline 4.15</a></b>"
    "</td></tr></tbody></table>";

inline std::string PlainTable(const std::string& body) {
  return "<table style=\"border-collapse:collapse;\"><tbody><tr><td style=\"font-family:Courier New;font-size:12;\">" +
         body + "</td></tr><tr><td style=\"font-size:10;\">" + kFooter;
}

inline std::string BorderTable(const std::string& title, const std::string& body) {
  return "<table align=\"center\" border=\"1\" cellpadding=\"4\" cellspacing=\"1\" width=\"98%\"style=\""
         "border-collapse:collapse;font-family:Arial;font-size:12;\"><tbody><tr><td style=\"background-color:#EBEBEB;\">"
         "<b>" + title + "</b></td></tr><tr><td style=\"background-color:#FFFFFF;font-family:Courier New;font-size:12;\">" +
         body + "</td></tr><tr><td style=\"background-color:#EBEBEB;font-size:10;\">" + kFooter;
}

}  // namespace tintpress::test
