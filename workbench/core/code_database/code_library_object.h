#pragma once
// The properties and the two IDE access setters that the code-library classes (CQTM, CXML)
// share. Texts are UTF-8; "trimmed" takes blanks off both ends, "cut" keeps the first 50
// characters.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "code_database/component_source.h"

namespace tessaline::workbench::code_database {

inline constexpr std::size_t kPropertyLength = 50;

// Blanks off both ends.
std::string TrimBlanks(std::string_view text);
// The first `characters` characters of a UTF-8 text.
std::string FirstCharacters(std::string_view text, std::size_t characters);

class CodeLibraryObject {
 public:
  // `default_folder` is where the databases and the template are looked for until DB_Path and
  // DB_Template are set (the user's data folder, see CodeDatabaseFolder()).
  explicit CodeLibraryObject(std::filesystem::path default_folder);
  virtual ~CodeLibraryObject() = default;
  CodeLibraryObject(CodeLibraryObject&&) noexcept = default;
  CodeLibraryObject& operator=(CodeLibraryObject&&) noexcept = default;

  const std::string& DB_Author() const { return author_; }
  void SetDB_Author(std::string_view value) { author_ = value; }
  // 0: a new database; 1: append to the backup database "CBackup.mdb".
  std::int16_t DB_Backup() const { return backup_; }
  void SetDB_Backup(std::int16_t value) { backup_ = value; }
  const std::string& DB_Path() const { return path_; }
  void SetDB_Path(std::string_view value) { path_ = TrimBlanks(value); }
  const std::string& DB_ProjectText() const { return project_text_; }
  void SetDB_ProjectText(std::string_view value) { project_text_ = FirstCharacters(TrimBlanks(value), kPropertyLength); }
  const std::string& DB_SubProjectText() const { return sub_project_text_; }
  void SetDB_SubProjectText(std::string_view value) {
    sub_project_text_ = FirstCharacters(TrimBlanks(value), kPropertyLength);
  }
  const std::string& DB_EntryText() const { return entry_text_; }
  void SetDB_EntryText(std::string_view value) { entry_text_ = FirstCharacters(TrimBlanks(value), kPropertyLength); }
  const std::string& DB_Template() const { return template_; }
  void SetDB_Template(std::string_view value) { template_ = TrimBlanks(value); }
  const std::string& DB_Title() const { return title_; }
  void SetDB_Title(std::string_view value) { title_ = TrimBlanks(value); }

  // The VBA editor's access (the spreadsheet's or the word processor's); `access` must outlive
  // every CreateDB.
  void ConnectToCVBAC(ComponentSource& access) { vba_ = &access; owned_vba_.reset(); }
  template <ComponentAccess Access>
  void ConnectToCVBAC(Access& access) {
    owned_vba_ = std::make_unique<ComponentSourceOf<Access>>(access);
    vba_ = owned_vba_.get();
  }
  // The Visual Basic 6 connector's connection; the same rule.
  void ConnectToCVBC(ComponentSource& access) { vb6_ = &access; owned_vb6_.reset(); }
  template <ComponentAccess Access>
  void ConnectToCVBC(Access& access) {
    owned_vb6_ = std::make_unique<ComponentSourceOf<Access>>(access);
    vb6_ = owned_vb6_.get();
  }

 protected:
  ComponentSource* VbaAccess() const { return vba_; }
  ComponentSource* Vb6Access() const { return vb6_; }

 private:
  std::string author_;
  std::int16_t backup_ = 0;
  std::string path_;
  std::string project_text_;
  std::string sub_project_text_;
  std::string entry_text_;
  std::string template_;
  std::string title_;
  ComponentSource* vba_ = nullptr;
  ComponentSource* vb6_ = nullptr;
  std::unique_ptr<ComponentSource> owned_vba_, owned_vb6_;
};

}  // namespace tessaline::workbench::code_database
