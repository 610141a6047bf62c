#include "tessaline/office/headless_office.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <thread>
#include <vector>

#include <com/sun/star/frame/Desktop.hpp>

#include "tessaline/office/uno_strings.h"

extern char** environ;

namespace tessaline::office {
namespace {

std::filesystem::path MakeProfileFolder(const std::filesystem::path& parent) {
  std::string pattern = (parent / "tessaline-office-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw OfficeError("no profile folder could be made in " + parent.string() + ": " +
                      std::strerror(errno));
  }
  return pattern;
}

std::string Tail(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (text.size() > 2000) text.erase(0, text.size() - 2000);
  return text;
}

// A fresh profile that starts in `locale`: the office merges these settings on its first start.
void WriteLocale(const std::filesystem::path& user, const std::string& locale) {
  std::filesystem::create_directories(user);
  const std::string language = locale.substr(0, locale.find('-'));
  std::ofstream out(user / "registrymodifications.xcu", std::ios::binary);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
         "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
         "<item oor:path=\"/org.openoffice.Office.Linguistic/General\"><prop oor:name=\"UILocale\" oor:op=\"fuse\">"
         "<value>" << locale << "</value></prop></item>\n"
         "<item oor:path=\"/org.openoffice.Setup/L10N\"><prop oor:name=\"ooSetupSystemLocale\" oor:op=\"fuse\">"
         "<value>" << locale << "</value></prop></item>\n"
         "<item oor:path=\"/org.openoffice.Setup/L10N\"><prop oor:name=\"ooLocale\" oor:op=\"fuse\">"
         "<value>" << language << "</value></prop></item>\n"
         "</oor:items>\n";
  if (!out) throw OfficeError("the profile " + user.string() + " could not be written");
}

}  // namespace

HeadlessOffice::HeadlessOffice(const UnoClient& client, HeadlessOfficeOptions options) {
  profile_ = MakeProfileFolder(options.temp_folder);
  const std::string unique = profile_.filename().string().substr(std::string("tessaline-office-").size());
  pipe_name_ = options.pipe_prefix + "_" + std::to_string(getpid()) + "_" + unique;
  const std::filesystem::path log = profile_ / "office.log";
  if (!options.ui_locale.empty()) {
    try {
      WriteLocale(profile_ / "user", options.ui_locale);
    } catch (...) {
      std::error_code ignored;
      std::filesystem::remove_all(profile_, ignored);
      throw;
    }
  }

  std::vector<std::string> arguments = {
      options.soffice.string(), "--headless", "--invisible", "--nologo", "--norestore",
      "--nodefault", "--nolockcheck", "-env:UserInstallation=file://" + (profile_ / "user").string(),
      "--accept=" + Connection()};
  if (!options.headless) arguments.erase(arguments.begin() + 1);
  std::vector<char*> argv;
  for (auto& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawnattr_init(&attributes);
  // A group of its own, so that the launcher and the office it starts can be ended together.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  // The office picks its language from the environment on a profile's first start.
  std::vector<std::string> environment;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view entry(*e);
    const bool locale = entry.starts_with("LC_ALL=") || entry.starts_with("LANG=") || entry.starts_with("LANGUAGE=");
    if (!locale || options.ui_locale.empty()) environment.emplace_back(entry);
  }
  if (!options.ui_locale.empty()) {
    std::string posix = options.ui_locale;
    std::replace(posix.begin(), posix.end(), '-', '_');
    environment.push_back("LC_ALL=" + posix + ".UTF-8");
    environment.push_back("LANG=" + posix + ".UTF-8");
  }
  std::vector<char*> envp;
  for (auto& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  const int spawned = posix_spawn(&pid_, argv[0], &actions, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (spawned != 0) {
    pid_ = -1;
    std::error_code ignored;
    std::filesystem::remove_all(profile_, ignored);
    throw OfficeError("the office " + options.soffice.string() + " could not be started: " +
                      std::strerror(spawned));
  }

  const auto deadline = std::chrono::steady_clock::now() + options.start_wait;
  try {
    while (!context_.is()) {
      if (WaitForExit(std::chrono::milliseconds(0))) {
        throw OfficeError("the office ended while starting: " + Tail(log));
      }
      try {
        context_ = client.Connect(Connection(), std::chrono::milliseconds(500));
      } catch (const OfficeError&) {
        if (std::chrono::steady_clock::now() >= deadline) {
          throw OfficeError("the office did not answer within " +
                            std::to_string(options.start_wait.count()) + " ms: " + Tail(log));
        }
      }
    }
  } catch (...) {
    Stop();
    throw;
  }
}

HeadlessOffice::~HeadlessOffice() { Stop(); }

css::uno::Reference<css::frame::XDesktop2> HeadlessOffice::Desktop() const {
  try {
    return css::frame::Desktop::create(context_);
  } catch (const css::uno::Exception& e) {
    throw OfficeError("the office's desktop is not reachable: " + ToUtf8(e.Message));
  }
}

bool HeadlessOffice::WaitForExit(std::chrono::milliseconds wait) const {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    siginfo_t info{};
    // WNOWAIT: the ended launcher stays a zombie, so its pid (the group's id) cannot be reused
    // before EndProcessGroup has signalled the group.
    if (waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid_) {
      return true;
    }
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

void HeadlessOffice::EndProcessGroup() {
  // Whatever of the group is still running (an office the launcher left behind) ends now.
  kill(-pid_, SIGKILL);
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
}

void HeadlessOffice::Stop() {
  if (pid_ > 0) {
    if (context_.is()) {
      try {
        Desktop()->terminate();
      } catch (...) {
        // An office that ends while answering throws DisposedException; one that is gone, others.
      }
    }
    context_.clear();
    if (!WaitForExit(std::chrono::seconds(15))) {
      kill(-pid_, SIGTERM);
      WaitForExit(std::chrono::seconds(5));
    }
    EndProcessGroup();
  }
  if (!profile_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(profile_, ignored);
    profile_.clear();
  }
}

}  // namespace tessaline::office
