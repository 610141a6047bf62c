#pragma once
// What the tests of the office extension in a GUI office share: an X server of the test's own,
// children in process groups of their own, tintpress.oxt installed into a fresh profile.

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/datatransfer/clipboard/SystemClipboard.hpp>
#include <com/sun/star/frame/DispatchHelper.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XFrame.hpp>

#include "tessaline/office/uno_strings.h"

namespace tintpress::test {

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream all;
  all << file.rdbuf();
  return all.str();
}

// Whether the X server of `display` (":97") takes connections.
inline bool XListening(const std::string& display) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socket = "/tmp/.X11-unix/X" + display.substr(1);
  std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
  const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return connected;
}

// A child in a process group of its own, ended with the group.
inline pid_t Spawn(const std::vector<std::string>& args, const std::filesystem::path& log) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setpgid(0, 0);
    if (std::freopen(log.c_str(), "w", stdout) == nullptr || std::freopen(log.c_str(), "a", stderr) == nullptr) ::_exit(126);
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  return pid;
}

inline void EndGroup(pid_t& pid) {
  if (pid <= 0) return;
  ::kill(-pid, SIGTERM);
  for (int i = 0; i < 100 && ::waitpid(pid, nullptr, WNOHANG) == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ::kill(-pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  pid = -1;
}

// Xvfb on `display` unless one listens there already; -1 when none was started. Waits until
// it takes connections.
inline pid_t StartXvfb(const std::string& display, const std::filesystem::path& log) {
  pid_t pid = -1;
  if (!XListening(display)) pid = Spawn({"Xvfb", display, "-screen", "0", "1280x900x24", "-nolisten", "tcp", "-noreset"}, log);
  for (int i = 0; i < 200 && !XListening(display); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return pid;
}

inline ::com::sun::star::beans::PropertyValue Property(const char* name, const ::com::sun::star::uno::Any& value) {
  ::com::sun::star::beans::PropertyValue property;
  property.Name = rtl::OUString::createFromAscii(name);
  property.Value = value;
  return property;
}

// Dispatches `url` to `frame` as a menu entry does.
inline void Dispatch(const ::com::sun::star::uno::Reference<::com::sun::star::uno::XComponentContext>& context,
                     const ::com::sun::star::uno::Reference<::com::sun::star::frame::XFrame>& frame, const std::string& url,
                     const ::com::sun::star::uno::Sequence<::com::sun::star::beans::PropertyValue>& arguments = {}) {
  namespace css = ::com::sun::star;
  css::uno::Reference<css::frame::XDispatchProvider> provider(frame, css::uno::UNO_QUERY_THROW);
  css::frame::DispatchHelper::create(context)->executeDispatch(provider, tessaline::office::ToOUString(url), "", 0,
                                                               arguments);
}

// The plain text on the office's clipboard service, empty when it holds none.
inline std::string OfficeClipboardText(const ::com::sun::star::uno::Reference<::com::sun::star::uno::XComponentContext>& context) {
  namespace css = ::com::sun::star;
  const auto contents = css::datatransfer::clipboard::SystemClipboard::create(context)->getContents();
  if (!contents.is()) return {};
  for (const auto& flavour : contents->getTransferDataFlavors()) {
    if (flavour.MimeType.startsWith("text/plain;charset=utf-16")) {
      rtl::OUString text;
      contents->getTransferData(flavour) >>= text;
      return tessaline::office::ToUtf8(text);
    }
  }
  return {};
}

// Installs the package `oxt` with `unopkg` into the profile `home`/profile; empty when it
// worked, else why not. unopkg refuses to run as root on a user's profile: as root it runs as
// "nobody" on a profile that "nobody" owns (the office, as root, uses it all the same).
inline std::string InstallExtension(const std::filesystem::path& home, const std::string& oxt, const std::string& unopkg,
                                    const std::filesystem::path& log) {
  std::filesystem::create_directories(home);
  std::filesystem::copy_file(oxt, home / "tintpress.oxt");
  std::string command = "env HOME=" + home.string() + " " + unopkg + " add -env:UserInstallation=file://" +
                        (home / "profile").string() + " " + (home / "tintpress.oxt").string() + " > " + log.string() +
                        " 2>&1";
  if (::geteuid() == 0) {
    if (std::system(("chown -R nobody:nogroup " + home.string()).c_str()) != 0) return "cannot hand the profile to nobody";
    command = "setpriv --reuid=nobody --regid=nogroup --clear-groups " + command;
  }
  if (std::system(command.c_str()) != 0) return "unopkg add failed: " + ReadFile(log);
  return {};
}

}  // namespace tintpress::test
