// A profile brought into the profile manager is compiled by the real profile compiler, and can then
// be selected and printed with.
#include <QAbstractButton>
#include <QFileDialog>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>

#include "base/files.h"
#include "driver/dialogs.h"
#include "driver/job_loops.h"
#include "support/window_test.h"
#include "view/print_stream.h"

namespace pomvex {
namespace {

using test::Click;
using test::Control;

QTreeWidgetItem* LeafNamed(QTreeWidget& tree, const QString& text) {
  for (QTreeWidgetItemIterator item(&tree); *item; ++item) {
    if ((*item)->childCount() == 0 && (*item)->text(0) == text) return *item;
  }
  return nullptr;
}

// Shown, or standing for the desktop's own dialog, which is no widget.
QFileDialog* OpenFileDialog() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* dialog = qobject_cast<QFileDialog*>(window)) return dialog;
  }
  return nullptr;
}

class ProfileCompiler : public test::TWindowTest {
 protected:
  ProfileCompiler() {
    std::filesystem::copy_file(COMPILER_FILE, Sandbox.Path("host/Tessovar.exe"));
    Sandbox.Folder("host/Profiles");
    // A generic profile under a name of its own, without its table, so not compiled yet.
    std::string profile = test::ReadWholeFile(GENERIC_PROFILES "/Generic_CMYK_HiRes.icc");
    const std::string desc = "Profile_Desc=";
    const size_t start = profile.find(desc) + desc.size();
    profile.replace(start, profile.find('\n', start) - start, "Studio gloss");
    Sandbox.Folder("incoming");
    Incoming = Sandbox.Write("incoming/Studio.icc", profile);
  }

  std::string Incoming;
  test::TScript Operator;
};

TEST_F(ProfileCompiler, CompilesAnIntroducedProfileWhichThenPrints) {
  const std::string target = Sandbox.Path("host/Profiles/Studio.icc");
  const std::string table = Sandbox.Path("host/Profiles/Studio.LUT");
  // A click that opens a window of its own comes from a timer of its own: the script's timer does
  // not tick again while one of its steps runs.
  Operator
      .When([] { return test::FindWindow("Profile Manager V2.0"); },
            [] { QTimer::singleShot(0, [] { Click("dopen"); }); })
      .When([] { return OpenFileDialog(); },
            [this] {
              EXPECT_EQ(OpenFileDialog()->defaultSuffix(), "ini");
              OpenFileDialog()->selectFile(QString::fromStdString(Incoming));
              static_cast<QDialog*>(OpenFileDialog())->accept();
            });
  // Bringing it in starts the compiler, and the manager closes without a profile.
  EXPECT_FALSE(ChooseSettings(Driver, POMVEX_CHOOSE_PROFILE));
  EXPECT_TRUE(std::filesystem::exists(target));
  EXPECT_TRUE(std::filesystem::exists(Incoming));

  // The compiler writes the table, then names it in the profile.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return std::filesystem::exists(table) &&
               Sandbox.Read("host/Profiles/Studio.icc").find("CIECAM97LUT=Studio.LUT") !=
                   std::string::npos;
      },
      120'000));

  Operator.When([] { return test::FindWindow("Profile Manager V2.0"); },
                [] {
                  auto& tree = Control<QTreeWidget>("TreeView1");
                  QTreeWidgetItem* leaf = LeafNamed(tree, "Studio gloss");
                  ASSERT_NE(leaf, nullptr);
                  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {},
                                    tree.visualItemRect(leaf).center());
                  EXPECT_TRUE(Control<QAbstractButton>("compiled").isChecked());
                  Click("dselect");
                });
  ASSERT_TRUE(ChooseSettings(Driver, POMVEX_CHOOSE_PROFILE));
  EXPECT_EQ(TextOf(Settings.ProfilePath), target);
  EXPECT_EQ(Settings.InkSet, 0);

  Assign(Settings.OutputFile, Sandbox.Path("studio.prn"));
  QImage picture(64, 16, QImage::Format_RGB32);
  picture.fill(QColor(40, 90, 160));
  ASSERT_TRUE(PrintBitmapJob(Driver, picture, {720, 720}, 0, 0, {"studio", "studio"}));
  const view::TPrintStream printed = view::ReadPrintStream(Sandbox.Read("studio.prn"));
  EXPECT_EQ(printed.RowCount, 16);
  EXPECT_EQ(printed.Inks.size(), 4u);
}

}  // namespace
}  // namespace pomvex
