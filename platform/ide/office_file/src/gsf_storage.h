#pragma once
// The containers of office files through libgsf: owning handles, children found by name as
// compound files compare them (without regard to case), streams read whole with a size cap.

#include <gsf/gsf.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tessaline::ide::office_file {

struct GObjectUnref {
  void operator()(void* object) const { g_object_unref(object); }
};
using InputHandle = std::unique_ptr<GsfInput, GObjectUnref>;
using StorageHandle = std::unique_ptr<GsfInfile, GObjectUnref>;

// Thrown by these helpers with a message that does not yet name the file.
struct StorageError {
  std::string message;
};

// Streams larger than this are refused before they are read.
inline constexpr std::size_t kMaxStreamSize = 256u << 20;

// The child `name` of `storage`, compared without regard to ASCII case; null when absent.
InputHandle Child(GsfInfile* storage, std::string_view name);

// Whether `input` is a storage (a folder of the package or the compound file), not a stream.
bool IsStorage(GsfInput* input);

// `input` as a storage, or null when it is a stream.
StorageHandle AsStorage(InputHandle input);

// The whole of stream `input` (`what` names it in errors).
std::string ReadStream(GsfInput* input, std::string_view what,
                       std::size_t max_size = kMaxStreamSize);

// Opens `path` as a zip package or an OLE compound file, whichever its first bytes say.
StorageHandle OpenContainer(const std::string& path, bool& is_zip);

// An OLE compound file held in memory (a package's vbaProject.bin).
StorageHandle OpenCompoundFile(std::string bytes);

}  // namespace tessaline::ide::office_file
