// Every window of the settings, at 100 % and at 200 %: no text is cut off, and a picture of each
// is left in the test folder for a person to look at.
#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

#include "driver/help_topics.h"
#include "support/window_test.h"
#include "ui/profiles/profile_manager.h"
#include "ui/settings/black_gen_dialog.h"
#include "ui/settings/help_popup.h"
#include "ui/settings/path_editor.h"
#include "ui/settings/settings_dialog.h"

namespace pomvex {
namespace {

// Set before the application starts; each test runs in a process of its own.
struct TScaleFactor {
  explicit TScaleFactor(int scale) : Scale(scale) {
    qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
  }
  ~TScaleFactor() { qunsetenv("QT_SCALE_FACTOR"); }
  int Scale;
};

class TWindowsLook : public TScaleFactor, public test::TWindowTest {
 protected:
  explicit TWindowsLook(int scale) : TScaleFactor(scale) {}

  // A label, button or check box whose text needs more room than it has is cut off.
  static std::vector<std::string> Clipped(const QWidget& window) {
    std::vector<std::string> clipped;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
      if (!widget->isVisibleTo(&window)) continue;
      QString text;
      QSize needed;
      if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->wordWrap() || label->text().isEmpty() || !label->pixmap().isNull()) continue;
        text = label->text();
        needed = label->minimumSizeHint();
      } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        if (button->text().isEmpty()) continue;
        text = button->text();
        needed = button->minimumSizeHint();
      } else {
        continue;
      }
      if (widget->width() < needed.width() || widget->height() < needed.height()) {
        clipped.push_back(widget->objectName().toStdString() + " \"" + text.toStdString() + "\" " +
                          std::to_string(widget->width()) + "x" + std::to_string(widget->height()) +
                          " < " + std::to_string(needed.width()) + "x" +
                          std::to_string(needed.height()));
      }
    }
    return clipped;
  }

  void Look(QWidget& window, const std::string& name) {
    window.show();
    QApplication::processEvents();
    const QString folder = QStringLiteral(TEST_DIR "/looks");
    QDir().mkpath(folder);
    window.grab().save(folder + "/" + QString::fromStdString(name) + "@" +
                       QString::number(Scale * 100) + ".png");
    EXPECT_THAT(Clipped(window), testing::IsEmpty()) << name;
  }

  void LookAtEveryWindow();
};

void TWindowsLook::LookAtEveryWindow() {
  Tfsettings dialog(Driver);
  dialog.DataToScreen();
  auto& pages = *dialog.findChild<QTabWidget*>("pages");
  for (int page = 0; page < pages.count(); ++page) {
    pages.setCurrentIndex(page);
    Look(dialog,
         "settings-" + pages.tabText(page).remove('&').toLower().replace(' ', '-').toStdString());
  }
  dialog.hide();

  Tfpaths paths(Driver, nullptr);
  paths.LoadPaths();
  Look(paths, "paths");
  paths.hide();

  TBlackGeneration record = Settings.BlackGeneration;
  Tfblackgen black(record, Driver.Color.Curves);
  Look(black, "black-generation");
  black.hide();

  Tfgetprofile manager(Driver);
  Look(manager, "profile-manager");
  manager.hide();

  const THelpTopic help = {"Screening",
                           "Alt + D",
                           "Delvantix.pdf 16",
                           {"How the screen is chosen.", "", "A second paragraph."}};
  TfhelpPopup popup("Dither", help, Driver.System.HostDir);
  Look(popup, "help");
}

class WindowsAtOneHundred : public TWindowsLook {
 protected:
  WindowsAtOneHundred() : TWindowsLook(1) {}
};
class WindowsAtTwoHundred : public TWindowsLook {
 protected:
  WindowsAtTwoHundred() : TWindowsLook(2) {}
};

TEST_F(WindowsAtOneHundred, CutNoTextOff) { LookAtEveryWindow(); }
TEST_F(WindowsAtTwoHundred, CutNoTextOff) { LookAtEveryWindow(); }

}  // namespace
}  // namespace pomvex
