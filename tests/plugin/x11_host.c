/* A host in C with an X11 window of its own: x11_host DRIVER OUTPUT unload|stay|midjob.
 * It prints its window's id and then, twice over, runs a job until the user aborts it. */

#include <dlfcn.h>
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <threads.h>
#include <xcb/xcb.h>

#include "pomvex/plugin.h"

/* The prototype comes from the header, so arguments are checked although the function is looked up
   at run time. The macro uses whatever `driver` is in scope. */
#define CALL(name) (__extension__(__typeof__(&name)) dlsym(driver, #name))

/* Static because EndJob also runs as an exit handler, which gets no arguments. */
static void* driver;
static xcb_connection_t* display;

static xcb_window_t OpenWindow(void) {
  display = xcb_connect(NULL, NULL);
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(display)).data;
  const xcb_window_t window = xcb_generate_id(display);
  xcb_create_window(display, 0, window, screen->root, 0, 0, 200, 200, 0, 0, 0, 0, NULL);
  xcb_map_window(display, window);
  /* Requests wait in a buffer of the connection. Without the flush, the window might not exist
     when its id is printed. */
  xcb_flush(display);
  return window;
}

/* The length is a single byte, so a value may have at most 255 characters. */
static void Set(int32_t kind, const char* value) {
  TString255 text = {(uint8_t)strlen(value), {0}};
  memcpy(text.Chars, value, text.Length);
  CALL(Set_Plugin_Datatype)(kind, &text);
}

/* Returns 1 only if the status became nonzero with no call failing. At 10 ms a row, the 6000 rows
   give the user at least a minute to abort. */
static int PrintUntilAborted(void) {
  const TString255 name = {3, "job"};
  const uint8_t pixel = 1;
  int failed = CALL(Prepare_PrintJob)(1, 1, 8, 6000, POMVEX_PIXELS_INK, &name) ||
               CALL(Plugin_OpenPrinter)() || CALL(Plugin_StartDoc)(&name);
  for (int row = 0; !failed && row < 6000 && !CALL(Plugin_Status)(); ++row) {
    failed = CALL(Plugin_PrintRow)(&pixel, &pixel, &pixel, &pixel, 1, 8, row);
    thrd_sleep(&(struct timespec){0, 10000000}, NULL);
  }
  return !failed && CALL(Plugin_Status)();
}

static void EndJob(void) {
  CALL(Plugin_EndDoc)();
  CALL(Plugin_ClosePrinter)();
  CALL(Finalize_PrintJob)();
}

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  const int midJob = strcmp(argv[3], "midjob") == 0;
  /* Registered before the driver is loaded. Exit handlers run in reverse order, so this one runs
     after any that loading adds. */
  if (midJob) atexit(EndJob);
  char window[16];
  snprintf(window, sizeof window, "%u", OpenWindow());
  puts(window);
  fflush(stdout);
  for (int round = 0; round < 2; ++round) {
    if (!(driver = dlopen(argv[1], RTLD_NOW))) return 3;
    Set(POMVEX_OWNER_WINDOW, window);
    CALL(Initialize_Plugin)();
    Set(POMVEX_OUTPUT_FILE, argv[2]);
    if (!PrintUntilAborted()) return 4;
    /* This program never sets a locale, so anything but "C" was put there by the driver. */
    if (strcmp(setlocale(LC_ALL, NULL), "C") != 0) return 5;
    /* In midjob mode the second job stays open until EndJob runs at exit. */
    if (!midJob || round == 0) EndJob();
    if (strcmp(argv[3], "unload") == 0) dlclose(driver);
    puts("aborted");
    fflush(stdout);
  }
  return 0;
}
