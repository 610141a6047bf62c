// Java keywords, in their stored order and case.
#include "keyword_data.h"

namespace tessaline::keyword_data {

// Supplies the Java words for a case-sensitive set, so "Class" does not match "class". The
// literals "true", "false" and "null" are listed too and can't be told from keywords by a lookup.
const std::array<std::string_view, 53> kJavaKeywords = {
    "abstract", "assert", "boolean", "break", "byte", "case", "catch", "char", "class", "const",
    "continue", "default", "do", "double", "else", "enum", "extends", "false", "final", "finally",
    "float", "for", "goto", "if", "implements", "import", "instanceof", "int", "interface", "long",
    "native", "new", "null", "package", "private", "protected", "public", "return", "short",
    "static", "strictfp", "super", "switch", "syncronized", "this", "throw", "throws", "transient",
    "true", "try", "void", "volatile", "while",
};

}  // namespace tessaline::keyword_data
