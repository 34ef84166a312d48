// The pictures and the info text by which the profile dialogs describe a profile.
#pragma once

#include <QColor>
#include <QPlainTextEdit>
#include <string>

#include "color/color_engine.h"
#include "ui/widgets/picture_frame.h"

namespace pomvex {

// The gamut and the tone curves of the profile at `path`, and its info text, one line to a line.
// A profile that cannot be read shows an empty frame and no curves; the gamut frame takes the text
// box's background, the curves `toneBackground`.
void ShowProfileDetails(TColorEngine& color, const std::string& path, TPictureFrame& gamut,
                        TPictureFrame& tone, QPlainTextEdit& text, QColor toneBackground);

}  // namespace pomvex
