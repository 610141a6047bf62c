#pragma once
// The HTML of a whole project: a page per module (the workbench's coloured HTML, with an
// anchor "L<n>" at each line where a procedure starts) and an index page that lists the
// modules with their procedures, each linked to its line.

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tessaline::workbench::office_file {

enum class PageFormat { Font, Css, Doc, Xhtml };

// The page of a module from the converter's output for its code: the documents as they are,
// the two fragments in a page of their own (UTF-8, the CSS one linking orvane.css); code line
// n (1-based) of each of `anchored_lines` gets the anchor "L<n>" in front.
std::string ModulePage(std::string_view converted, PageFormat format, std::string_view title,
                       const std::set<int>& anchored_lines);

struct IndexProcedure {
  std::string name;  // UTF-8
  std::string kind;  // "Sub", "Function", "Property Get" …
  int line;
};

struct IndexModule {
  std::string name;     // UTF-8
  std::string kind;     // shown as it is ("Modul", "Klassenmodul" …)
  std::string page;     // its file name, "" when it has none
  std::string problem;  // why it has none
  std::vector<IndexProcedure> procedures;
};

// index.html (UTF-8): the project's name and file, then each module linked to its page with
// its procedures linked to their lines.
std::string IndexPage(std::string_view project, std::string_view file,
                      const std::vector<IndexModule>& modules);

}  // namespace tessaline::workbench::office_file
