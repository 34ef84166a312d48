/*
 * Finds the smallest rectangle that holds the ink of a page stored as raw PBM or as TIFF. Either
 * entry function reads the whole file into memory, decodes its header and gives the rows from top
 * to bottom to a TAreaFinder, whose Finish then yields the rectangle. A PBM file may hold several
 * images, whose areas Merge joins. A TIFF image comes in strips, which TTiffReader locates and
 * UnpackBits expands when they are compressed. Unsupported layouts raise std::runtime_error.
 */
#include "dot_files.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <vector>

namespace pomvex::bench {
namespace {

// Rows of packed pixels, most significant bits first; a pixel is inked when any of its bits is set.
class TAreaFinder {
 public:
  TAreaFinder(int width, int height, int bitsPerPixel)
      : BitsPerPixel(bitsPerPixel), Columns(RowBytes(width, bitsPerPixel), 0) {
    Area.Width = width;
    Area.Height = height;
    // Top starts below the last row and Bottom at -1, so the first inked row replaces both, and a
    // Bottom that is still negative means that no row had ink.
    Area.Top = height;
  }

  static size_t RowBytes(int width, int bitsPerPixel) {
    // Rounds up to whole bytes: 10 pixels of one bit take (10 + 7) / 8 = 2. The cast comes first
    // so that the product is computed in size_t.
    return (size_t(width) * bitsPerPixel + 7) / 8;
  }

  // Rows are ORed together into Columns, so that a single scan in Finish finds the left and right
  // edges of the whole page. The row must hold Columns.size() bytes.
  void AddRow(int y, const uint8_t* row) {
    bool inked = false;
    for (size_t i = 0; i < Columns.size(); ++i) {
      Columns[i] |= row[i];
      inked = inked || row[i] != 0;
    }
    if (!inked) return;
    Area.Top = std::min(Area.Top, y);
    Area.Bottom = std::max(Area.Bottom, y);
  }

  TInkedArea Finish() {
    // The result keeps its default Right of -1, which lies left of Left and so makes it Blank.
    if (Area.Bottom < 0) return {Area.Width, Area.Height};
    Area.Left = Area.Width;
    for (int x = 0; x < Area.Width; ++x) {
      const size_t bit = size_t(x) * BitsPerPixel;
      // Selects the bits of pixel x, counted from the top of its byte: with 4 bits, x = 5 starts
      // at bit 20, in byte 2, and the mask is 15 << 0. This holds for 1, 2, 4 or 8 bits, where a
      // pixel stays within one byte.
      const int mask = ((1 << BitsPerPixel) - 1) << (8 - BitsPerPixel - bit % 8);
      if ((Columns[bit / 8] & mask) == 0) continue;
      Area.Left = std::min(Area.Left, x);
      Area.Right = x;
    }
    return Area;
  }

 private:
  int BitsPerPixel;
  std::vector<uint8_t> Columns;
  TInkedArea Area;
};

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(file), {}};
}

// A header field of a PBM file: a number after white space and comments.
int PbmNumber(const std::vector<uint8_t>& bytes, size_t& at) {
  // A comment runs to the end of its line; the line feed itself is then skipped as white space.
  while (at < bytes.size() && (std::isspace(bytes[at]) || bytes[at] == '#')) {
    if (bytes[at] == '#') {
      while (at < bytes.size() && bytes[at] != '\n') ++at;
    } else {
      ++at;
    }
  }
  int number = 0;
  // Reading stops at the first byte after the digits, which the caller has to step over itself.
  const size_t start = at;
  while (at < bytes.size() && std::isdigit(bytes[at])) number = number * 10 + (bytes[at++] - '0');
  if (at == start) throw std::runtime_error("a PBM header lacks a number");
  return number;
}

void Merge(TInkedArea& all, const TInkedArea& one) {
  // Blank areas are sorted out first because their Left 0 and Right -1 are no real edges, and min
  // would pull Left to 0. If all is blank, it takes over one entirely, page size included.
  if (one.Blank()) return;
  if (all.Blank()) {
    all = one;
    return;
  }
  all.Left = std::min(all.Left, one.Left);
  all.Top = std::min(all.Top, one.Top);
  all.Right = std::max(all.Right, one.Right);
  all.Bottom = std::max(all.Bottom, one.Bottom);
}

// Reads numbers and strips from a TIFF file held in memory. The pointers that At returns lead into
// Bytes, so they last no longer than the reader.
class TTiffReader {
 public:
  explicit TTiffReader(std::vector<uint8_t> bytes) : Bytes(std::move(bytes)) {
    if (Bytes.size() < 8) throw std::runtime_error("too short for a TIFF file");
    Little = Bytes[0] == 'I';
  }

  uint32_t Get(size_t at, int size) const {
    if (at + size > Bytes.size()) throw std::runtime_error("a TIFF offset lies beyond the file");
    uint32_t value = 0;
    for (int i = 0; i < size; ++i) {
      // The least significant byte is taken first in either byte order: the big-endian bytes 01 2C
      // give 2C and then 01 shifted by 8, which makes 300.
      const uint32_t byte = Bytes[at + (Little ? i : size - 1 - i)];
      value |= byte << (8 * i);
    }
    return value;
  }

  // The first directory's SHORT and LONG fields, each as a list.
  std::map<int, std::vector<uint32_t>> Fields() const {
    std::map<int, std::vector<uint32_t>> fields;
    const size_t directory = Get(4, 4);
    const uint32_t count = Get(directory, 2);
    for (uint32_t n = 0; n < count; ++n) {
      // The directory starts with a two-byte count, followed by entries of 12 bytes: tag, type,
      // number of values, and the values or their offset.
      const size_t entry = directory + 2 + 12 * n;
      const uint32_t type = Get(entry + 2, 2);
      const uint32_t values = Get(entry + 4, 4);
      const int size = type == 3 ? 2 : type == 4 ? 4 : 0;
      // Fields of other types are left out, so to the callers they look absent.
      if (size == 0) continue;
      // Values that fit into four bytes stand in the entry itself: two SHORTs do, while three are
      // found through an offset.
      const size_t at = values * size <= 4 ? entry + 8 : Get(entry + 8, 4);
      std::vector<uint32_t>& list = fields[static_cast<int>(Get(entry, 2))];
      for (uint32_t i = 0; i < values; ++i) list.push_back(Get(at + size_t(i) * size, size));
    }
    return fields;
  }

  const uint8_t* At(size_t offset, size_t count) const {
    if (offset + count > Bytes.size())
      throw std::runtime_error("a TIFF strip lies beyond the file");
    return Bytes.data() + offset;
  }

 private:
  std::vector<uint8_t> Bytes;
  bool Little = true;
};

// A count byte of 254 means -2 and writes the next byte three times; -128 writes nothing. A
// literal run that outlasts the input is cut to what is there, and the caller notices the missing
// bytes by the size.
std::vector<uint8_t> UnpackBits(const uint8_t* in, size_t count) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i < count;) {
    // A signed count: n >= 0 copies the n + 1 bytes that follow, -127..-1 repeats the next 1 - n
    // times.
    const int n = in[i] < 128 ? in[i] : in[i] - 256;
    ++i;
    if (n >= 0) {
      const size_t run = std::min<size_t>(n + 1, count - i);
      out.insert(out.end(), in + i, in + i + run);
      i += run;
    } else if (n != -128 && i < count) {
      out.insert(out.end(), size_t(1 - n), in[i++]);
    }
  }
  return out;
}

// Gives the first value even if the field lists several, and absent if the field is missing or
// empty.
uint32_t Only(const std::map<int, std::vector<uint32_t>>& fields, int tag, uint32_t absent) {
  const auto found = fields.find(tag);
  return found == fields.end() || found->second.empty() ? absent : found->second[0];
}

}  // namespace

TInkedArea InkedAreaOfPbm(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadAll(path);
  TInkedArea all;
  for (size_t at = 0; at < bytes.size();) {
    if (bytes.size() - at < 2 || bytes[at] != 'P' || bytes[at + 1] != '4') {
      // White space may follow the last image, but anything else that does not begin a new one is
      // an error.
      if (std::all_of(bytes.begin() + at, bytes.end(), [](uint8_t b) { return std::isspace(b); }))
        break;
      throw std::runtime_error(path + " holds something other than raw PBM images");
    }
    at += 2;
    const int width = PbmNumber(bytes, at);
    const int height = PbmNumber(bytes, at);
    // One white space byte separates the height from the pixels. Skipping more could swallow pixel
    // data that happens to look like white space.
    ++at;
    const size_t rowBytes = TAreaFinder::RowBytes(width, 1);
    if (bytes.size() - at < rowBytes * height) throw std::runtime_error(path + " ends early");
    TAreaFinder finder(width, height, 1);
    for (int y = 0; y < height; ++y, at += rowBytes) finder.AddRow(y, bytes.data() + at);
    // The size is set even if the image is blank, so that a width still zero after the loop counts
    // as no image.
    if (all.Width == 0) all = {width, height};
    Merge(all, finder.Finish());
  }
  if (all.Width == 0) throw std::runtime_error(path + " holds no image");
  return all;
}

TInkedArea InkedAreaOfTiff(const std::string& path) {
  const TTiffReader tiff(ReadAll(path));
  const auto fields = tiff.Fields();
  const int width = static_cast<int>(Only(fields, 256, 0));
  const int height = static_cast<int>(Only(fields, 257, 0));
  const uint32_t compression = Only(fields, 259, 1);
  const int samples = static_cast<int>(Only(fields, 277, 1));
  // These are the bits of a whole pixel: four samples of one bit make 4. The depth of the first
  // sample is taken for the others.
  const int bits = static_cast<int>(Only(fields, 258, 1)) * samples;
  // Without this field, one strip is taken to hold the whole picture.
  const int rowsPerStrip = static_cast<int>(Only(fields, 278, height));
  // Data may be uncompressed (1) or PackBits (32773), with the samples of a pixel side by side,
  // and both the strip offsets (273) and their byte counts (279) are required.
  if (width < 1 || height < 1 || (compression != 1 && compression != 32773) ||
      Only(fields, 284, 1) != 1 || !fields.contains(273) || !fields.contains(279)) {
    throw std::runtime_error(path + " is not a kind of TIFF file that this reads");
  }
  const std::vector<uint32_t>& offsets = fields.at(273);
  const std::vector<uint32_t>& counts = fields.at(279);
  const size_t rowBytes = TAreaFinder::RowBytes(width, bits);
  TAreaFinder finder(width, height, bits);
  int y = 0;
  for (size_t strip = 0; strip < offsets.size() && strip < counts.size(); ++strip) {
    const uint8_t* data = tiff.At(offsets[strip], counts[strip]);
    std::vector<uint8_t> rows = compression == 1 ? std::vector<uint8_t>(data, data + counts[strip])
                                                 : UnpackBits(data, counts[strip]);
    // The last strip may hold fewer rows: 1000 rows at 300 a strip end with a strip of 100.
    const int stripRows = std::min(rowsPerStrip, height - y);
    // AddRow reads a full row without knowing where the strip ends, so a short one has to be
    // stopped here.
    if (rows.size() < rowBytes * stripRows) throw std::runtime_error(path + ": a strip is short");
    for (int r = 0; r < stripRows; ++r, ++y) finder.AddRow(y, rows.data() + rowBytes * r);
  }
  if (y != height) throw std::runtime_error(path + " lacks rows");
  return finder.Finish();
}

}  // namespace pomvex::bench
