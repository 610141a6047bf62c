#pragma once
// A module's source as stored (its `Attribute` lines included) and as the VBA editor shows
// it.

#include <string>
#include <string_view>

namespace tessaline::ide::ovba {

// `text` with every line end (CR LF, a lone CR or a lone LF) written CR LF.
std::string WithCrLf(std::string_view text);

// Whether `line` is an attribute line (`Attribute VB_Name = "Module1"`, or one inside a
// procedure such as `Attribute Value.VB_UserMemId = 0`), which the editor does not show.
bool IsAttributeLine(std::string_view line);

// The code as the editor shows it: the stored source without its attribute lines, the lines
// joined by CR LF, no line end after the last line.
std::string CodeAsShown(std::string_view source);

}  // namespace tessaline::ide::ovba
