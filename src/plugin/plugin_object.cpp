#include "plugin/plugin_object.h"

#include <dlfcn.h>

#include <filesystem>

#include "base/counted_string.h"

namespace pomvex {

TPluginObject::TPluginObject(const std::string& fileName, int32_t ownerWindow) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(fileName, error)) return;
  // Given a bare name, the system would search its own folders instead.
  Library = dlopen(std::filesystem::absolute(fileName, error).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!Library) return;
  LoadedFile = fileName;

#define POMVEX_BIND(name) name = reinterpret_cast<decltype(name)>(dlsym(Library, #name));
  POMVEX_BIND(Query_Printer)
  if (!Valid()) return;
  POMVEX_FURTHER_ENTRY_POINTS(POMVEX_BIND)
#undef POMVEX_BIND

  SetDatatype(POMVEX_OWNER_WINDOW, std::to_string(ownerWindow));
}

TPluginObject::~TPluginObject() {
  SetDatatype(POMVEX_OWNER_WINDOW, "");
  if (Library) dlclose(Library);
}

int TPluginObject::SetDatatype(int32_t kind, std::string_view text) const {
  const auto value = MakeCounted<TString255>(text);
  return Set_Plugin_Datatype ? Set_Plugin_Datatype(kind, &value) : 0;
}

}  // namespace pomvex
