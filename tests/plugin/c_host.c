/* A host that knows neither C++ nor Qt: c_host DRIVER OUTPUT unload|stay|atexit.
 * It loads the driver three times over, printing a line and drawing a plot each time. */

#include <dlfcn.h>
#include <stdlib.h>
#include <string.h>

#include "pomvex/plugin.h"

#define CALL(name) (__extension__(__typeof__(&name)) dlsym(driver, #name))

static int Use(void* driver, const char* output) {
  TString255 text = {(uint8_t)strlen(output), {0}};
  memcpy(text.Chars, output, text.Length);
  uint8_t black[4] = {255, 0, 0, 1};
  const TBitmap bitmap = {1, 1, 32, 4, black};
  const TPoint dpi = {10, 720};

  CALL(Initialize_Plugin)();
  CALL(Set_Plugin_Datatype)(POMVEX_OUTPUT_FILE, &text);
  const int failed = CALL(Plugin_Rip_BMP)(&bitmap, POMVEX_PIXELS_INK, dpi, 1, &text, &text);
  TBitmap* plot = CALL(Get_GMA_Data)(POMVEX_GAMUT_PLOT, 0, 50, 50);
  const int drawn = plot != NULL;
  free(plot);
  return !failed && drawn;
}

static void* lastDriver;

static void CleanUp(void) {
  void* driver = lastDriver;
  CALL(Plugin_ClosePrinter)();
  CALL(Finalize_PrintJob)();
  CALL(Finalize_Plugin)();
}

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  if (strcmp(argv[3], "atexit") == 0) atexit(CleanUp);
  for (int round = 0; round < 3; ++round) {
    void* driver = lastDriver = dlopen(argv[1], RTLD_NOW);
    if (!driver || !Use(driver, argv[2])) return 1;
    if (strcmp(argv[3], "unload") == 0) dlclose(driver);
  }
  return 0;
}
