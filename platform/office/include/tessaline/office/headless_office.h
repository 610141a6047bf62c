#pragma once
// An office of our own: soffice started headless with a fresh profile and a pipe of its own, for
// tests and for converting files, stopped (and its profile removed) when the object goes.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/uno/Reference.hxx>
#include <com/sun/star/uno/XComponentContext.hpp>

#include "tessaline/office/uno_client.h"

namespace tessaline::office {

struct HeadlessOfficeOptions {
  std::filesystem::path soffice = "/usr/lib/libreoffice/program/soffice";
  // The profile's folder is made below this one.
  std::filesystem::path temp_folder = std::filesystem::temp_directory_path();
  // The pipe is named "<pipe_prefix>_<pid>_<unique part of the profile folder>".
  std::string pipe_prefix = "tessaline";
  // A first start on a fresh profile is the slow one (the profile is written); a loaded
  // machine needs far more.
  std::chrono::milliseconds start_wait = std::chrono::seconds(90);
  // The office's language and locale ("de-DE"): function names and separators of the local
  // formulas follow it. Empty: the office's default.
  std::string ui_locale;
  // False: the office runs with the display of the environment's DISPLAY (an Xvfb of the
  // caller's), which the Basic IDE needs.
  bool headless = true;
};

// Several may run at once, in one process or many: each has its own profile and pipe.
class HeadlessOffice {
 public:
  // Starts the office and waits until it answers. Throws OfficeError (with the office's own
  // output) when it cannot be started or does not answer in time.
  explicit HeadlessOffice(const UnoClient& client, HeadlessOfficeOptions options = {});
  HeadlessOffice(const HeadlessOffice&) = delete;
  HeadlessOffice& operator=(const HeadlessOffice&) = delete;
  ~HeadlessOffice();

  const std::string& PipeName() const { return pipe_name_; }
  std::string Connection() const { return PipeConnection(pipe_name_); }
  const css::uno::Reference<css::uno::XComponentContext>& Context() const { return context_; }
  css::uno::Reference<css::frame::XDesktop2> Desktop() const;

  // The office's process group (its launcher's pid), for a signal handler that must end it
  // when the program is interrupted; -1 once stopped.
  pid_t ProcessGroup() const { return pid_; }

  // Asks the office to end, ends its processes when it does not, and removes the profile.
  // Called by the destructor; safe to call twice.
  void Stop();

 private:
  // True once the launcher has ended, within `wait`; it is left unreaped for EndProcessGroup.
  bool WaitForExit(std::chrono::milliseconds wait) const;
  void EndProcessGroup();

  std::filesystem::path profile_;
  std::string pipe_name_;
  pid_t pid_ = -1;  // the launcher, leader of a process group of its own
  css::uno::Reference<css::uno::XComponentContext> context_;
};

}  // namespace tessaline::office
