// "Soft Proof Virtual Printout Window": the host's preview as the printer would reproduce it under
// the colour engine's current mapping, with the controls that choose, tune, compare, store and
// print mappings. Every control works on the engine's CurrentGma.
#pragma once

#include <QDialog>
#include <QPointer>
#include <memory>

#include "ui/proof/proof_state.h"
#include "ui/proof/soft_proof.h"

class QLabel;

namespace pomvex {

namespace Ui {
class TFPREVIEWGMA;
}

class TFCOLORGRAPH;
class TFWINDOWHOLDER;
struct TEditorMemory;
class TImagePage;
class TOptionsPage;
class TStatusLine;
class TTuningPage;

class TFPREVIEWGMA : public QDialog, public TSoftProof {
  Q_OBJECT

 public:
  // The engine must hold a profile and a preview. Without an editor memory of the caller's, the
  // gamut mapping editor's store and slots last as long as the window.
  TFPREVIEWGMA(TColorEngine& engine, TUserInterface& user, TSoftProofMemory& memory,
               QWidget* parent = nullptr);
  TFPREVIEWGMA(TColorEngine& engine, TUserInterface& user, TSoftProofMemory& memory,
               TEditorMemory& editorMemory, QWidget* parent = nullptr);
  ~TFPREVIEWGMA() override;

  void LoadGma(const TGamutMapping& gma, bool disableAdd) override;
  void AddAllPresets() override;
  void PrintSamples() override;
  void BringToFront() override;
  void RepaintPicture() override;

  void SelectColor(TRgb color);
  void PaintPatchGrids();
  void RefreshPreview();
  void ShowAdjustments();
  void FillGmaList();

  // Frees the graph and the window list, now or, while a command lets messages through, once it
  // has ended.
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  TFPREVIEWGMA(TColorEngine& engine, TUserInterface& user, TSoftProofMemory& memory,
               TEditorMemory* editorMemory, QWidget* parent);

  // Runs a command of the window, and refuses one while another lets messages through.
  template <class TCommand>
  void Command(TCommand command);
  bool LetThrough();
  void FreeForms();

  void LoadRecord(const TGamutMapping& gma, bool disableAdd);
  void LoadPreset(const TIniFile& profile, int number, const std::string& desc);
  void COMBOGMAChange(int item);
  void dquick3Click(int intent);
  void pMouseMove(QPoint at);
  void pMouseDown(QPoint at);
  void ShowPage(int page);
  void dhideClick();
  // Across the screen; also down it when the window is first shown. A change of width keeps the
  // top.
  Q_INVOKABLE void CentreWindow(bool vertically);

  TFWINDOWHOLDER& ShowWindowList();
  void DGRABClick();
  void OriginalClick();
  void DADDALLClick();
  void DPRINTClick();
  void SaveGmaClick();
  void OpenGmaClick();
  void MakeDefaultClick();
  void CalibrationClick();
  void BlackGenerationClick();
  void AdvancedClick();
  void DSHOWGRAPHClick();
  void dprintminiClick();

  TProofState State;
  std::unique_ptr<TEditorMemory> OwnEditorMemory;
  TEditorMemory* EditorMemory;
  std::unique_ptr<Ui::TFPREVIEWGMA> Form;
  TTuningPage* Tuning;
  TImagePage* Image;
  TOptionsPage* Options;
  QLabel* StatusPanels[3];
  TStatusLine* ColorLine;  // the third panel
  QImage Picture;
  QPointer<TFCOLORGRAPH> Graph;
  QPointer<TFWINDOWHOLDER> List;
  int Busy = 0;
  bool Closed = false;
  bool Placed = false;  // centred on the screen once shown
};

}  // namespace pomvex
