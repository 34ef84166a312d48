// From ink amounts, and from ink-coded pixels (see POMVEX_PIXELS_INK), to what is printed.
#pragma once

#include <array>
#include <cstdint>

#include "color/black_generation.h"
#include "color/color_engine.h"

namespace pomvex {

struct TCodedPixel {
  std::array<uint8_t, 3> Amounts{};
  uint8_t Code = 0;
};

// Black generation, the ink limit and the ink curves. Answers ink values.
TInks PrintedValues(const TColorEngine& color, TInks amounts);
// The same, for many colours: `black` holds black generation under the engine's settings.
TInks PrintedValues(const TColorEngine& color, const TBlackGenerator& black, TInks amounts);

// Deals the three amounts out to the inks that the code chooses. Throws for the spot-colour code.
TInks RouteCodedChannels(const TCodedPixel& pixel);

// Answers ink values. Throws for the spot-colour code.
TInks ConvertCodedPixel(const TColorEngine& color, const TCodedPixel& pixel);

}  // namespace pomvex
