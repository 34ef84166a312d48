/* print_picture HOST_FOLDER OUTPUT.prn
 *
 * Loads the driver of an installed host folder, prints a small colour ramp to a print file with
 * the folder's generic CMYK profile, and checks that the file holds the whole job. Exit status 0
 * when it does. Build it with: cc -I PREFIX/include print_picture.c -o print_picture -ldl
 * The job goes to the settings' output file, so it needs no print server. */

#define _GNU_SOURCE /* memmem */
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "pomvex/plugin.h"

enum { kWidth = 96, kHeight = 64, kScale = 2 }; /* picture pixels; dots a pixel */

static void* driver;

static void* Bind(const char* name) {
  void* entry = dlsym(driver, name);
  if (!entry) {
    fprintf(stderr, "print_picture: the driver has no %s\n", name);
    exit(1);
  }
  return entry;
}

/* Binds an entry point by its name, with the type that the header declares. */
#define CALL(name) ((__typeof__(&name))Bind(#name))

static TString255 Text(const char* text) {
  TString255 counted = {(uint8_t)strlen(text), {0}};
  memcpy(counted.Chars, text, counted.Length);
  return counted;
}

/* Planes of blue, green and red, and a fourth that RGB rows do not read: red grows across the
 * picture, blue down it, and green is half on. */
static void MakeRow(int y, uint8_t planes[4][kWidth]) {
  for (int x = 0; x < kWidth; ++x) {
    planes[0][x] = (uint8_t)(255 * y / (kHeight - 1));
    planes[1][x] = 128;
    planes[2][x] = (uint8_t)(255 * x / (kWidth - 1));
    planes[3][x] = 0;
  }
}

/* The job calls answer 1 for failure. */
static int PrintJob(void) {
  const TString255 name = Text("colour ramp");
  const int outputWidth = kWidth * kScale, outputHeight = kHeight * kScale;
  if (CALL(Prepare_PrintJob)(kWidth, kHeight, outputWidth, outputHeight, POMVEX_PIXELS_RGB, &name))
    return 0;
  int printed = !CALL(Plugin_OpenPrinter)() && !CALL(Plugin_StartDoc)(&name);
  if (printed) {
    CALL(Plugin_StartPage)(1);
    uint8_t planes[4][kWidth];
    for (int row = 0, last = -1; row < outputHeight && printed; ++row) {
      const int source = (kHeight - 1) * row / (outputHeight - 1);
      if (source != last) {
        MakeRow(last = source, planes);
        printed = !CALL(Plugin_PrintRow)(planes[0], planes[1], planes[2], planes[3], kWidth,
                                         outputWidth, POMVEX_CONVERT_ROW);
      }
      printed = printed && !CALL(Plugin_PrintRow)(planes[0], planes[1], planes[2], planes[3],
                                                  kWidth, outputWidth, row);
      printed = printed && CALL(Plugin_Status)() == 0; /* 1: the user aborted the job */
    }
    CALL(Plugin_EndPage)();
  }
  printed = !CALL(Plugin_EndDoc)() && printed;
  CALL(Plugin_ClosePrinter)();
  CALL(Finalize_PrintJob)();
  return printed;
}

/* Counts the rows of the raster: each plane is ESC * b, a byte count and V, but the last plane of a
 * row, which ends in W; that many bytes follow. Answers -1 for a raster that breaks this form. */
static int CountRows(const char* bytes, size_t size, int planes) {
  int rows = 0, plane = 0;
  for (size_t at = 0; at + 3 < size && memcmp(bytes + at, "\033*b", 3) == 0;) {
    char* end;
    const unsigned long count = strtoul(bytes + at + 3, &end, 10);
    if (*end != 'V' && *end != 'W') return -1;
    if (++plane == planes) {
      if (*end != 'W') return -1;
      plane = 0;
      ++rows;
    }
    at = (size_t)(end + 1 - bytes) + count;
  }
  return plane == 0 ? rows : -1;
}

/* The file holds the job's header, the raster announced two dots larger than it is sent, a row of
 * four planes for each output row, and the trailer. */
static int CheckPrintFile(const char* path) {
  FILE* file = fopen(path, "rb");
  if (!file) return 0;
  static char bytes[1 << 20];
  const size_t size = fread(bytes, 1, sizeof bytes - 1, file);
  fclose(file);
  bytes[size] = 0;
  char raster[64];
  snprintf(raster, sizeof raster, "\033*r%dS\033*r%dT\033*t720R\033*r-4U\033*b2M\033*r1A",
           kWidth * kScale + 2, kHeight * kScale + 2);
  const char* rows = memmem(bytes, size, raster, strlen(raster));
  const char trailer[] = "\033*rC\033%-12345X@PJL RESET\n@PJL ENTER LANGUAGE=RTL\n\033E";
  const size_t trailerSize = sizeof trailer - 1;
  const char header[] = "\033E\033%-12345X@PJL\n";
  const int framed = size > trailerSize && memcmp(bytes, header, sizeof header - 1) == 0 && rows &&
                     memcmp(bytes + size - trailerSize, trailer, trailerSize) == 0;
  const int rowCount =
      framed ? CountRows(rows + strlen(raster),
                         (size_t)(bytes + size - trailerSize - rows) - strlen(raster), 4)
             : -1;
  printf("%s: %zu bytes, %d rows\n", path, size, rowCount);
  return rowCount == kHeight * kScale;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "Usage: print_picture HOST_FOLDER OUTPUT.prn\n");
    return 2;
  }
  char library[4096], profile[4096];
  snprintf(library, sizeof library, "%s/libpomvex_cj.so", argv[1]);
  snprintf(profile, sizeof profile, "%s/Profiles/Generic_CMYK_Normal.icc", argv[1]);
  driver = dlopen(library, RTLD_NOW);
  if (!driver) {
    fprintf(stderr, "print_picture: %s\n", dlerror());
    return 1;
  }

  CALL(Initialize_Plugin)(); /* the user's stored settings, or the defaults */
  TPrinterSettings settings;
  CALL(Get_Plugin_Data)(&settings);
  settings.InkSet = 0; /* CMYK, as the profile */
  settings.ResolutionX = settings.ResolutionY = 720;
  settings.DitherMethod = 0; /* error diffusion */
  CALL(Set_Plugin_Data)(&settings, sizeof settings);
  const TString255 profileText = Text(profile), outputText = Text(argv[2]);
  const int set = CALL(Set_Plugin_Datatype)(POMVEX_PROFILE_PATH, &profileText) &&
                  CALL(Set_Plugin_Datatype)(POMVEX_OUTPUT_FILE, &outputText);

  const int printed = set && PrintJob();
  CALL(Finalize_Plugin)();
  dlclose(driver);
  if (!printed) fprintf(stderr, "print_picture: the job failed\n");
  return printed && CheckPrintFile(argv[2]) ? 0 : 1;
}
