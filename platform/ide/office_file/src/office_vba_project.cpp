/*
 * Reads a VBA project out of an office file in one pass. OpenProjectStorage finds the storage that
 * holds the project, the dir stream then gives the code page and the module list, and the PROJECT
 * stream refines each module's kind. Only after that is each module's source cut from its stream,
 * decompressed and converted to UTF-8. A fault in a module's source stays with that module, while
 * a fault in the steps before it ends the whole read as OfficeFileError.
 */
#include "tessaline/ide/office_file/office_vba_project.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "gsf_storage.h"
#include "tessaline/ide/ovba/code_page.h"
#include "tessaline/ide/ovba/decompress.h"
#include "tessaline/ide/ovba/dir_stream.h"
#include "tessaline/ide/ovba/ovba_error.h"

namespace tessaline::ide::office_file {
namespace {

// The storage that holds the `VBA` storage and the `PROJECT` stream.
struct ProjectStorage {
  StorageHandle root;     // keeps the container open
  StorageHandle project;  // may be the root itself (a bare vbaProject.bin)
};

// Returns the part opened as a compound file of its own, built on a copy of the bytes, so the
// package may be closed afterwards. The first folder that has the part wins.
StorageHandle FindPackagePart(GsfInfile* package) {
  // xl/, word/ or ppt/ by convention; any top-level folder is looked at.
  const int count = gsf_infile_num_children(package);
  for (int k = 0; k < count; ++k) {
    StorageHandle folder = AsStorage(InputHandle(gsf_infile_child_by_index(package, k)));
    if (!folder) continue;
    if (InputHandle part = Child(folder.get(), "vbaProject.bin")) {
      return OpenCompoundFile(ReadStream(part.get(), "vbaProject.bin"));
    }
  }
  throw StorageError{"holds no VBA project (no vbaProject.bin in the package)"};
}

ProjectStorage OpenProjectStorage(const std::filesystem::path& file) {
  bool is_zip = false;
  ProjectStorage s;
  s.root = OpenContainer(file.string(), is_zip);
  // The argument is used before the assignment releases the old root, so the package stays open
  // for as long as it is searched.
  if (is_zip) s.root = FindPackagePart(s.root.get());
  // Only a probe: a VBA storage directly under the root means the root is the project storage. The
  // caller opens VBA again through `project`.
  if (StorageHandle vba = AsStorage(Child(s.root.get(), "VBA"))) {
    // `root` and `project` each drop a reference when destroyed, so sharing one object needs a
    // second reference.
    s.project = AsStorage(InputHandle(GSF_INPUT(g_object_ref(s.root.get()))));
    return s;
  }
  for (const char* name : {"_VBA_PROJECT_CUR", "Macros"}) {
    if (StorageHandle project = AsStorage(Child(s.root.get(), name))) {
      s.project = std::move(project);
      return s;
    }
  }
  throw StorageError{"holds no VBA project (no _VBA_PROJECT_CUR or Macros storage)"};
}

// The kind of `module` from the PROJECT stream's lines, else from the dir stream: a
// non-procedural module the PROJECT stream does not name is taken for a class.
ovba::ModuleKind KindOf(const ovba::DirModule& module,
                        const std::vector<ovba::ProjectModuleLine>& lines) {
  // Names are compared without regard to ASCII case; bytes of other UTF-8 characters have to match
  // in the usual C locale.
  const auto same = [&](const ovba::ProjectModuleLine& line) {
    return std::ranges::equal(line.name, module.name, [](char a, char b) {
      return std::tolower(static_cast<unsigned char>(a)) ==
             std::tolower(static_cast<unsigned char>(b));
    });
  };
  // Only the first line with the name counts. A Document line for a non-procedural module gives
  // Document; a Class line for a procedural one is ignored and gives Standard.
  if (const auto it = std::ranges::find_if(lines, same); it != lines.end()) {
    // Only a standard module is procedural: the PROJECT line never overrules the dir stream.
    if ((it->kind == ovba::ModuleKind::Standard) == module.procedural) return it->kind;
  }
  return module.procedural ? ovba::ModuleKind::Standard : ovba::ModuleKind::Class;
}

// Fills `stored` and `source`, or `error` alone. `module.name` must be set beforehand, because the
// error text uses it.
void ReadModuleSource(GsfInfile* vba, const ovba::DirModule& dir, std::uint16_t code_page,
                      OfficeVbaModule& module) {
  try {
    const InputHandle stream = Child(vba, dir.stream_name);
    if (!stream || IsStorage(stream.get())) {
      throw StorageError{"its stream " + dir.stream_name + " is missing"};
    }
    const std::string bytes = ReadStream(stream.get(), "its stream " + dir.stream_name);
    // An offset equal to the size passes here, but leaves an empty container that Decompress
    // rejects, so it too ends as this module's error.
    if (dir.text_offset > bytes.size()) {
      throw StorageError{"its source offset " + std::to_string(dir.text_offset) +
                         " lies past the end of its stream (" + std::to_string(bytes.size()) +
                         " bytes)"};
    }
    // The offset is passed a second time as the origin, so that errors count from the start of the
    // stream: a bad signature with offset 812 is reported at byte 812.
    module.stored =
        ovba::Decompress(std::string_view(bytes).substr(dir.text_offset), dir.text_offset);
    // A last chunk stored raw is padded with NUL bytes, which no source text holds.
    module.stored.erase(module.stored.find_last_not_of('\0') + 1);
    // For a text of NUL bytes alone, npos + 1 above wraps to 0 and the erase empties it, so the
    // source is empty too.
    module.source = ovba::CodePageToUtf8(module.stored, code_page);
  } catch (const StorageError& e) {
    module.error = "module " + module.name + ": " + e.message;
  } catch (const ovba::OvbaError& e) {
    module.error = "module " + module.name + ": " + e.what();
  }
  // A failed conversion comes after `stored` is filled; clearing both keeps a module with an error
  // from carrying half a result.
  if (!module.error.empty()) {
    module.stored.clear();
    module.source.clear();
  }
}

}  // namespace

OfficeVbaProject ReadOfficeVbaProject(const std::filesystem::path& file) {
  const std::string prefix = file.string() + ": ";
  std::error_code ec;
  // A path whose status cannot be determined also counts as missing here, since exists then
  // returns false.
  if (!std::filesystem::exists(file, ec)) throw OfficeFileError(prefix + "no such file");
  if (std::filesystem::is_directory(file, ec)) throw OfficeFileError(prefix + "is a folder");
  try {
    const ProjectStorage storage = OpenProjectStorage(file);
    const StorageHandle vba = AsStorage(Child(storage.project.get(), "VBA"));
    if (!vba) throw StorageError{"holds no VBA storage"};
    const InputHandle dir_stream = Child(vba.get(), "dir");
    if (!dir_stream) throw StorageError{"the VBA storage has no dir stream"};
    // Must come before the PROJECT stream and the modules, which need its code page, stream names
    // and offsets.
    const ovba::DirInfo dir =
        ovba::ReadDirStream(ovba::Decompress(ReadStream(dir_stream.get(), "the dir stream")));

    std::vector<ovba::ProjectModuleLine> lines;
    // The PROJECT stream is optional. Without it `lines` stays empty and KindOf goes by the
    // procedural flag alone.
    if (const InputHandle project_stream = Child(storage.project.get(), "PROJECT")) {
      lines = ovba::ReadProjectModules(ovba::CodePageToUtf8(
          ReadStream(project_stream.get(), "the PROJECT stream"), dir.code_page));
    }
    OfficeVbaProject project;
    project.file = file;
    project.name = dir.project_name;
    project.code_page = dir.code_page;
    for (const ovba::DirModule& d : dir.modules) {
      // The reference holds only until the next emplace_back, which may move the vector's
      // elements.
      OfficeVbaModule& module = project.modules.emplace_back();
      module.name = d.name;
      module.stream_name = d.stream_name;
      module.kind = KindOf(d, lines);
      ReadModuleSource(vba.get(), d, dir.code_page, module);
    }
    return project;
  } catch (const StorageError& e) {
    throw OfficeFileError(prefix + e.message);
  } catch (const ovba::OvbaError& e) {
    throw OfficeFileError(prefix + e.what());
  }
}

}  // namespace tessaline::ide::office_file
