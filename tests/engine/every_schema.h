#pragma once
// Every schema by its generator name and syntax number, with the highlight that the program
// calls for it: for tests that go through all of them at one size.

#include <optional>
#include <string_view>
#include <tuple>

#include "tessaline/csyntaxparser.h"

namespace tessaline {

using SchemaHighlight = void (CSyntaxparser::*)(RichTextDocument&, RichTextDocument&,
                                                std::optional<std::u32string_view>);

inline constexpr std::tuple<const char*, int, SchemaHighlight> kEverySchema[] = {
    {"vb", 1, &CSyntaxparser::SourceToVB},         {"vbnet", 2, &CSyntaxparser::SourceToVBNet},
    {"delphi", 3, &CSyntaxparser::SourceToDelphi}, {"c", 4, &CSyntaxparser::SourceToC},
    {"csharp", 5, &CSyntaxparser::SourceToCSharp}, {"perl", 6, &CSyntaxparser::SourceToPerl},
    {"tsql", 7, &CSyntaxparser::SourceToTSQL},     {"java", 8, &CSyntaxparser::SourceToJava},
    {"php", 9, &CSyntaxparser::SourceToPHP}};

}  // namespace tessaline
