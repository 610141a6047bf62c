#pragma once
// The IDE model over one office application's documents (private to the office backend): the
// VBA editor, its active project (a document's Basic library), the library's modules.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XModel.hpp>

#include "tessaline/ide/memory_ide.h"
#include "tessaline/ide/text_code_module.h"
#include "tessaline/office/office_application.h"

namespace tessaline::office::detail {

using css::uno::Reference;

class OfficeComponent : public ide::VBComponent {
 public:
  OfficeComponent(Reference<css::container::XNameAccess> library, std::string name)
      : library_(std::move(library)), name_(std::move(name)) {}
  std::string Name() const override { return name_; }
  // Reads the module's code from the office again; later line reads see this text.
  ide::CodeModule& CodeModule() override;

 private:
  Reference<css::container::XNameAccess> library_;
  std::string name_;
  ide::TextCodeModule module_{std::string_view()};
};

class OfficeComponents : public ide::VBComponents {
 public:
  explicit OfficeComponents(Reference<css::container::XNameAccess> library) : library_(std::move(library)) {}
  int Count() const override;
  ide::VBComponent& Item(int index) override;
  ide::VBComponent& Item(std::string_view name) override;

 private:
  ide::VBComponent& Component(const std::string& name);

  Reference<css::container::XNameAccess> library_;
  std::vector<std::unique_ptr<OfficeComponent>> components_;  // every one handed out
};

class OfficeProject : public ide::VBProject {
 public:
  OfficeProject(Reference<css::frame::XModel> document, std::string library_name,
                Reference<css::container::XNameAccess> library)
      : document_(std::move(document)), name_(std::move(library_name)), components_(std::move(library)) {}
  std::string Name() const override { return name_; }
  std::string FileName() const override;
  ide::VBComponents& VBComponents() override { return components_; }

  bool Is(const Reference<css::frame::XModel>& document, const std::string& library) const {
    return document_ == document && name_ == library;
  }
  const Reference<css::frame::XModel>& Document() const { return document_; }

 private:
  Reference<css::frame::XModel> document_;
  std::string name_;
  OfficeComponents components_;
};

class OfficeVbe : public ide::VBE {
 public:
  OfficeVbe(Reference<css::uno::XComponentContext> office, Reference<css::frame::XDesktop2> desktop,
            OfficeDocumentKind kind)
      : office_(std::move(office)), desktop_(std::move(desktop)), kind_(kind) {}
  std::string Name() const override;
  ide::VBProject* ActiveVBProject() override;
  ide::CodePane* ActiveCodePane() override;

 private:
  Reference<css::uno::XComponentContext> office_;
  Reference<css::frame::XDesktop2> desktop_;
  OfficeDocumentKind kind_;
  std::vector<std::unique_ptr<OfficeProject>> projects_;  // every one handed out
  std::optional<ide::MemoryCodePane> pane_;
};

}  // namespace tessaline::office::detail
