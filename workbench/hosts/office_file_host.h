#pragma once
// An office file's VBA project as a code host, read-only: the modules as the file holds them,
// standing in for the application that made the file (the spreadsheet program for a workbook,
// the word processor for a document), so that Backup files them as it would that
// application's. Nothing of it runs; the file is read once, when opened.

#include <filesystem>
#include <memory>
#include <string>

#include "hosts/vbe_host.h"
#include "tessaline/ide/office_file/office_file_vbe.h"

namespace tessaline::workbench {

class OfficeFileHost : public VbeHost {
 public:
  // Throws IdeError with the reader's reason when `file` or its project cannot be read.
  explicit OfficeFileHost(const std::filesystem::path& file)
      : OfficeFileHost(ide::office_file::OpenOfficeFile(file), file) {}

  // "Microsoft Word" for a word processor's document (.doc, .docm, .dotm, .dot), "Microsoft
  // Excel" for anything else.
  std::string Name() override;
  std::string Caption() override { return file_.string(); }
  std::string DocumentName() override { return file_.filename().string(); }
  std::string ProjectFileName() override { return file_.string(); }

 private:
  OfficeFileHost(std::unique_ptr<ide::office_file::OfficeFileVbe> vbe, std::filesystem::path file)
      : VbeHost(*vbe), vbe_(std::move(vbe)), file_(std::move(file)) {}

  std::unique_ptr<ide::office_file::OfficeFileVbe> vbe_;
  std::filesystem::path file_;
};

}  // namespace tessaline::workbench
