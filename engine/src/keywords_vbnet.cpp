// VB.Net keywords, in their stored order and case.
#include "keyword_data.h"

namespace tessaline::keyword_data {

// Supplies the VB.Net words in mixed case. StoredKeywords returns them in this spelling, while the
// set from KeywordsOf holds upper-case copies, so "AddHandler" is found there only as
// "ADDHANDLER". Two entries that differ only in case would share one slot in that set but still
// appear twice in the stored list. "ReadOnly" has eight letters and is settled by its head alone;
// "WriteOnly" has nine, so its head covers "WRITEONL" and the last letter is compared separately.
// The 197 words ask for 394 slots and get 512.
const std::array<std::string_view, 197> kVBNetKeywords = {
    "Access", "AddHandler", "AddressOf", "Alias", "And", "AndAlso", "Ansi", "Append", "As",
    "Assembly", "Assert", "Auto", "Binary", "Boolean", "ByRef", "Byte", "ByVal", "Call", "Case",
    "Catch", "CBool", "CByte", "CChar", "CCur", "CDate", "CDbl", "CDec", "Char", "CInt", "Class",
    "CLng", "Close", "CObj", "Const", "Continue", "CSByte", "CShort", "CSng", "CStr", "CType",
    "CUInt", "CULng", "Currency", "CUShort", "CVar", "Date", "Debug", "Decimal", "Declare",
    "Default", "DefBool", "DefByte", "DefCur", "DefDate", "DefDbl", "DefDec", "DefInt", "DefLng",
    "DefObj", "DefSng", "DefStr", "DefVar", "Delegate", "Dim", "DirectCast", "Do", "Double",
    "Each", "Else", "ElseIf", "Empty", "End", "Enum", "Eqv", "Erase", "Error", "Event", "Exit",
    "Explicit", "False", "Finally", "For", "Friend", "Function", "Get", "GetType", "GoSub", "GoTo",
    "Handles", "If", "Imp", "Implements", "Imports", "In", "Inherits", "Input", "Integer",
    "Interface", "Is", "LBound", "Len", "Let", "Lib", "Like", "Line", "Lock", "Long", "Loop", "Me",
    "Mod", "Module", "MustInherit", "MustOverride", "MyBase", "MyClass", "Namespace", "Narrowing",
    "New", "Next", "Not", "Nothing", "NotInheritable", "NotOverridable", "Null", "Object", "Off",
    "On", "Open", "Operator", "Option", "Optional", "Or", "OrElse", "Output", "Overloads",
    "Overridable", "Overrides", "ParamArray", "Partial", "Preserve", "Print", "Private",
    "Property", "Protected", "PSet", "Public", "Put", "RaiseEvent", "Random", "Read", "ReadOnly",
    "ReDim", "Region", "RemoveHandler", "Resume", "Return", "SByte", "Select", "Set", "Shadows",
    "Shared", "Short", "Single", "Static", "Step", "Stop", "Strict", "String", "Structure", "Sub",
    "SyncLock", "Tab", "Then", "Throw", "To", "True", "Try", "TryCast", "Type", "TypeOf", "UBound",
    "UInteger", "ULong", "Unicode", "Until", "Unlock", "UShort", "Using", "Wend", "When", "While",
    "Widening", "With", "WithEvents", "Write", "WriteOnly", "Xor",
};

}  // namespace tessaline::keyword_data
