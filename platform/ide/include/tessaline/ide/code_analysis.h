#pragma once
// What the environment works out from the lines of a code window: its members and the extent
// of its declarations section. Every backend whose modules hold Visual Basic code uses this,
// so that members and declaration lines mean the same whichever environment serves them.

#include <string>
#include <string_view>
#include <vector>

#include "tessaline/ide/member.h"

namespace tessaline::ide {

// The lines of a text: CR LF, LF and a lone CR each end a line; a line end at the very end
// starts no further line (so "a\r\n" is one line and "" none).
std::vector<std::string> SplitLines(std::string_view text);

// The members in the order of the code: Sub and Function are methods, Property Get/Let/Set a
// property (one member per name, at its first procedure), module-level Dim/Private/Public/
// Global variables (each of a list), Event and Const (each of a list). A procedure's location
// is its header line; a declaration continued with " _" is located at its first line. Lines
// inside procedures, Type and Enum blocks, Declare, Option, Implements and comments give no
// member.
std::vector<Member> ParseMembers(const std::vector<std::string>& lines);

// The last line of the last statement before the first procedure header (0 when there is
// none): comments and blank lines right above the first procedure belong to it.
int CountDeclarationLines(const std::vector<std::string>& lines);

}  // namespace tessaline::ide
