// Perl keywords, in their stored order and case.
#include "keyword_data.h"

namespace tessaline::keyword_data {

// Supplies the Perl words in upper case already, so the upper-casing done for this language leaves
// them unchanged; a lookup for "foreach" has to ask for "FOREACH".
const std::array<std::string_view, 45> kPerlKeywords = {
    "AND", "CHOMP", "CHOP", "CLOSE", "CLOSEDIR", "CMP", "CONTINUE", "DO", "ELSE", "ELSIF", "EQ",
    "EXIT", "FOR", "FOREACH", "GE", "GOTO", "GT", "HEX", "IF", "IG", "ISG", "LAST", "LE", "LT",
    "MY", "NE", "NEXT", "NOT", "OPEN", "OPENDIR", "OR", "PACK", "PACKAGE", "PRINT", "READDIR",
    "REQUIRE", "RETURN", "SPLIT", "SUB", "SWITCH", "UNLESS", "UNTIL", "USE", "WHILE", "XOR",
};

}  // namespace tessaline::keyword_data
