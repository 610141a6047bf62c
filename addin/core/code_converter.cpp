/*
 * Colours code on a fresh work surface and hands the result on as a document or as UTF-8 HTML.
 * Both HTML conversions colour first, then let the engine rewrite that same box, and read the text
 * out last.
 */
#include "core/code_converter.h"

#include "core/addin_engine.h"
#include "core/frm_tintpress.h"
#include "tessaline/text_encoding.h"

namespace tintpress {
namespace {

std::string Utf8Text(const tessaline::RichTextDocument& document) {
  return tessaline::EncodeUtf8(document.Text());
}

}  // namespace

CodeConverter::CodeConverter(const QuorlixSettings& settings) : engine_(MakeAddInEngine(settings)) {}

tessaline::RichTextDocument CodeConverter::ColouredCode(std::string_view code) {
  FrmTintpress form;
  const std::u32string text = tessaline::DecodeInputText(code);
  // The second box receives the text and the colours; the first is the engine's other box.
  engine_->SourceToVB(form.RichTextBox2, form.RichTextBox1, text);
  // The box is a member of a local, which a return would copy rather than move, so the move is
  // spelled out.
  return std::move(form.RichTextBox2);
}

std::string CodeConverter::CreateCodeHTML(std::string_view code) {
  tessaline::RichTextDocument box = ColouredCode(code);
  engine_->SourceToHTML(box);
  return Utf8Text(box);
}

std::string CodeConverter::CreateCodeCSS(std::string_view code) {
  tessaline::RichTextDocument box = ColouredCode(code);
  engine_->SourceToCSS(box);
  return Utf8Text(box);
}

}  // namespace tintpress
