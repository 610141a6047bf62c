#include "hosts/code_hosts.h"

#include "hosts/office_host.h"
#include "tessaline/office/office_connection.h"

namespace tessaline::workbench {

std::optional<HostKind> HostKindByName(std::string_view name) {
  if (name == "excel") return HostKind::Spreadsheet;
  if (name == "word") return HostKind::WordProcessor;
  if (name == "vb6") return HostKind::VisualBasic;
  return std::nullopt;
}

CodeHosts::CodeHosts(const office::UnoClient* client, std::string office_connection, Vb6Finder vb6)
    : client_(client), connection_(std::move(office_connection)), vb6_finder_(std::move(vb6)) {}

CodeHosts::~CodeHosts() = default;

void CodeHosts::Reconnect() {
  spreadsheet_.reset();
  word_processor_.reset();
  vb6_.reset();
  office_problem_.clear();
  if (client_ != nullptr) {
    auto context = office::ConnectWithin(*client_, connection_, kOfficeConnectLimit, &office_problem_);
    if (context.is()) {
      for (auto& application : office::RunningApplications(context)) {
        auto& slot = application->Kind() == office::OfficeDocumentKind::Spreadsheet ? spreadsheet_ : word_processor_;
        slot = std::make_unique<OfficeHost>(std::move(application));
      }
      if (!spreadsheet_ && !word_processor_) office_problem_ = "the office holds no spreadsheet or text document";
    }
  }
  if (vb6_finder_) {
    try {
      vb6_ = vb6_finder_();
    } catch (...) {
      vb6_.reset();  // no session: the slot stays empty
    }
  }
}

std::vector<CodeHost*> CodeHosts::Running() const {
  std::vector<CodeHost*> running;
  for (const auto* slot : {&spreadsheet_, &word_processor_, &vb6_}) {
    if (*slot) running.push_back(slot->get());
  }
  return running;
}

CodeHost* CodeHosts::Slot(HostKind kind) const {
  switch (kind) {
    case HostKind::Spreadsheet: return spreadsheet_.get();
    case HostKind::WordProcessor: return word_processor_.get();
    case HostKind::VisualBasic: return vb6_.get();
  }
  return nullptr;
}

CodeHost* CodeHosts::ByName(std::string_view name) const {
  for (CodeHost* host : Running()) {
    try {
      if (host->Name() == name) return host;
    } catch (...) {
      // A host that has gone has no name.
    }
  }
  return nullptr;
}

}  // namespace tessaline::workbench
