/*
 * Opens a zip package or OLE compound file through libgsf, finds children in it by name and reads
 * streams into strings. Callers begin with OpenContainer or OpenCompoundFile, go down with Child
 * and AsStorage, and end with ReadStream. Objects libgsf creates go straight into owning handles,
 * so a throw at any step releases them. Failures leave as StorageError, while an absent child is
 * only a null handle.
 */
#include "gsf_storage.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace tessaline::ide::office_file {
namespace {

struct GErrorFree {
  void operator()(GError* e) const { g_error_free(e); }
};

// Copies the message, so the text outlives the GError it was taken from.
std::string Why(GError* error, std::string_view fallback) {
  return error != nullptr && error->message != nullptr ? error->message : std::string(fallback);
}

bool SameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

// If several names differ only in case, the first in index order wins.
InputHandle Child(GsfInfile* storage, std::string_view name) {
  const int count = gsf_infile_num_children(storage);
  for (int k = 0; k < count; ++k) {
    const char* child = gsf_infile_name_by_index(storage, k);
    if (child != nullptr && SameName(child, name)) {
      return InputHandle(gsf_infile_child_by_index(storage, k));
    }
  }
  return nullptr;
}

// A zip member is a GsfInfile even when it is a plain stream, so the type test alone is not
// enough; libgsf gives such a member a negative child count.
bool IsStorage(GsfInput* input) {
  return GSF_IS_INFILE(input) && gsf_infile_num_children(GSF_INFILE(input)) >= 0;
}

StorageHandle AsStorage(InputHandle input) {
  if (!input || !IsStorage(input.get())) return nullptr;
  // Ownership moves from one handle to the other without a new reference. On the null return
  // above, `input` still owns the object and releases it.
  return StorageHandle(GSF_INFILE(input.release()));
}

std::string ReadStream(GsfInput* input, std::string_view what, std::size_t max_size) {
  const gsf_off_t size = gsf_input_size(input);
  // Checked before the buffer is allocated, so a huge declared size costs no memory.
  if (size < 0 || static_cast<std::uint64_t>(size) > max_size) {
    throw StorageError{std::string(what) + " is larger than " + std::to_string(max_size >> 20) +
                       " MiB"};
  }
  std::string bytes(static_cast<std::size_t>(size), '\0');
  std::size_t done = 0;
  // gsf_input_seek returns true on failure.
  if (gsf_input_seek(input, 0, G_SEEK_SET))
    throw StorageError{std::string(what) + " cannot be read"};
  // A stream of 150000 bytes is read as 65536, 65536 and 18928; if the last piece fails, the error
  // names byte 131072.
  while (done < bytes.size()) {
    const std::size_t piece = std::min<std::size_t>(bytes.size() - done, 1u << 16);
    if (gsf_input_read(input, piece, reinterpret_cast<guint8*>(bytes.data() + done)) == nullptr) {
      throw StorageError{std::string(what) + " cannot be read (cut off at byte " +
                         std::to_string(done) + ")"};
    }
    done += piece;
  }
  return bytes;
}

StorageHandle OpenContainer(const std::string& path, bool& is_zip) {
  GError* raw = nullptr;
  InputHandle file(gsf_input_stdio_new(path.c_str(), &raw));
  std::unique_ptr<GError, GErrorFree> error(raw);
  if (!file) throw StorageError{"cannot open: " + Why(raw, "unknown error")};
  guint8 head[8] = {};
  // Reading the signature moves the position, so the input is rewound before libgsf parses it. A
  // file under 8 bytes matches neither signature.
  const bool long_enough = gsf_input_size(file.get()) >= 8 &&
                           gsf_input_read(file.get(), sizeof head, head) != nullptr &&
                           !gsf_input_seek(file.get(), 0, G_SEEK_SET);
  static constexpr guint8 kZip[] = {'P', 'K', 3, 4};
  static constexpr guint8 kOle[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  is_zip = long_enough && std::memcmp(head, kZip, sizeof kZip) == 0;
  const bool is_ole = long_enough && std::memcmp(head, kOle, sizeof kOle) == 0;
  if (!is_zip && !is_ole) {
    throw StorageError{"neither an OOXML package nor an OLE compound file"};
  }
  // A GError pointer must be null when passed in, and `error` keeps the message alive until the
  // throw below has copied it.
  raw = nullptr;
  StorageHandle root(is_zip ? gsf_infile_zip_new(file.get(), &raw)
                            : gsf_infile_msole_new(file.get(), &raw));
  error.reset(raw);
  if (!root) {
    throw StorageError{std::string(is_zip ? "broken zip package: " : "broken compound file: ") +
                       Why(raw, "unknown error")};
  }
  return root;
}

StorageHandle OpenCompoundFile(std::string bytes) {
  // libgsf frees a copy of its own when the input goes.
  InputHandle memory(gsf_input_memory_new_clone(reinterpret_cast<const guint8*>(bytes.data()),
                                                static_cast<gsf_off_t>(bytes.size())));
  if (!memory) throw StorageError{"vbaProject.bin cannot be read"};
  GError* raw = nullptr;
  StorageHandle root(gsf_infile_msole_new(memory.get(), &raw));
  std::unique_ptr<GError, GErrorFree> error(raw);
  if (!root)
    throw StorageError{"vbaProject.bin is a broken compound file: " + Why(raw, "unknown error")};
  return root;
}

}  // namespace tessaline::ide::office_file
