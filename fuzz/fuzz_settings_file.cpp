// Any bytes as the user's settings file: the check and Qt's INI reader never crash or hang, a
// file with a problem reads as the defaults and is never written, and every typed value read
// from a usable file stays in its range. Reading never changes the file.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "core/workbench_settings.h"
#include "tessaline/platform/ini_settings.h"

namespace platform = tessaline::platform;
namespace workbench = tessaline::workbench;
namespace key = tessaline::workbench::settings;

namespace {

std::filesystem::path folder;

constexpr const workbench::SettingKey* kKeys[] = {
    &key::kTabLen, &key::kLinked,   &key::kFont,     &key::kSize,    &key::kStyle,       &key::kTexthigh,
    &key::kSQLhigh, &key::kBeautyfier, &key::kSchema, &key::kDBState, &key::kWarning,    &key::kScriptCommand,
    &key::kProviderSite, &key::kWords, &key::kComments, &key::kStrings, &key::kSQL,     &key::kNormal,
    &key::kAusgabe, &key::kAutor,   &key::kFirma,    &key::kTitel,   &key::kShowFile,    &key::kBorder,
    &key::kMaxFileSize};

std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char name[] = "/tmp/tessaline-fuzz-settings-XXXXXX";
  if (::mkdtemp(name) == nullptr) std::abort();
  folder = name;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::filesystem::path file = platform::IniSettingsFile("Tessaline", folder);
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    if (!out) return 0;  // the case could not be set up (a full disk): nothing to check
  }
  const std::string problem = platform::SettingsFileProblem(file);
  const auto store = platform::OpenIniSettings("Tessaline", folder);
  if (problem.empty() != store->Problem().empty()) std::abort();
  const workbench::WorkbenchSettings settings(*store);
  for (const workbench::SettingKey* k : kKeys) {
    const std::optional<std::string> value = store->Read(k->section, k->key);
    if (!problem.empty() && value) std::abort();  // a damaged file reads as empty
    if (!problem.empty() && settings.String(*k) != k->default_value) std::abort();
    (void)settings.Bool(*k);
    (void)settings.Integer(*k);
  }
  for (const auto* colour : {&key::kWords, &key::kComments, &key::kStrings, &key::kSQL, &key::kNormal}) {
    if (settings.ColorValue(*colour) > 0xFFFFFF) std::abort();
  }
  if (settings.MaxFileBytes() < (std::uintmax_t{1} << 20)) std::abort();
  if (!problem.empty()) {
    // Never written: the write is refused and the file keeps every byte.
    try {
      store->Write("Settings", "TabLen", "4");
      std::abort();
    } catch (const platform::SettingsError&) {
    }
  }
  if (Contents(file) != bytes) std::abort();
  return 0;
}
