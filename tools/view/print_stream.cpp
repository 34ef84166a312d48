#include "view/print_stream.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "view/packed_dots.h"
#include "view/stream_grammar.h"

namespace pomvex::view {
namespace {

// Ink sets by their number of planes, those with light inks first: their dots say whether they
// can be what a stream holds, the others' cannot. The last has no light inks.
std::vector<int> InkSetsWith(int planes) {
  switch (planes) {
    case 4:
      return {0};
    case 6:
      return {2, 1};
    default:
      return {4, 3, 5};
  }
}

// One way of reading the dots of a stream, as long as they allow it.
struct TReading {
  int BitsPerDot;
  std::vector<int> InkSets;  // that its dots allow, in order of preference
  std::optional<TStreamError> Fault;
};

// Follows every reading of the dots that the options leave open, and drops those that a row
// rules out.
class TDotCheck : public TRowSink {
 public:
  explicit TDotCheck(const TReadOptions& options) : Options(options) {}

  void Header(const TPrintJob& job, int64_t planesOffset) override {
    Width = job.Width;
    std::vector<int> inkSets = InkSetsWith(job.Raster.Planes);
    if (Options.InkSet >= 0) {
      if (std::ssize(InksOf(Options.InkSet)) != job.Raster.Planes) {
        throw TStreamError(planesOffset, std::to_string(job.Raster.Planes) + " planes, but " +
                                             std::string(InkSetName(Options.InkSet)) + " has " +
                                             std::to_string(InksOf(Options.InkSet).size()) +
                                             " inks");
      }
      inkSets = {Options.InkSet};
    }
    for (const int bits : {1, 2}) {
      if (Options.BitsPerDot == 0 || Options.BitsPerDot == bits) {
        Readings.push_back({bits, inkSets, std::nullopt});
      }
    }
  }

  void Row(std::span<const TPlane> planes) override {
    Inked.resize(planes.size());
    for (size_t plane = 0; plane < planes.size(); ++plane) {
      Inked[plane] = Inked[plane] || std::ranges::any_of(planes[plane].Dots,
                                                         [](uint8_t byte) { return byte != 0; });
    }
    for (TReading& reading : Readings) {
      if (!reading.Fault) Check(reading, planes);
    }
    if (std::ranges::all_of(Readings, [](const TReading& r) { return r.Fault.has_value(); })) {
      throw *std::ranges::max(Readings, {}, [](const TReading& r) {
        return r.Fault->Offset;
      }).Fault;
    }
  }

  // Of the readings left, the first, with the first of its ink sets that the dots do not speak
  // against: a printer with light inks prints the palest tones of cyan and magenta with them, so a
  // stream whose cyan or magenta has dots and whose light inks have none was more likely printed
  // without light inks. The drops of cyan and magenta differ between the two.
  void Choose(TPrintJob& job) const {
    job.InkSet = std::max(Options.InkSet, 0);
    job.BitsPerDot = std::max(Options.BitsPerDot, 1);
    const auto left = std::ranges::find_if(Readings, [](const TReading& r) { return !r.Fault; });
    if (left == Readings.end()) return;
    job.BitsPerDot = left->BitsPerDot;
    const auto inked = [&](int plane) { return plane < std::ssize(Inked) && Inked[plane]; };
    const auto printing = std::ranges::find_if(left->InkSets, [&](int inkSet) {
      bool full = false, lighter = false;
      for (const std::span<const int> group : SplitGroupsOf(inkSet)) {
        full = full || inked(group.front());
        lighter = lighter || std::ranges::any_of(group.subspan(1), inked);
      }
      return lighter || !full;
    });
    job.InkSet = printing != left->InkSets.end() ? *printing : left->InkSets.back();
    job.Inks.assign(InksOf(job.InkSet).begin(), InksOf(job.InkSet).end());
  }

 private:
  void Check(TReading& reading, std::span<const TPlane> planes) const {
    for (const TPlane& plane : planes) {
      if (const auto fault = PackingFault(plane.Dots, Width, reading.BitsPerDot)) {
        reading.Fault.emplace(plane.Offset, *fault);
        return;
      }
    }
    std::erase_if(reading.InkSets, [&](int inkSet) {
      const auto fault = SplitFault(inkSet, planes, reading.BitsPerDot);
      if (fault && inkSet == Options.InkSet) reading.Fault = fault;
      return fault.has_value();
    });
  }

  // Light inks are split from the dots of a darker one, so no two of a group share a dot.
  static std::optional<TStreamError> SplitFault(int inkSet, std::span<const TPlane> planes,
                                                int bitsPerDot) {
    for (const std::span<const int> group : SplitGroupsOf(inkSet)) {
      for (size_t i = 0; i < group.size(); ++i) {
        for (size_t j = i + 1; j < group.size(); ++j) {
          const TPlane& a = planes[group[i]];
          const TPlane& b = planes[group[j]];
          if (const auto dot = SharedDot(a.Dots, b.Dots, bitsPerDot)) {
            const auto inks = InksOf(inkSet);
            return TStreamError(b.Offset, std::string(InkName(inks[group[i]])) + " and " +
                                              std::string(InkName(inks[group[j]])) +
                                              " both have a drop at dot " + std::to_string(*dot));
          }
        }
      }
    }
    return std::nullopt;
  }

  TReadOptions Options;
  int32_t Width = 0;
  std::vector<TReading> Readings;
  std::vector<bool> Inked;  // of each plane: whether any row gives it a dot
};

class TRowUnpacker : public TRowSink {
 public:
  TRowUnpacker(const TPrintJob& job, const TRowReader& onRow) : Job(job), OnRow(onRow) {}

  void Header(const TPrintJob& job, int64_t) override {
    Lines.assign(job.Raster.Planes, std::vector<uint8_t>(job.Width));
  }

  void Row(std::span<const TPlane> planes) override {
    for (size_t plane = 0; plane < planes.size(); ++plane) {
      UnpackDots(planes[plane].Dots, Job.BitsPerDot, Lines[plane]);
    }
    OnRow(NextRow++, Lines);
  }

 private:
  const TPrintJob& Job;
  const TRowReader& OnRow;
  std::vector<std::vector<uint8_t>> Lines;
  int64_t NextRow = 0;
};

}  // namespace

TPrintJob ScanPrintStream(std::string_view stream, const TReadOptions& options) {
  if (options.BitsPerDot < 0 || options.BitsPerDot > 2 || options.InkSet < -1 ||
      options.InkSet >= kInkSetCount) {
    throw std::invalid_argument("No such way of reading a print stream.");
  }
  TDotCheck check(options);
  TPrintJob job = TStreamGrammar(stream, check, true).Read();
  check.Choose(job);
  return job;
}

void ReadRows(std::string_view stream, const TPrintJob& job, const TRowReader& onRow) {
  TRowUnpacker unpacker(job, onRow);
  TStreamGrammar(stream, unpacker, false).Read();
}

const std::vector<uint8_t>& TPrintStream::DotsOf(TInk ink) const {
  const auto plane = std::ranges::find(Inks, ink);
  if (plane == Inks.end()) throw std::out_of_range("The job has no " + std::string(InkName(ink)));
  return Planes[plane - Inks.begin()];
}

TPrintStream ReadPrintStream(std::string_view stream, const TReadOptions& options) {
  TPrintStream printed;
  static_cast<TPrintJob&>(printed) = ScanPrintStream(stream, options);
  printed.Planes.resize(printed.Raster.Planes);
  for (auto& plane : printed.Planes) plane.reserve(printed.Width * printed.RowCount);
  ReadRows(stream, printed, [&](int64_t, std::span<const std::vector<uint8_t>> lines) {
    for (size_t i = 0; i < lines.size(); ++i) {
      printed.Planes[i].insert(printed.Planes[i].end(), lines[i].begin(), lines[i].end());
    }
  });
  return printed;
}

}  // namespace pomvex::view
