#pragma once
// What the add-in's code commands make of a module's code (or the selected lines): the FONT
// HTML with its documentation links, the span HTML, the two forum tables and the inline-style
// form for all forums. The settings are read at every command, so a change applies to the
// next one.

#include <string>
#include <string_view>

#include "core/code_converter.h"
#include "core/forum_table.h"
#include "core/keyword_links.h"
#include "core/quorlix_settings.h"
#include "tessaline/cbeautyfier.h"

namespace tintpress {

enum class CodeCommand { Html, Css, Brisel, Spotlight, AllForums };

// The code as a command takes it: re-indented by `indenter` first when "Beautyfy" is set (with
// "TabLen" blanks a level). The indenter's counters carry over from one call to the next.
std::string PrepareCode(const QuorlixSettings& settings, tessaline::CBeautyfier& indenter, std::string_view code);

class CodeCommands {
 public:
  // Both are the caller's and outlive this object.
  CodeCommands(const QuorlixSettings& settings, CodeConverter& converter, IdeKind ide);

  // PrepareCode with this object's indenter (in the Visual Basic mode).
  std::string PrepareCode(std::string_view code) { return tintpress::PrepareCode(settings_, indenter_, code); }

  // The command's text for the clipboard; `code` as PrepareCode gave it.
  std::string Run(CodeCommand command, std::string_view code);

  std::string FontHtml(std::string_view code);
  std::string CssHtml(std::string_view code);
  std::string BriselForum(std::string_view code);
  std::string SpotlightForum(std::string_view code);
  std::string AllForums(std::string_view code);

 private:
  std::string CutFontHtml(std::string_view code);
  std::string TableTitle() const;
  TableFrame Frame() const;
  LinkStyle Links() const;

  const QuorlixSettings& settings_;
  CodeConverter& converter_;
  IdeKind ide_;
  tessaline::CBeautyfier indenter_;
};

}  // namespace tintpress
