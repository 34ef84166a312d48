// A profile with its ink table, as a user receives them by mail, loaded as a job loads them and
// then used to convert colours.
//
// Input: the profile's text, then "\n#LUT\n", a byte of choices, a black generation (40 bytes,
// whose numbers may be anything at all), and the table's bytes. The choices say whether the nodes
// given are repeated to fill a whole table, what stands where the files should be, and whether the
// table's first 5300 bytes are rather the points of a gamut boundary, which a profile holds in
// base64, where text mutations would hardly ever reach it.
#include <QByteArray>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "color/black_generation.h"
#include "color/color_engine.h"
#include "color/ink_lut.h"
#include "fuzz_support.h"

using namespace pomvex;

namespace {

std::string WholeTable(std::string_view given) {
  std::string table(sizeof(TLutFileHeader) + sizeof(TInkLut::Nodes), '\0');
  const int32_t mark = kLutFileMark;
  std::memcpy(table.data(), &mark, sizeof mark);
  const std::string_view nodes = given.substr(std::min(given.size(), sizeof(TLutFileHeader)));
  if (nodes.empty()) return table;
  for (size_t at = sizeof(TLutFileHeader); at < table.size(); at += nodes.size())
    table.replace(at, std::min(nodes.size(), table.size() - at),
                  nodes.substr(0, table.size() - at));
  return table;
}

void CheckInks(const TBlackGeneration& blackGen, const TInks& inks) {
  for (int ink = 0; ink < kInkCount; ++ink) {
    if (inks[ink] < 0 || inks[ink] > 255) std::abort();
  }
  const int others = inks.C + inks.M + inks.Y + inks.O + inks.G;
  if (others > std::max(0, std::max(blackGen.InkLimit, inks.K) - inks.K)) std::abort();
}

// A boundary section ahead of the profile's own: its two counts, then whatever the input holds for
// the black lightness, the two reserved words and the 21 x 21 points.
std::string BoundarySection(std::string_view points) {
  const int32_t header[] = {20, 20};
  std::string bytes(reinterpret_cast<const char*>(header), sizeof header);
  bytes += points;
  const std::string text = QByteArray::fromStdString(bytes).toBase64().toStdString();
  std::string section = "[GBD]\r\n";
  int count = 0;
  for (size_t at = 0; at < text.size(); at += 60, ++count)
    section += std::to_string(count) + "=" + text.substr(at, 60) + "\r\n";
  return section + "COUNT=" + std::to_string(count) + "\r\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::TInput input(data, size);
  const std::string_view profileText = input.Until("\n#LUT\n");
  const uint8_t layout = input.Byte();
  const auto blackGen = input.Number<TBlackGeneration>();
  const std::string_view boundary = layout & 32 ? input.Take(5312 - 8) : std::string_view();
  const std::string_view table = input.All();

  static TColorEngine engine(fuzz::PrivateFolder());
  const std::string profilePath = fuzz::PrivateFolder() + "fuzz.icc";
  const std::string profile = boundary.empty()
                                  ? std::string(profileText)
                                  : BoundarySection(boundary) + std::string(profileText);
  fuzz::Place(profilePath, profile, layout >> 1 & 3);
  fuzz::Place(fuzz::PrivateFolder() + "fuzz.LUT", layout & 1 ? WholeTable(table) : table,
              layout >> 3 & 3);
  try {
    LoadProfile(engine, profilePath, true);
  } catch (const TProfileError&) {
    return 0;
  }

  std::vector<TRgb> colors;
  for (int r = 0; r < 256; r += 51) {
    for (int g = 0; g < 256; g += 85) {
      for (int b = 0; b < 256; b += 85) colors.push_back({r, g, b});
    }
  }
  std::vector<TInks> batch(colors.size());
  ColorsToInks(engine, colors, batch);
  for (size_t i = 0; i < colors.size(); ++i) {
    TInks amounts = ColorToInks(engine, colors[i]);
    // The tables are built many colours at a time, and must be what one at a time gives.
    if (!(amounts == batch[i])) std::abort();
    GenerateBlack(blackGen, engine.Curves, amounts);
    LimitInk(blackGen, amounts);
    CheckInks(blackGen, amounts);
    TInks values = Inverted(amounts);
    ApplyInkCurveTables(engine.Curves, values);
    FoldBlackIntoCmy(engine.Curves, values);
  }
  const std::vector<TLab> labs = {{0, 0, 0}, {100, 0, 0}, {50, 127, -128}, {-5, 300, 300}};
  std::vector<TInks> labBatch(labs.size());
  ColorsToInks(engine, labs, labBatch);
  for (size_t i = 0; i < labs.size(); ++i) {
    if (!(ColorToInks(engine, labs[i]) == labBatch[i])) std::abort();
  }
  FreeProfile(engine);
  return 0;
}
