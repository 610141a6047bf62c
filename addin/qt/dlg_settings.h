#pragma once
// dlgSettings, " Einstellungen": the add-in's options in three frames. OK stores every control
// (the three titles without their outer blanks, the Xor factor and the delimiter as typed);
// Abbrechen stores nothing.

#include <QDialog>

#include "core/quorlix_settings.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace tintpress {

class dlgSettings : public QDialog {
  Q_OBJECT

 public:
  explicit dlgSettings(QuorlixSettings& settings, QWidget* parent = nullptr);

  void accept() override;

 private:
  struct CheckKey {
    QCheckBox* box;
    SettingKey key;
  };

  QCheckBox* AddCheck(const char* name, const char* caption, const SettingKey& key, const char* tooltip = nullptr);
  void Load();
  void UpdateEnabling();

  QuorlixSettings& settings_;
  QRadioButton *option1_, *option2_, *option3_;
  QLineEdit *text1_, *text2_, *text3_, *text4_, *text5_, *text6_;
  QLabel* label1_;
  QCheckBox* check2_ = nullptr;
  std::vector<CheckKey> checks_;
};

}  // namespace tintpress
