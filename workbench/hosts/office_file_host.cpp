#include "hosts/office_file_host.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "code_database/cqtm.h"

namespace tessaline::workbench {

std::string OfficeFileHost::Name() {
  std::string extension = file_.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  constexpr std::array<std::string_view, 4> kDocuments{".doc", ".docm", ".dotm", ".dot"};
  const bool document = std::find(kDocuments.begin(), kDocuments.end(), extension) != kDocuments.end();
  return std::string(document ? code_database::kWordApplication : code_database::kExcelApplication);
}

}  // namespace tessaline::workbench
