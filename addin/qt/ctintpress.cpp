/*
 * Puts one object in front of the converter, the per-IDE commands, the clipboard and the printer.
 * The settings, the converter and the command objects live in Impl and are shared by the calls, so
 * a colour set here shows in later conversions and print-outs. Code for an IDE command passes
 * through PrepareCode first and then through the chosen command, both on the same object for that
 * IDE. Failures to print are reported as exceptions, not in the result.
 */
#include "tintpress/ctintpress.h"

#include <QGuiApplication>
#include <optional>
#include <stdexcept>

#include "core/code_commands.h"
#include "core/code_converter.h"
#include "core/quorlix_settings.h"
#include "qt/clipboard_handover.h"
#include "qt/color_print.h"
#include "tessaline/print/print_job.h"

namespace tintpress {
namespace {

// Turns the host's pointer into a reference and throws std::invalid_argument on null. As it runs
// in Impl's initializer list, a host without its stores fails at construction, before any other
// member is built.
tessaline::platform::SettingsStore& Required(tessaline::platform::SettingsStore* store) {
  if (store == nullptr) throw std::invalid_argument("CTintpress needs its settings store");
  return *store;
}

const tessaline::platform::SettingsStore& Required(const tessaline::platform::SettingsStore* store) {
  if (store == nullptr) throw std::invalid_argument("CTintpress needs the store of the SQL switch");
  return *store;
}

IdeKind KindOf(Ide ide) { return ide == Ide::VB6 ? IdeKind::VB6 : IdeKind::VBA; }

CodeCommand CommandOf(Command command) {
  switch (command) {
    case Command::Html: return CodeCommand::Html;
    case Command::Css: return CodeCommand::Css;
    case Command::Brisel: return CodeCommand::Brisel;
    case Command::Spotlight: return CodeCommand::Spotlight;
    case Command::AllForums: return CodeCommand::AllForums;
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer; it is
  // treated as Html. The switch has no default label, so a compiler can warn when a new Command is
  // not handled.
  return CodeCommand::Html;
}

}  // namespace

struct CTintpress::Impl {
  // Members are initialized in the order of their declaration, not of this list. The settings read
  // host and the converter takes the settings, so host, settings and converter must stay declared
  // in that order.
  explicit Impl(TintpressHost h)
      : host(std::move(h)), settings(Required(host.settings), Required(host.sql_switch)), converter(settings) {}

  // Builds the command object of an IDE on its first use and returns the same one afterwards, so
  // its state lasts as long as the CTintpress object. VB6 gets its own; every other Ide value
  // shares the VBA one.
  CodeCommands& CommandsFor(Ide ide) {
    std::optional<CodeCommands>& commands = ide == Ide::VB6 ? vb6 : vba;
    if (!commands) commands.emplace(settings, converter, KindOf(ide));
    return *commands;
  }

  TintpressHost host;
  QuorlixSettings settings;
  CodeConverter converter;
  // One per IDE, as each add-in holds its own indenter, whose counters carry over.
  std::optional<CodeCommands> vb6, vba;
};

CTintpress::CTintpress(TintpressHost host) : impl_(std::make_unique<Impl>(std::move(host))) {}

CTintpress::~CTintpress() = default;

std::string CTintpress::CreateCodeHTML(std::string_view code) { return impl_->converter.CreateCodeHTML(code); }

std::string CTintpress::CreateCodeCSS(std::string_view code) { return impl_->converter.CreateCodeCSS(code); }

void CTintpress::StringToClipboard(std::string_view text) {
  // A clipboard function given by the host takes precedence and receives its own copy of the text;
  // without one the text goes to the owner program.
  if (impl_->host.clipboard) {
    impl_->host.clipboard(std::string(text));
  } else {
    HandToClipboardOwner(text, OwnerProgram());
  }
}

PrintResult CTintpress::PrintCode(std::string_view code, std::string_view project_name) {
  // Checked before anything else, as Qt's font handling, which the page style needs, requires a
  // QGuiApplication.
  if (QGuiApplication::instance() == nullptr) throw std::runtime_error("printing needs a Qt application object");
  const tessaline::RichTextDocument coloured = impl_->converter.ColouredCode(code);
  const tessaline::print::PrintOutcome outcome = tessaline::print::PrintOnDefaultPrinterOrPdf(
      coloured, AddInPageStyle(PrintHeader(impl_->settings, project_name)), PrintOutputFolder(impl_->settings),
      QStringLiteral("Tintpress"),
      impl_->host.use_default_printer ? tessaline::print::PrintTarget::DefaultPrinterElsePdf
                                      : tessaline::print::PrintTarget::Pdf);
  // The missing folder is tested before the page count so that the message names the folder
  // instead of a file that cannot be written.
  if (outcome.folder_missing) {
    throw std::runtime_error("the output folder " + outcome.where.toStdString() + " cannot be made");
  }
  // No page count means that nothing was printed; on_printer then decides whether the message
  // speaks of a printer or of a file. Past this test the count can be dereferenced below.
  if (!outcome.pages) {
    throw std::runtime_error(outcome.on_printer ? "the printer " + outcome.where.toStdString() + " is not ready"
                                                : outcome.where.toStdString() + " cannot be written");
  }
  return PrintResult{outcome.on_printer, outcome.where.toStdString(), *outcome.pages};
}

std::string CTintpress::FontType() const { return impl_->settings.String(settings::kFont); }

std::uint32_t CTintpress::ColorKeyword() const { return impl_->converter.Engine().ColorKeyword(); }
// The colours and the highlighting switch are set on the converter's engine and are not written to
// the settings here.
void CTintpress::SetColorKeyword(std::uint32_t color) { impl_->converter.Engine().SetColorKeyword(color); }
std::uint32_t CTintpress::ColorComment() const { return impl_->converter.Engine().ColorComment(); }
void CTintpress::SetColorComment(std::uint32_t color) { impl_->converter.Engine().SetColorComment(color); }
std::uint32_t CTintpress::ColorString() const { return impl_->converter.Engine().ColorString(); }
void CTintpress::SetColorString(std::uint32_t color) { impl_->converter.Engine().SetColorString(color); }
std::uint32_t CTintpress::ColorSQL() const { return impl_->converter.Engine().ColorSQL(); }
void CTintpress::SetColorSQL(std::uint32_t color) { impl_->converter.Engine().SetColorSQL(color); }
bool CTintpress::TextHighlighting() const { return impl_->converter.Engine().TextHighlighting(); }
void CTintpress::SetTextHighlighting(bool on) { impl_->converter.Engine().SetTextHighlighting(on); }

std::string CTintpress::PrepareCode(Ide ide, std::string_view code) { return impl_->CommandsFor(ide).PrepareCode(code); }

std::string CTintpress::CommandText(Command command, Ide ide, std::string_view code) {
  // One reference serves both steps, so the command runs on the object whose indenter prepared the
  // code. Since the counters carry over, earlier calls for the same IDE can affect this one.
  CodeCommands& commands = impl_->CommandsFor(ide);
  return commands.Run(CommandOf(command), commands.PrepareCode(code));
}

}  // namespace tintpress
