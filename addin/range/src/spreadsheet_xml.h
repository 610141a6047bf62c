#pragma once
// The range as a worksheet element of the spreadsheet XML format.

#include <string>

#include "tessaline/range/range.h"

namespace tessaline::range {

void AppendWorksheetXml(std::string& out, const Range& range);

}  // namespace tessaline::range
