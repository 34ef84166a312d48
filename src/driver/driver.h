// All of the driver's state. The other headers of this folder hold what is done with it.
#pragma once

#include <exception>
#include <memory>

#include "color/color_engine.h"
#include "driver/color_tables.h"
#include "driver/folders.h"
#include "driver/row_conversion.h"
#include "driver/status_preview.h"
#include "driver/user_interface.h"
#include "platform/registry.h"
#include "platform/system_folders.h"
#include "pomvex/plugin.h"
#include "raster/print_engine.h"

namespace pomvex {

// The values of DebugPrintMode; any other prints normally.
enum TDebugPrintMode : int32_t { kIgnoreRows = 1, kConvertRowsOnly = 2 };

struct TDriver {
  TDriver(const TSystemFolders& system, TSpooler& spooler, TUserInterface& user);

  TSystemFolders System;
  TRegistry Registry;
  TFolders Folders;
  TSpooler& Spooler;
  TUserInterface& User;

  TColorEngine Color;
  TPrinterSettings PrinterSettings{};
  TPrintJobInfo PrintJob{};
  TScreens Screens;  // as last loaded; some dither methods keep them

  // For tracking down faults; never stored.
  bool DefaultProfileSwitch = false;    // RGB tables take inverted RGB as ink, without the profile
  bool DisableGmaSwitch = false;        // tables are built without the gamut mapping
  bool DisableCachedLutSwitch = false;  // tables are neither read from the cache nor stored
  int32_t DebugPrintMode = 0;

  // From PreparePrintJob to FinalizePrintJob.
  std::unique_ptr<TPrintEngine> PrintEngine;
  int32_t PixelMode =
      0;  // the job record has it too, but the host can have that rebuilt in mid-job
  TColorTables ColorTables;
  TInkLines InkLines;
  TStatusPreview StatusPreview;

  // From OpenPrinter to ClosePrinter.
  std::unique_ptr<TStatusWindow> StatusWindow;
};

// Takes the user's stored settings, or sets and stores the defaults.
void PluginStartup(TDriver& driver);
void PluginShutdown(TDriver& driver);

// Loads the settings' profile, without its table, and makes their gamut mapping current.
void LoadSettingsProfile(TDriver& driver);

// Tells the user what went wrong, after `lead`.
void ReportFailure(TDriver& driver, const std::exception& failure, const char* lead = "") noexcept;

}  // namespace pomvex
