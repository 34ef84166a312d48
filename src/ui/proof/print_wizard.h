// "Print GMA Samples": one thumbnail of the preview for each of several gamut mappings, laid out on
// one sheet and printed, so that they can be compared on the printer.
#pragma once

#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "color/color_engine.h"
#include "driver/user_interface.h"

namespace pomvex {

class Tfprintwiz : public QDialog {
 public:
  static constexpr int kMostSamples = 36;

  Tfprintwiz(TColorEngine& color, TUserInterface& user, QWidget* parent);
  ~Tfprintwiz() override;

  // The window file that will match the sheet; its name is added to the caption.
  void SetWindowFile(const std::string& path);
  // The first kMostSamples are kept.
  void SetSamples(std::vector<TGamutMapping> samples);
  void CalculateLayout();

 private:
  // While the sheet is being printed the wizard stays open.
  void reject() override;

  void GoNext();
  void GoBack();
  void ChooseMedia(bool roll);
  void ShowHeader();
  void PasteHeader();
  void OpenHeader();
  void EditHeader();
  void Print();
  // What became of the sheet, for the user.
  std::string PrintSheet();

  struct TParts;
  std::unique_ptr<TParts> Parts;
};

}  // namespace pomvex
