// The registry store, "registry.json", which another host, or the user, may have written: it is
// read, written to and read back, and the driver's settings and folders are taken from it.
//
// Input: a byte that says what stands where the store should be, a name (up to "\n#\n"), a value
// (up to the next "\n#\n"), and then the store's text.
#include <cstdlib>
#include <filesystem>

#include "driver/folders.h"
#include "driver/settings.h"
#include "fuzz_support.h"
#include "platform/registry.h"

using namespace pomvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::TInput input(data, size);
  const uint8_t kind = input.Byte();
  const std::string name(input.Until("\n#\n"));
  const std::string value(input.Until("\n#\n"));
  const std::string store = fuzz::PrivateFolder() + "registry/";
  // A damaged store is set aside under a new name each time, which would pile up.
  std::filesystem::remove_all(store);
  std::filesystem::create_directories(store);
  fuzz::Place(store + "registry.json", input.All(), kind & 3);

  const TRegistry registry(store);
  TPrinterSettings settings{};
  LoadSettingsFromRegistry(registry, settings);
  const TFolders folders(
      TSystemFolders{.HostDir = fuzz::PrivateFolder(), .ConfigDir = store, .TempRoot = store});
  for (const char* setting : {"DataDir", "ProfileDir", "CacheDir", "TempDir"}) {
    try {
      folders.ReadPathSetting(setting);
    } catch (const std::runtime_error&) {
      // A value that is not a string is refused with a message.
    }
  }
  try {
    folders.GetDataDir();
  } catch (const std::runtime_error&) {
  }
  for (const std::string& stored : registry.ValueNames(kDriverKey))
    registry.Read(kDriverKey, stored);

  // What is written reads back, whatever the store held before; a store in the way is an error.
  const TValueType type = kind & 4 ? TValueType::Binary : TValueType::String;
  try {
    registry.Write(kDriverKey, name, {type, value});
  } catch (const std::system_error&) {
    return 0;
  }
  const std::optional<TRegistryValue> read = registry.Read(kDriverKey, name);
  if (!read || read->Type != type || read->Data != value) std::abort();
  // Another value of the same name, but for case, may come to light after the delete.
  registry.Delete(kDriverKey, name);
  return 0;
}
