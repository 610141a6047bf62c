// C/C++ keywords, in their stored order and case.
#include "keyword_data.h"

namespace tessaline::keyword_data {

const std::array<std::string_view, 121> kCKeywords = {
    "__asm", "__cdecl", "__declspec", "__fastcall", "__inline", "__int64", "__pascal", "__stdcall",
    "_asm", "_cdecl", "_declspec", "_fastcall", "_inline", "_int64", "_pascal", "_stdcall",
    "alloc_text", "auto", "auto_inline", "bool", "break", "case", "catch", "char", "class",
    "code_seg", "comment", "compiler", "const", "const_cast", "continue", "data_seg", "default",
    "define", "defined", "delete", "disable", "dllexport", "dllimport", "do", "double",
    "dynamic_cast", "elif", "else", "endif", "enum", "error", "exestr", "extern", "false", "file",
    "float", "for", "friend", "function", "goto", "hdrstop", "if", "ifdef", "ifndef", "import",
    "include", "init_seg", "inline", "inline_depth", "inline_recursion", "int", "interface",
    "intrinsic", "lib", "line", "long", "message", "mutable", "namespace", "new", "off", "on",
    "once", "operator", "optimize", "override", "pack", "pointers_to_members", "pop", "pragma",
    "private", "protected", "public", "push", "register", "reinterpret_cast", "return",
    "setlocale", "short", "signed", "sizeof", "static", "static_cast", "struct", "switch",
    "template", "this", "throw", "true", "try", "typedef", "typeid", "typename", "undef", "union",
    "unsigned", "user", "using", "virtual", "void", "volatile", "vtordisp", "warning", "while",
    "wmain",
};

}  // namespace tessaline::keyword_data
