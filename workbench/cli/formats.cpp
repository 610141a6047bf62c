/*
 * Holds the fixed table of output formats, which serves both the lookup of a -f name and the
 * --list output, in this order.
 */
#include "cli/formats.h"

namespace tessaline::cli {
namespace {

constexpr FormatInfo kFormats[] = {
    {Format::Rtf, "rtf", "the editor's RTF after the highlight command", true},
    {Format::Font, "font", "HTML with FONT tags", true},
    {Format::Css, "css", "HTML with span ids for a style sheet", true},
    {Format::Html, "html", "FONT fragment for a web page", true},
    {Format::Brisel, "brisel", "snippet for the Brisel forum", true},
    {Format::Spotlight, "spotlight", "snippet for the Spotlight forum", true},
    {Format::Doc, "doc", "HTML documentation file", true},
    {Format::Xhtml, "xhtml", "XHTML documentation file with style sheet", true},
};

}  // namespace

std::span<const FormatInfo> Formats() { return kFormats; }

// Names must match exactly, case included; an unknown one gives nullptr. The result points into
// the static table, so it stays valid for the whole run.
const FormatInfo* FormatByName(std::string_view name) {
  for (const FormatInfo& f : kFormats) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

}  // namespace tessaline::cli
