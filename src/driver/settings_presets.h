// Named copies of the whole settings block, which the user keeps beside the current settings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/registry.h"
#include "pomvex/plugin.h"

namespace pomvex {

inline constexpr std::string_view kPresetKey = R"(\software\Delvantix\Pomvex_CJ)";

// Names compare without case.
class TSettingsPresets {
 public:
  explicit TSettingsPresets(const TRegistry& registry) : Registry(registry) {}

  std::vector<std::string> Names() const;

  // Leaves the block as it was unless a whole block is stored under the name, which is then taken
  // as it stands. False when nothing was taken.
  bool Load(std::string_view name, TPrinterSettings& settings) const;

  // Replaces a value of the same name. Throws std::system_error.
  void Store(std::string_view name, const TPrinterSettings& settings) const;
  void Remove(std::string_view name) const;

 private:
  const TRegistry& Registry;
};

}  // namespace pomvex
