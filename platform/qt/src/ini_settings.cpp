// Settings in an INI file through QSettings, which replaces the file atomically (QSaveFile)
// and reads hand-written INI files.
#include "tessaline/platform/ini_settings.h"

#include <QFile>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <system_error>

namespace tessaline::platform {
namespace {

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Quoted(const std::filesystem::path& file) { return "'" + file.string() + "'"; }

class IniSettings final : public SettingsStore {
 public:
  explicit IniSettings(std::filesystem::path file)
      : file_(std::move(file)), file_name_(QFile::decodeName(file_.c_str())) {}

  // Each call opens its own QSettings: it reads the file again if it changed on disk since
  // (another store object or program wrote it), and its status tells about this call alone,
  // whereas a QSettings keeps the first error it met.
  std::optional<std::string> Read(std::string_view section, std::string_view key) const override {
    if (!Problem().empty()) return std::nullopt;
    QSettings settings(file_name_, QSettings::IniFormat);
    const QVariant value = settings.value(Key(section, key));
    if (!value.isValid()) return std::nullopt;
    // An unquoted hand-written value with commas comes back as a list.
    if (value.metaType().id() == QMetaType::QStringList) {
      return value.toStringList().join(QStringLiteral(", ")).toStdString();
    }
    return value.toString().toStdString();
  }

  void Write(std::string_view section, std::string_view key, std::string_view value) override {
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    if (error) {
      throw SettingsError("cannot create the folder for the settings file " + Quoted(file_) + ": " +
                          error.message());
    }
    if (const std::string problem = Problem(); !problem.empty()) throw SettingsError(problem + "; it was left unchanged");
    QSettings settings(file_name_, QSettings::IniFormat);
    // Qt would rewrite a file it could not parse with whatever it understood of it; leave a
    // damaged file to its owner instead.
    if (settings.status() == QSettings::FormatError) {
      throw SettingsError("the settings file " + Quoted(file_) +
                          " is not a valid INI file; it was left unchanged");
    }
    const QString full_key = Key(section, key);
    const QVariant previous = settings.value(full_key);
    settings.setValue(full_key, ToQString(value));
    settings.sync();
    if (settings.status() != QSettings::NoError) {
      // Qt keeps a change it could not store in its per-file cache, where later reads in this
      // process would see it and the next successful write would store it.
      if (previous.isValid()) {
        settings.setValue(full_key, previous);
      } else {
        settings.remove(full_key);
      }
      throw SettingsError("cannot write the settings file " + Quoted(file_) +
                          " (not writable, or its folder is not)");
    }
  }

  // Looked at again by each call, as Qt reads the file again when it changed.
  std::string Problem() const override {
    const std::string problem = SettingsFileProblem(file_);
    return problem.empty() ? problem : "the settings file " + Quoted(file_) + " " + problem;
  }

 private:
  static QString Key(std::string_view section, std::string_view key) {
    return ToQString(section) + QLatin1Char('/') + ToQString(key);
  }

  std::filesystem::path file_;
  QString file_name_;
};

}  // namespace

std::unique_ptr<SettingsStore> OpenIniSettings(const std::string& application,
                                               const std::filesystem::path& folder) {
  return std::make_unique<IniSettings>(IniSettingsFile(application, folder));
}

}  // namespace tessaline::platform
