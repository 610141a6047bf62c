/*
 * Turns code into one of five HTML snippets. The converter colours the code, text helpers cut,
 * wrap or restyle its output, and in four of the forms documentation links go in last when the
 * setting asks for them. Run just picks the form. The converter is shared with the caller, while
 * the indenter belongs to the object and keeps its state between commands.
 */
#include "core/code_commands.h"

#include "core/forum_table.h"
#include "core/snippet_formats.h"
#include "tessaline/text_encoding.h"

namespace tintpress {

CodeCommands::CodeCommands(const QuorlixSettings& settings, CodeConverter& converter, IdeKind ide)
    : settings_(settings), converter_(converter), ide_(ide), indenter_(tessaline::EngineVariant::AddIn) {
  indenter_.SetIndentMode(1);
}

std::string PrepareCode(const QuorlixSettings& settings, tessaline::CBeautyfier& indenter, std::string_view code) {
  if (!settings.Bool(settings::kBeautyfy)) return std::string(code);
  indenter.SetIndentWidth(static_cast<int>(settings.Integer(settings::kTabLen)));
  // The indenter works on decoded text, so the code comes back as UTF-8 whatever encoding it
  // arrived in.
  return tessaline::EncodeUtf8(indenter.Beautyfy(tessaline::DecodeInputText(code)));
}

std::string CodeCommands::Run(CodeCommand command, std::string_view code) {
  switch (command) {
    case CodeCommand::Html: return FontHtml(code);
    case CodeCommand::Css: return CssHtml(code);
    case CodeCommand::Brisel: return BriselForum(code);
    case CodeCommand::Spotlight: return SpotlightForum(code);
    case CodeCommand::AllForums: return AllForums(code);
  }
  // Reached by a value outside the enumeration; the result is then empty.
  return {};
}

std::string CodeCommands::CutFontHtml(std::string_view code) {
  // The marker goes in front of the code, so the tags the engine opens with come out before it and
  // fall away at the cut. Trailing blanks go before the conversion, while they are not yet wrapped
  // in tags.
  const std::string text = std::string(kMarker) + std::string(TrimTrailingBlanks(code));
  return CutAtMarker(converter_.CreateCodeHTML(text), kFontMarker);
}

std::string CodeCommands::FontHtml(std::string_view code) {
  std::string html = CutFontHtml(code);
  if (settings_.Bool(settings::kMSDNLink)) html = AddFontLinks(std::move(html), ide_, LinkBlank::Space, Links());
  return html;
}

std::string CodeCommands::CssHtml(std::string_view code) {
  if (ide_ == IdeKind::VB6) return converter_.CreateCodeCSS(code);
  // The VBA editor's form cuts the engine's opening tags off with the marker; span HTML keeps
  // plain blanks.
  const std::string text = std::string(kMarker) + std::string(TrimTrailingBlanks(code));
  return CutAtMarker(converter_.CreateCodeCSS(text), kMarker);
}

std::string CodeCommands::BriselForum(std::string_view code) {
  // Starts from CutFontHtml and not FontHtml, so the table and the clean-up see no links and the
  // links are added once, at the end.
  std::string html = BriselCleanUp(ForumTable(CutFontHtml(code) + "\r\n", TableTitle(), Frame()));
  if (settings_.Bool(settings::kMSDNLink)) html = AddFontLinks(std::move(html), ide_, LinkBlank::Space, Links());
  return html;
}

std::string CodeCommands::SpotlightForum(std::string_view code) {
  std::string html = SpotlightCleanUp(ForumTable(CutFontHtml(code) + "\r\n", TableTitle(), Frame()));
  // This form passes Nbsp where the FONT and Brisel forms pass Space.
  if (settings_.Bool(settings::kMSDNLink)) html = AddFontLinks(std::move(html), ide_, LinkBlank::Nbsp, Links());
  return html;
}

std::string CodeCommands::AllForums(std::string_view code) {
  const InlineColors colors{settings_.ColorValue(settings::kWords), settings_.ColorValue(settings::kCommentColor),
                            settings_.ColorValue(settings::kStrings)};
  // Built from the span HTML without a marker, with the colours written into the tags. Trailing
  // blanks are therefore trimmed after the conversion here.
  const std::string inline_html = InlineStyles(converter_.CreateCodeCSS(code), colors);
  std::string html = ForumTable(std::string(TrimTrailingBlanks(inline_html)) + "\r\n", TableTitle(), Frame());
  if (settings_.Bool(settings::kMSDNLink)) html = AddInlineStyleLinks(std::move(html), ide_, Links());
  return html;
}

std::string CodeCommands::TableTitle() const { return ide_ == IdeKind::VB6 ? "VB-Code:" : "VBA-Code:"; }

TableFrame CodeCommands::Frame() const {
  return settings_.Bool(settings::kBorder) ? TableFrame::Border : TableFrame::Plain;
}

LinkStyle CodeCommands::Links() const {
  // Links take the keyword colour.
  return LinkStyle{settings_.ColorValue(settings::kWords), settings_.String(settings::kLinkBase)};
}

}  // namespace tintpress
