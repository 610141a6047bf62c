// Delphi keywords, in their stored order and case.
#include "keyword_data.h"

namespace tessaline::keyword_data {

// Supplies the Delphi words, kept in lower case because IsCaseInsensitive does not name this
// language; the set built from them matches only that spelling. The order is not strictly
// alphabetical ("cdecl" comes before "case"), so the list can't be binary searched; the hash set
// doesn't depend on order. Its 104 words ask for 208 slots and get 256.
const std::array<std::string_view, 104> kDelphiKeywords = {
    "absolute", "abstract", "and", "array", "as", "asm", "assembler", "automated", "begin",
    "cdecl", "case", "check_stack", "class", "const", "constructor", "contains", "default",
    "destructor", "div", "dispid", "dispinterface", "do", "downto", "dynamic", "else", "end",
    "except", "export", "exports", "external", "far", "file", "finally", "for", "forward",
    "function", "goto", "if", "implementation", "implements", "in", "index", "inherited",
    "initialization", "inline", "interface", "is", "label", "library", "message", "mod", "name",
    "near", "nil", "nodefault", "not", "object", "of", "on", "or", "out", "overload", "override",
    "packed", "package", "pascal", "private", "procedure", "program", "property", "protected",
    "public", "published", "raise", "read", "readonly", "record", "register", "reintroduce",
    "repeat", "requires", "resident", "resourcestring", "safecall", "set", "shl", "shr", "stored",
    "string", "then", "threadvar", "to", "try", "type", "unit", "until", "uses", "var", "virtual",
    "while", "with", "write", "writeonly", "xor",
};

}  // namespace tessaline::keyword_data
