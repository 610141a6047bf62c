#include "hosts/code_host.h"

#include "tessaline/ide/component_names.h"

namespace tessaline::workbench {

std::optional<std::string> FindModule(CodeHost& host, std::string_view name) {
  const int count = host.GetComponents();
  for (int i = 1; i <= count; ++i) {
    std::string candidate = host.GetComponentName(i);
    if (ide::SameName(candidate, name)) return candidate;
  }
  return std::nullopt;
}

}  // namespace tessaline::workbench
