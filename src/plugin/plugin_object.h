// The host's side of the interface: loads a driver and binds its entry points.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pomvex/plugin.h"

// All but Query_Printer, by which a driver is recognised.
// clang-format off
#define POMVEX_FURTHER_ENTRY_POINTS(X)                                                          \
  X(Initialize_Plugin) X(Set_Plugin_Preview) X(Finalize_Plugin) X(Set_Plugin_Data)              \
  X(Get_Plugin_Data) X(Choose_Plugin_Data) X(Set_Plugin_Datatype) X(Get_Plugin_Datatype)        \
  X(Get_GMA_Data) X(Get_GMA_Desc) X(Get_Plugin_Settings) X(Prepare_PrintJob)                    \
  X(Finalize_PrintJob) X(Insert_SpotColor) X(Force_InkColor) X(Plugin_OpenPrinter)              \
  X(Plugin_StartDoc) X(Plugin_StartPage) X(Plugin_StartCut) X(Plugin_EndCut) X(Plugin_EndPage)  \
  X(Plugin_EndDoc) X(Plugin_ClosePrinter) X(Plugin_PrintRow) X(Plugin_PrintVector)              \
  X(Plugin_Status) X(Plugin_CustomEvent) X(Plugin_Load_Profile) X(Plugin_Free_Profile)          \
  X(Plugin_Rip_BMP) X(Plugin_SpoolPrintJob)
// clang-format on

namespace pomvex {

class TPluginObject {
 public:
  // Tells the driver which X11 window owns its own; calling Initialize_Plugin is left to the host.
  // A file that is no driver gives an object that is not valid.
  explicit TPluginObject(const std::string& fileName, int32_t ownerWindow = 0);
  TPluginObject(const TPluginObject&) = delete;
  TPluginObject& operator=(const TPluginObject&) = delete;
  ~TPluginObject();

  bool Valid() const { return Query_Printer != nullptr; }

  // Empty unless the file could be loaded as a library.
  const std::string& FileName() const { return LoadedFile; }

  // What Set_Plugin_Datatype answers; 0 when there is none to call.
  int SetDatatype(int32_t kind, std::string_view text) const;

  // Null where the library lacks the name.
#define POMVEX_DECLARE(name) decltype(&::name) name = nullptr;  // NOLINT(bugprone-macro-*)
  POMVEX_DECLARE(Query_Printer)
  POMVEX_FURTHER_ENTRY_POINTS(POMVEX_DECLARE)
#undef POMVEX_DECLARE

 private:
  void* Library = nullptr;
  std::string LoadedFile;
};

}  // namespace pomvex
