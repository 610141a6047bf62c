// Hostile VBA project streams: the input as a compressed container (decompressed under a small
// cap, then read as a dir stream) and as a dir stream itself, and as a PROJECT stream. Every
// failure must be an OvbaError; what is read must hold what its readers promise.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tessaline/ide/ovba/code_page.h"
#include "tessaline/ide/ovba/decompress.h"
#include "tessaline/ide/ovba/dir_stream.h"
#include "tessaline/ide/ovba/ovba_error.h"
#include "tessaline/ide/ovba/project_stream.h"

namespace ovba = tessaline::ide::ovba;

namespace {

constexpr std::size_t kCap = 1u << 20;

void ReadDir(std::string_view bytes) {
  try {
    const ovba::DirInfo info = ovba::ReadDirStream(bytes);
    for (const ovba::DirModule& m : info.modules) {
      if (m.name.empty() || m.stream_name.empty()) std::abort();
    }
  } catch (const ovba::OvbaError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    const std::string out = ovba::Decompress(bytes, 0, kCap);
    if (out.size() > kCap) std::abort();
    // A chunk of at most 4098 bytes gives at most 4096.
    if (out.size() > (size / 3 + 1) * 4096) std::abort();
    ReadDir(out);
  } catch (const ovba::OvbaError&) {
  }
  ReadDir(bytes);
  for (const ovba::ProjectModuleLine& line :
       ovba::ReadProjectModules(ovba::CodePageToUtf8(bytes, 1252))) {
    if (line.name.empty()) std::abort();
  }
  return 0;
}
