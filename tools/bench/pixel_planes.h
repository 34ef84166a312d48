// The host's split of a picture's rows into the planes that the driver reads.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pomvex::bench {

// Red, green, blue pixels into planes of blue, green and red, `width` bytes each.
void SplitPixelsPlain(const uint8_t* pixels, size_t width, uint8_t* blue, uint8_t* green,
                      uint8_t* red);

// The same, a vector at a time where the processor has them.
void SplitPixels(const uint8_t* pixels, size_t width, uint8_t* blue, uint8_t* green, uint8_t* red);

}  // namespace pomvex::bench
