// A profile and pictures to print. Hashes in the tests were computed from these very bytes by a
// separate model of the driver, so changing them means changing those.
#pragma once

#include <QImage>
#include <array>
#include <cstdint>
#include <string>

#include "support/sandbox.h"

namespace pomvex::test {

// The intents of the sample profile's mappings, beside its default.
inline constexpr int kKneeIntent = 3;
inline constexpr int kCuspClipIntent = 2;

// Writes "<stem>.icc" and "<stem>.LUT", and answers the profile's path.
std::string WriteSampleProfile(const TSandbox& sandbox, const std::string& stem = "gloss");

using TPixelBytes = std::array<uint8_t, 4>;

// 32 bits a pixel: busy, with every ink code but the spot colour's, then 23 flat columns.
QImage SamplePicture(int width, int height);

QImage FlatPicture(int width, int height, TPixelBytes pixel);

}  // namespace pomvex::test
