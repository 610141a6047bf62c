// PHP keywords, in their stored order and case.
#include "keyword_data.h"

namespace tessaline::keyword_data {

// Supplies the PHP words for a case-sensitive set. "include" and "include_once" are separate
// entries, as are "require" and "require_once": a lookup compares lengths as well as bytes, so a
// prefix never matches the longer word.
const std::array<std::string_view, 56> kPHPKeywords = {
    "abstract", "and", "array", "as", "bool", "break", "case", "catch", "class", "clone", "const",
    "continue", "declare", "default", "die", "do", "echo", "else", "elseif", "empty", "endif",
    "eval", "exit", "extends", "final", "for", "foreach", "function", "global", "if", "implements",
    "include_once", "include", "instanceof", "int", "interface", "isset", "new", "object", "or",
    "print", "private", "protected", "public", "require_once", "require", "return", "static",
    "string", "switch", "throw", "try", "unset", "var", "while", "xor",
};

}  // namespace tessaline::keyword_data
