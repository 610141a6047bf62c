#pragma once
// The procedure scan of the workbench's IDE access: three passes over a code module (functions,
// then subs, then properties), each finding headers by their leading words and reading on to
// the pass's closing line.

#include <vector>

#include "ide_access/cvba_procedure.h"
#include "tessaline/ide/code_module.h"

namespace tessaline::workbench {

// The procedures in the order found: all functions in line order, then all subs, then all
// properties. A line counts as a header when, without its leading blanks, it begins with one of
// the pass's prefixes (compared case-sensitively), so "Subtotal = f(1)" is a sub's header and
// "Public Static Function" is none. Throws the module's IdeError when a header has no closing
// line below it (the scan reads past the last line), and IdeError kInvalidCallOrArgument when
// a header has no "(" after its keyword (the title would have a negative length).
std::vector<CVBAProcedure> ScanProcedures(const ide::CodeModule& module);

}  // namespace tessaline::workbench
