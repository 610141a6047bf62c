// C# keywords, in their stored order and case.
#include "keyword_data.h"

namespace tessaline::keyword_data {

// Supplies the C# words, matched in exactly this lower case. Directive names such as "region"
// stand without "#", and "get", "set" and "yield" match wherever they occur, since a set sees no
// context. The include is needed: without the extern declaration this const array would be local
// to its file and fail to link.
const std::array<std::string_view, 90> kCSharpKeywords = {
    "abstract", "as", "base", "bool", "break", "byte", "case", "catch", "char", "checked", "class",
    "const", "continue", "decimal", "default", "define", "delegate", "do", "double", "elif",
    "else", "endif", "endregion", "enum", "error", "event", "explicit", "extern", "false",
    "finally", "fixed", "float", "for", "foreach", "get", "goto", "if", "implicit", "in", "int",
    "interface", "internal", "is", "line", "lock", "long", "namespace", "new", "null", "object",
    "operator", "out", "override", "params", "partial", "private", "protected", "public",
    "readonly", "ref", "region", "return", "sbyte", "sealed", "set", "short", "sizeof",
    "stackalloc", "static", "string", "struct", "switch", "this", "throw", "true", "try", "typeof",
    "uint", "ulong", "unchecked", "undef", "unsafe", "ushort", "using", "virtual", "void",
    "volatile", "warning", "while", "yield",
};

}  // namespace tessaline::keyword_data
