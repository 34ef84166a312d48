// The built library, loaded and initialised as a host would, in an environment of the test's own.
#pragma once

#include <gmock/gmock.h>

#include <optional>

#include "base/counted_string.h"
#include "plugin/plugin_object.h"
#include "support/sample_job.h"
#include "support/sandbox.h"

namespace pomvex::test {

// Lends the picture's own pixels without copying, so the picture must outlive the result. The row
// length comes from Qt, as rows may be padded.
inline TBitmap HostBitmapOf(QImage& picture) {
  return {picture.width(), picture.height(), picture.depth(),
          static_cast<int32_t>(picture.bytesPerLine()), picture.bits()};
}

// What `action` tells the user.
template <class TAction>
std::string MessagesOf(TAction action) {
  // Googletest allows one capture of stderr at a time, so the action must not start its own.
  testing::internal::CaptureStderr();
  action();
  return testing::internal::GetCapturedStderr();
}

class TPluginTest : public testing::Test {
 protected:
  // The environment is taken over first, so that both loading the library and Initialize_Plugin
  // already see the sandbox's variables.
  TPluginTest() {
    Sandbox.TakeOverEnvironment();
    Reload();
    Plugin->Initialize_Plugin();
    Plugin->SetDatatype(POMVEX_OUTPUT_FILE, Sandbox.Path("out.prn"));
  }

  // emplace destroys the old object before it makes the new one, so the two never exist side by
  // side.
  void Reload() { Plugin.emplace(DRIVER_FILE); }

  TPrinterSettings Settings() const {
    TPrinterSettings settings{};
    Plugin->Get_Plugin_Data(&settings);
    return settings;
  }

  template <class TEdit>
  void Change(TEdit edit) const {
    TPrinterSettings settings = Settings();
    edit(settings);
    Plugin->Set_Plugin_Data(&settings, sizeof settings);
  }

  // From Prepare_PrintJob to Plugin_StartPage; false if a call failed.
  bool Begin(QSize source, QSize output, int32_t mode) const {
    // The calls answer zero for success, and the chain stops at the first that does not.
    return !Plugin->Prepare_PrintJob(source.width(), source.height(), output.width(),
                                     output.height(), mode, &Name) &&
           !Plugin->Plugin_OpenPrinter() && !Plugin->Plugin_StartDoc(&Name) &&
           !Plugin->Plugin_StartPage(1);
  }

  bool SendRows(const QImage& picture, QSize output) const {
    std::array<std::vector<uint8_t>, 4> planes;
    const auto call = [&](int row) {
      return !Plugin->Plugin_PrintRow(planes[0].data(), planes[1].data(), planes[2].data(),
                                      planes[3].data(), picture.width(), output.width(), row);
    };
    for (int row = 0, last = -1; row < output.height(); ++row) {
      // Spreads the picture over the output so that first and last rows meet: 3 rows onto 5 give
      // 0, 0, 1, 1, 2. The output needs at least 2 rows, or this divides by zero.
      const int source = (picture.height() - 1) * row / (output.height() - 1);
      // Starting from -1, the first row always counts as new. A repeated source row skips the
      // conversion and sends the same planes again.
      if (std::exchange(last, source) != source) {
        planes = {};
        // Deals the interleaved bytes out to four planes, which takes a picture of 32 bits a
        // pixel.
        for (int i = 0; i < 4 * picture.width(); ++i)
          planes[i % 4].push_back(picture.scanLine(source)[i]);
        if (!call(POMVEX_CONVERT_ROW)) return false;
      }
      if (!call(row)) return false;
    }
    return true;
  }

  bool End() const {
    const bool ended = !Plugin->Plugin_EndPage() && !Plugin->Plugin_EndDoc();
    // These two run even if the page or document did not end well, so that the job is always wound
    // up.
    Plugin->Plugin_ClosePrinter();
    Plugin->Finalize_PrintJob();
    return ended;
  }

  // Answers the output file.
  std::string Print(const QImage& picture, QSize output, int32_t mode) const {
    EXPECT_TRUE(Begin(picture.size(), output, mode) && SendRows(picture, output) && End());
    return Sandbox.Read("out.prn");
  }

  TSandbox Sandbox;
  // Declared after Sandbox, so it is destroyed before the folder is removed.
  std::optional<TPluginObject> Plugin;
  // Holds a byte that is not valid UTF-8 and a control character, so each job's name carries both.
  const TString255 Name = MakeCounted<TString255>("Caf\xE9\tposter");
};

}  // namespace pomvex::test
