// The "GMA Window List": a panel of sample windows, each keeping a gamut mapping of its own with a
// picture of the preview under it, to be compared side by side, saved and printed.
#pragma once

#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "color/color_engine.h"
#include "driver/user_interface.h"
#include "ui/proof/soft_proof.h"

namespace pomvex {

class TFGMAWINDOW;

class TFWINDOWHOLDER : public QMainWindow {
 public:
  enum class TView { Small, Large };

  TFWINDOWHOLDER(TColorEngine& color, TUserInterface& user, TSoftProof& proof, QWidget* owner);
  // Frees the sample windows.
  ~TFWINDOWHOLDER() override;

  // A window with its own copy of `gma`, appended to the list, with the status refreshed, and
  // shown: at the placement offset, or else where the panel puts a new child. A record whose
  // Method is -1 is the unmapped original, which cannot be loaded back.
  TFGMAWINDOW& AddSampleWindow(const QImage& picture, const TGamutMapping& gma,
                               const std::string& caption, TView view, bool atOffset);

  // Hidden windows included.
  int WindowCount() const;
  // In list order.
  std::vector<TGamutMapping> VisibleRecords() const;

  void SaveGmaWindows(const std::string& path) const;
  void FreeGmaWindows();
  void UpdateStatus();
  void tooltileClick();
  void toolcascadeClick();

 private:
  void SetViews(bool small);
  void CloseAll();
  void Open();
  void OpenFile(const std::string& path);
  void Save();
  void LoadBack(TFGMAWINDOW& window, bool edit);

  struct TParts;
  std::unique_ptr<TParts> Parts;
};

}  // namespace pomvex
