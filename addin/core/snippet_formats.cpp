#include "core/snippet_formats.h"

#include <array>
#include <utility>

#include "core/replace_all.h"

namespace tintpress {
namespace {

struct Rewrite {
  std::string_view find;
  std::string_view put;
};

// Every occurrence of a rule's text replaced, left to right in one pass; at a position the
// first rule that matches applies. For the engine's HTML, whose only "<" open its own tags,
// this is the same as the rules one after the other.
template <std::size_t N>
std::string RewriteOnce(std::string_view text, const std::array<Rewrite, N>& rules) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t next = text.find('<', i);
    if (next == std::string_view::npos) break;
    out.append(text, i, next - i);
    i = next;
    bool matched = false;
    for (const Rewrite& rule : rules) {
      if (text.substr(i).starts_with(rule.find)) {
        out += rule.put;
        i += rule.find.size();
        matched = true;
        break;
      }
    }
    if (!matched) out += text[i++];
  }
  out.append(text.substr(std::min(i, text.size())));
  return out;
}

constexpr std::array<Rewrite, 1> kBriselRules = {{{"<BR>", ""}}};
constexpr std::array<Rewrite, 4> kSpotlightRules = {
    {{"<PRE>", ""}, {"</PRE>", ""}, {"<FONT&nbsp;", "<FONT "}, {"<BR>", ""}}};

std::string StyleOf(tessaline::Color color) {
  return " style=\"color:#" + tessaline::HexColor(color) + "\"";
}

}  // namespace

std::string CutAtMarker(std::string_view html, std::string_view marker) {
  if (const std::size_t at = html.find(marker); at != std::string_view::npos) {
    return std::string(html.substr(at + marker.size()));
  }
  const std::string_view bare = kMarker.substr(0, kMarker.size() - 1);
  if (const std::size_t at = html.find(bare); at != std::string_view::npos) {
    return std::string(html.substr(at + bare.size()));
  }
  return std::string(html);
}

std::string BriselCleanUp(std::string_view table) { return RewriteOnce(table, kBriselRules); }

std::string SpotlightCleanUp(std::string_view table) { return RewriteOnce(table, kSpotlightRules); }

std::string InlineStyles(std::string html, const InlineColors& colors) {
  ReplaceAll(html, " ", "&nbsp;");
  // A span that carries its colour inline (one the style sheet has no id for) keeps the blank
  // inside its tag.
  ReplaceAll(html, "<span&nbsp;style=", "<span style=");
  ReplaceAll(html, "<br&nbsp;/>", "");
  ReplaceAll(html, "\r\n", "<br />\r\n");
  ReplaceAll(html, "&nbsp;id=\"key\"", StyleOf(colors.key));
  ReplaceAll(html, "&nbsp;id=\"comment\"", StyleOf(colors.comment));
  ReplaceAll(html, "&nbsp;id=\"literal\"", StyleOf(colors.literal));
  return html;
}

std::string_view TrimTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace tintpress
