/*
 * Turns the records of a VBA project's dir stream into a DirInfo with the project name, the code
 * page and the modules. DirReader::Read pulls records one by one from Next, which alone moves the
 * position, and gathers a module's fields in a RawModule until its end record comes. Names stay
 * raw bytes until the whole stream is read; Decode then converts them with the code page found on
 * the way. Structural errors throw OvbaError, so a caller gets a complete DirInfo or none.
 */
#include "tessaline/ide/ovba/dir_stream.h"

#include <cstdio>
#include <optional>

#include "tessaline/ide/ovba/code_page.h"
#include "tessaline/ide/ovba/ovba_error.h"

namespace tessaline::ide::ovba {
namespace {

// Record ids of the dir stream that the reader acts on.
enum RecordId : std::uint16_t {
  kCodePage = 0x0003,
  kProjectName = 0x0004,
  kProjectVersion = 0x0009,  // its size field says 4, yet 6 bytes follow
  kModuleCount = 0x000F,
  kEnd = 0x0010,
  kModuleName = 0x0019,
  kModuleStreamName = 0x001A,
  kModuleProcedural = 0x0021,
  kModuleNonProcedural = 0x0022,
  kModuleReadOnly = 0x0025,
  kModulePrivate = 0x0028,
  kModuleEnd = 0x002B,
  kModuleOffset = 0x0031,
  kModuleStreamNameUnicode = 0x0032,
  kModuleNameUnicode = 0x0047,
};

std::string Hex(std::uint16_t id) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(id));
  return text;
}

// Little-endian: starts at the last byte, so 34 12 gives 0x12 first and then 0x1234. Holds up to
// four bytes; the cast keeps bytes from 0x80 up from being sign-extended.
std::uint32_t Le(std::string_view bytes) {
  std::uint32_t value = 0;
  for (std::size_t k = bytes.size(); k-- > 0;) {
    value = value << 8 | static_cast<unsigned char>(bytes[k]);
  }
  return value;
}

// The data is a view into the caller's stream bytes, so whatever must outlast them is copied into
// a string.
struct Record {
  std::uint16_t id;
  std::size_t at;  // byte of its id
  std::string_view data;

  [[noreturn]] void Fail(const std::string& what) const {
    throw OvbaError("dir stream: record " + Hex(id) + " at byte " + std::to_string(at) + " " +
                    what);
  }
  // Insists on the exact size, so a short or long field fails here instead of yielding a wrong
  // number.
  std::uint32_t Number(std::size_t size) const {
    if (data.size() != size) {
      Fail("holds " + std::to_string(data.size()) + " bytes instead of " + std::to_string(size));
    }
    return Le(data);
  }
};

// A module as its records come, its names still in the code page.
struct RawModule {
  std::size_t at;
  std::string name, name_unicode, stream_name, stream_name_unicode;
  // Optional, so that a missing record can be told from an offset of 0.
  std::optional<std::uint32_t> text_offset;
  bool procedural = false, read_only = false, private_module = false;
};

// Good for a single Read, which uses up the position and moves the result out.
class DirReader {
 public:
  explicit DirReader(std::string_view dir) : dir_(dir) {}

  DirInfo Read() {
    // Set from a module's name record to its end record; this state decides which record ids are
    // acceptable.
    std::optional<RawModule> module;
    std::vector<RawModule> modules;
    std::optional<std::uint16_t> count;
    std::string project_name;
    while (true) {
      const Record r = Next();
      if (r.id == kEnd) break;
      if (r.id == kModuleName) {
        // The open module is not in the list yet, hence the + 1: with two finished, the open one
        // is module 3.
        if (module) r.Fail("starts a module inside module " + std::to_string(modules.size() + 1));
        module = RawModule{r.at, std::string(r.data), {}, {}, {}, {}};
        continue;
      }
      if (!module) {
        switch (r.id) {
          // Number has made sure of two bytes, so the narrowing loses nothing.
          case kCodePage: info_.code_page = static_cast<std::uint16_t>(r.Number(2)); break;
          case kProjectName: project_name = r.data; break;
          case kModuleCount: count = static_cast<std::uint16_t>(r.Number(2)); break;
          // These ids describe an open module; without one there is nothing to attach them to, so
          // the read fails rather than dropping them.
          case kModuleStreamName:
          case kModuleStreamNameUnicode:
          case kModuleNameUnicode:
          case kModuleOffset:
          case kModuleProcedural:
          case kModuleNonProcedural:
          case kModuleReadOnly:
          case kModulePrivate:
          case kModuleEnd: r.Fail("stands outside a module");
          default: break;  // references, help, constants: not needed
        }
        continue;
      }
      switch (r.id) {
        case kModuleNameUnicode: module->name_unicode = r.data; break;
        case kModuleStreamName: module->stream_name = r.data; break;
        case kModuleStreamNameUnicode: module->stream_name_unicode = r.data; break;
        case kModuleOffset: module->text_offset = r.Number(4); break;
        case kModuleProcedural: module->procedural = true; break;
        case kModuleNonProcedural: module->procedural = false; break;
        case kModuleReadOnly: module->read_only = true; break;
        case kModulePrivate: module->private_module = true; break;
        case kModuleEnd:
          modules.push_back(std::move(*module));
          // A moved-from optional still counts as set; without the reset the next name record
          // would be refused as nested.
          module.reset();
          break;
        default: break;  // doc string, help context, cookie
      }
    }
    if (module) {
      throw OvbaError("dir stream: module at byte " + std::to_string(module->at) +
                      " has no end record");
    }
    // The announced count is checked only if its record was present.
    if (count && *count != modules.size()) {
      throw OvbaError("dir stream: " + std::to_string(*count) + " modules announced, " +
                      std::to_string(modules.size()) + " found");
    }
    // Decoding waits until here so that the code page applies to all names, wherever its record
    // stood.
    info_.project_name = CodePageToUtf8(project_name, info_.code_page);
    for (const RawModule& m : modules) info_.modules.push_back(Decode(m));
    return std::move(info_);
  }

 private:
  Record Next() {
    // Cannot wrap around: pos_ moves only by sizes already checked against what is left.
    const std::size_t left = dir_.size() - pos_;
    if (left == 0)
      throw OvbaError("dir stream ends at byte " + std::to_string(pos_) +
                      " without its end record");
    // A record starts with six bytes, two for the id and four for the size of its data.
    if (left < 6) {
      throw OvbaError("dir stream: record at byte " + std::to_string(pos_) + " is cut off");
    }
    const auto id = static_cast<std::uint16_t>(Le(dir_.substr(pos_, 2)));
    const std::uint32_t declared = Le(dir_.substr(pos_ + 2, 4));
    const std::size_t size = id == kProjectVersion ? 6 : declared;
    // Compares with the bytes left after the header: with 10 left, a size of 4 fits and 5 fails.
    if (size > left - 6) {
      throw OvbaError("dir stream: record " + Hex(id) + " at byte " + std::to_string(pos_) +
                      " claims " + std::to_string(declared) + " bytes, only " +
                      std::to_string(left - 6) + " are left");
    }
    const Record r{id, pos_, dir_.substr(pos_ + 6, size)};
    pos_ += 6 + size;
    return r;
  }

  DirModule Decode(const RawModule& m) const {
    DirModule d;
    // The UTF-16 name wins when there is one; the code page name is the fallback. The stream name
    // follows the same rule.
    d.name = m.name_unicode.empty() ? CodePageToUtf8(m.name, info_.code_page)
                                    : Utf16LeToUtf8(m.name_unicode);
    d.stream_name = m.stream_name_unicode.empty() ? CodePageToUtf8(m.stream_name, info_.code_page)
                                                  : Utf16LeToUtf8(m.stream_name_unicode);
    const std::string where =
        "dir stream: module " + d.name + " (byte " + std::to_string(m.at) + ")";
    // Tested before the messages built on `where`, which would show an empty name.
    if (d.name.empty())
      throw OvbaError("dir stream: module at byte " + std::to_string(m.at) + " has no name");
    if (d.stream_name.empty()) throw OvbaError(where + " has no stream name");
    if (!m.text_offset) throw OvbaError(where + " has no source offset");
    d.text_offset = *m.text_offset;
    d.procedural = m.procedural;
    d.read_only = m.read_only;
    d.private_module = m.private_module;
    return d;
  }

  std::string_view dir_;
  std::size_t pos_ = 0;
  DirInfo info_;
};

}  // namespace

DirInfo ReadDirStream(std::string_view dir) { return DirReader(dir).Read(); }

}  // namespace tessaline::ide::ovba
