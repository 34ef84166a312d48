/*
 * Describes one profile in two picture frames and a text box: both pictures share one fallback,
 * while the info text is read outside the try block.
 */
#include "ui/widgets/profile_details.h"

#include <exception>

#include "base/text.h"
#include "drawing/profile_pictures.h"
#include "driver/profile_library.h"

namespace pomvex {

void ShowProfileDetails(TColorEngine& color, const std::string& path, TPictureFrame& gamut,
                        TPictureFrame& tone, QPlainTextEdit& text, QColor toneBackground) {
  const QColor background = text.palette().color(QPalette::Base);
  try {
    gamut.SetPicture(FramePreviewBitmap(background, MakeGamutPreview(color, path)));
    tone.SetPicture(MakeToneCurvePreview(color, path, toneBackground));
  } catch (const std::exception&) {
    // Whoever shows the profile tells the user what is wrong with it.
    gamut.SetPicture(FramePreviewBitmap(background, {}));
    // Both frames are reset, since the gamut may already be set when the tone curves throw.
    tone.SetPicture({});
  }
  QStringList lines;
  for (const std::string& line : ReadProfileInfoText(path)) lines.append(DisplayText(line));
  text.setPlainText(lines.join('\n'));
}

}  // namespace pomvex
