// CIECAM97s in its revised form: linear chromatic adaptation, and black at an achromatic signal of
// 0. XYZ is scaled so that white has Y = 1. The short names are those of the literature.
#pragma once

#include "color/jab.h"
#include "color/matrix.h"

namespace pomvex {

enum class TSurround { FromRatio = 0, Dark = 1, Dim = 2, Average = 3, CutSheet = 4 };

// How a colour is looked at.
struct TScene {
  TSurround Surround = TSurround::Average;
  TColorTriple White{};
  double Yb = 0.2;                // luminance factor of the background
  double LA = 0;                  // adapting luminance
  double ReferenceLuminance = 0;  // serves only TSurround::FromRatio
  double FlareRatio = 0;          // share of the white's luminance that is added as flare
  TColorTriple FlareColor{};
};

// A scene with all that the model derives from it.
struct TViewingConditions {
  TScene Scene;
  double SurroundImpact = 0;  // c
  double Nc = 0;
  double FlareScale = 0;
  double FlareScaleInverse = 0;
  TColorTriple Flare{};
  TColorTriple Adaptation{};  // the gain of each Bradford channel
  double N = 0;
  double ChromaFactor = 0;
  double FL = 0;
  double Nbb = 0;  // equal to Ncb
  double Z = 0;
  double Aw = 0;
};

TSurround SurroundFromRatio(double la, double referenceLuminance);
TViewingConditions InitViewingConditions(const TScene& scene);

// Both give a finite result for every input: a component that cannot be computed is 0.
TJab ModelXyzToJab(const TViewingConditions& conditions, const TColorTriple& xyz);
TColorTriple ModelJabToXyz(const TViewingConditions& conditions, const TJab& color);

}  // namespace pomvex
