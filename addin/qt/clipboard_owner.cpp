// The clipboard owner process (see clipboard_handover.h).
#include <unistd.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "tintpress/ctintpress.h"

namespace tintpress {
namespace {

constexpr int kReportFd = 3;

std::string ReadStandardInput() {
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(0, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return text;
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

void Report(const std::string& message) {
  static_cast<void>(::write(kReportFd, message.data(), message.size()));
  ::close(kReportFd);
}

// X11 holds a selection without a window having the focus; a Wayland compositor gives the
// clipboard only to a focused client, so where an X server is at hand (Xwayland too, which
// hands the selection on to Wayland programs), the owner uses it.
void ChoosePlatform() {
  if (std::getenv("QT_QPA_PLATFORM") != nullptr) return;
  const char* display = std::getenv("DISPLAY");
  ::setenv("QT_QPA_PLATFORM", display != nullptr && *display != '\0' ? "xcb" : "wayland", 1);
}

}  // namespace

int RunClipboardOwner(int argc, char** argv) {
  const std::string text = ReadStandardInput();
  ChoosePlatform();
  QGuiApplication application(argc, argv);
  QClipboard* clipboard = QGuiApplication::clipboard();
  // Plain text only, as the add-in's snippets are pasted as source.
  auto* data = new QMimeData;
  data->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  clipboard->setMimeData(data, QClipboard::Clipboard);
  QGuiApplication::processEvents();
  if (!clipboard->ownsClipboard()) {
    Report("error: the display did not hand over its clipboard");
    return 1;
  }
  QObject::connect(clipboard, &QClipboard::changed, &application, [clipboard](QClipboard::Mode mode) {
    if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard()) QGuiApplication::quit();
  });
  Report("ok");
  return QGuiApplication::exec();
}

}  // namespace tintpress
