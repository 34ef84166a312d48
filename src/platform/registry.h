// The user's stored settings: typed values under keys, in one file that several hosts may share.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pomvex {

inline constexpr std::string_view kDriverKey = R"(\software\Delvantix)";

enum class TValueType { String, Binary };

struct TRegistryValue {
  TValueType Type;
  std::string Data;
};

// Keys and names match without case. Nothing is kept in memory, so what another host has stored
// shows at once.
class TRegistry {
 public:
  // A change waits up to `lockWait` for another host's change to end, then fails.
  explicit TRegistry(std::string folder,
                     std::chrono::milliseconds lockWait = std::chrono::seconds(10))
      : Folder(std::move(folder)), LockWait(lockWait) {}

  // A store that is missing, unreadable or damaged has no values.
  std::optional<TRegistryValue> Read(std::string_view key, std::string_view name) const;

  // Throws std::system_error. A damaged store is set aside as "registry.json.damaged-<time>", where
  // <time> is the UTC date and time of day, as in 20261230-154306.
  void Write(std::string_view key, std::string_view name, const TRegistryValue& value) const;

  // Sets aside a store that is there and readable but cannot be understood, and answers its new
  // path. Throws std::system_error when it cannot be moved.
  std::optional<std::string> SetAsideDamaged() const;

  // The names of a key's values, in the order in which they were first stored.
  std::vector<std::string> ValueNames(std::string_view key) const;

  // A value that is missing is no error. Throws std::system_error.
  void Delete(std::string_view key, std::string_view name) const;

 private:
  std::string StorePath() const { return Folder + "registry.json"; }

  std::string Folder;
  std::chrono::milliseconds LockWait;
};

}  // namespace pomvex
