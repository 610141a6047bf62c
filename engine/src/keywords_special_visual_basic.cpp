// The Visual Basic words that have context rules of their own, upper-case.
#include "keyword_data.h"

namespace tessaline::keyword_data {

const std::array<std::string_view, 9> kSpecialVisualBasicWords = {
    "AS", "DATE", "INPUT", "LEN", "LINE", "NAME", "OPEN", "PRINT", "STRING"};

}  // namespace tessaline::keyword_data
