// The add-in's about box over real widgets (offscreen): its texts, and the greys it shares with
// the workbench's box through one class.
#include "qt/dlg_about.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <vector>

namespace tintpress {
namespace {

// Reads the colour from the label's palette, so hover changes can be checked without rendering
// anything.
QColor TextColor(QLabel* label) { return label->palette().color(QPalette::WindowText); }

TEST(DlgAbout, AddinTextsAndHoverColours) {
  std::vector<QUrl> opened;
  // The callback records each address, so no browser is opened. `opened` is declared first and
  // therefore outlives the dialog that refers to it.
  tessaline::dialogs::AboutDialog about(AddinAboutContent(), nullptr, [&](const QUrl& url) { opened.push_back(url); });
  auto* version = about.findChild<QLabel*>("lblVersion");
  auto* link = about.findChild<QLabel*>("lblLink");
  auto* close = about.findChild<QLabel*>("lblClose");
  // `findChild` returns null for an unknown object name, so this must stop the test before the
  // labels are used.
  ASSERT_TRUE(version && link && close);
  EXPECT_EQ(about.windowTitle(), " About ...");
  // The version is set when the box is shown.
  EXPECT_EQ(version->text(), "");
  about.show();
  EXPECT_EQ(version->text(), "Tessaline 4.15");
  EXPECT_EQ(link->text(), "https://tessaline.example.org/");
  EXPECT_EQ(close->text(), QString::fromUtf8("Schließen"));

  const QColor grey(0x80, 0x80, 0x80), dark_red(192, 0, 0);
  EXPECT_EQ(TextColor(link), grey);
  EXPECT_EQ(TextColor(close), grey);
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  // `sendEvent` delivers the event before it returns, so the colours can be checked right away and
  // no real pointer is needed.
  QCoreApplication::sendEvent(link, &enter);
  QCoreApplication::sendEvent(close, &enter);
  EXPECT_EQ(TextColor(link), dark_red);
  EXPECT_EQ(TextColor(close), dark_red);
  // Moving over the box resets both.
  QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  // Sent to the dialog itself and not to a label, as when the pointer has left both labels.
  QCoreApplication::sendEvent(&about, &move);
  EXPECT_EQ(TextColor(link), grey);
  EXPECT_EQ(TextColor(close), grey);

  QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  // The link reacts to the press alone, whereas the close label below is sent only a release.
  QCoreApplication::sendEvent(link, &press);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], QUrl("https://tessaline.example.org/"));
  // The left button is named as the cause, but no button is listed as held, because it is already
  // up when a release arrives.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(close, &release);
  EXPECT_FALSE(about.isVisible());
}

}  // namespace
}  // namespace tintpress
