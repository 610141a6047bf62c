// Visual Basic keywords, in their stored order and case.
#include "keyword_data.h"

namespace tessaline::keyword_data {

// Supplies the Visual Basic words as views of string literals, so no text is copied and the views
// stay valid for the whole run. The entries rise alphabetically with case ignored, not in byte
// order: "Case" stands before "CBool", though 'B' sorts below 'a', so a case-sensitive binary
// search would miss words. The size must change with the list: a 138th entry would not compile,
// while dropping one would leave an empty view at the end.
const std::array<std::string_view, 137> kVisualBasicKeywords = {
    "Access", "AddressOf", "Alias", "And", "Append", "As", "Assert", "Base", "Binary", "Boolean",
    "ByRef", "Byte", "ByVal", "Call", "Case", "CBool", "CByte", "CCur", "CDate", "CDbl", "CDec",
    "CInt", "CLng", "Close", "Compare", "Const", "CSng", "CStr", "Currency", "CVar", "Database",
    "Date", "Debug", "Declare", "DefBool", "DefByte", "DefCur", "DefDate", "DefDbl", "DefDec",
    "DefInt", "DefLng", "DefObj", "DefSng", "DefStr", "DefVar", "Dim", "Do", "Double", "Each",
    "Else", "ElseIf", "Empty", "End", "Enum", "Eqv", "Erase", "Error", "Event", "Exit", "Explicit",
    "False", "For", "Friend", "Function", "Get", "Global", "GoSub", "Goto", "If", "Imp",
    "Implements", "In", "Input", "Integer", "Is", "LBound", "Len", "Let", "Lib", "Like", "Line",
    "Lock", "Long", "Loop", "Mod", "Module", "Name", "New", "Next", "Not", "Nothing", "Null",
    "Object", "On", "Open", "Option", "Optional", "Or", "Output", "Preserve", "Print", "Private",
    "Property", "PSet", "Public", "Put", "RaiseEvent", "Random", "Read", "ReDim", "Resume",
    "Return", "Select", "Set", "Shared", "Single", "Static", "Step", "String", "Sub", "Tab",
    "Then", "To", "True", "Type", "TypeOf", "UBound", "Unlock", "Until", "Variant", "Wend",
    "While", "With", "WithEvents", "Write", "Xor",
};

}  // namespace tessaline::keyword_data
