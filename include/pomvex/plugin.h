/* The C interface of the Pomvex CJ printer driver: all that the author of a host needs to read.
 *
 * The host loads libpomvex_cj.so, binds the 32 entry points below by name, and calls them from one
 * thread. The driver does all its work on that thread, lets no exception out, and treats a null
 * pointer that it would have to follow as a failure of the call.
 *
 * Windows
 *     With an X11 display the driver shows its windows, and handles their events, during its calls.
 *     A host needs no toolkit for that. A Qt 6 host makes its QApplication first; the driver then
 *     uses it, and the host's timers go on running. A call from one of those into the driver, while
 *     another is under way, fails and does nothing, but for Plugin_Status, Query_Printer,
 *     Get_Plugin_Data and Get_Plugin_Datatype.
 *     Without a display, with a Qt application that has no widgets, or on another thread than the
 *     application's, no window is shown, messages go to stderr, and printing works all the same.
 *
 * After loading
 *     Set_Plugin_Datatype(POMVEX_OWNER_WINDOW, the host's X11 window id in decimal)
 *     Initialize_Plugin()
 *     ...any of the settings, profile and preview calls, and any number of jobs...
 *     Finalize_Plugin()
 *     Set_Plugin_Datatype(POMVEX_OWNER_WINDOW, empty text)
 *
 * A job
 *     Prepare_PrintJob(...)
 *       Plugin_OpenPrinter()
 *         Plugin_StartDoc(name)
 *           Plugin_StartPage(1)
 *             for each output row r, until Plugin_Status() answers 1:
 *               s = (source height - 1) * r / (output height - 1), or 0 for a single row
 *               if s is a new source row: Plugin_PrintRow(planes of s, ..., POMVEX_CONVERT_ROW)
 *               Plugin_PrintRow(planes of s, ..., r)
 *           Plugin_EndPage()
 *           Plugin_StartCut(), Plugin_PrintVector(...) for each move or draw, Plugin_EndCut()
 *         Plugin_EndDoc()
 *       Plugin_ClosePrinter()
 *     Finalize_PrintJob()
 *
 * Mind the results: the job calls answer 1 for FAILURE, the settings calls 1 for success. Outside
 * Prepare_PrintJob ... Finalize_PrintJob every job call that has a result answers 1.
 */
#ifndef POMVEX_PLUGIN_H
#define POMVEX_PLUGIN_H

#include <assert.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define POMVEX_API __attribute__((visibility("default")))

/* ---- Plain types ---------------------------------------------------------------------------- */

/* 0 or 1. */
typedef uint8_t TBoolean;

/* Counted strings: 8-bit text without a terminator. The driver reads and changes only the length
 * byte and that many characters, and takes a length above the capacity as the capacity. */
#define POMVEX_COUNTED_STRING(capacity) \
  struct {                              \
    uint8_t Length;                     \
    char Chars[capacity];               \
  }
typedef POMVEX_COUNTED_STRING(15) TString15;
typedef POMVEX_COUNTED_STRING(20) TString20;
typedef POMVEX_COUNTED_STRING(27) TString27;
typedef POMVEX_COUNTED_STRING(40) TString40;
typedef POMVEX_COUNTED_STRING(255) TString255;

typedef struct TPoint {
  int32_t x, y;
} TPoint;

/* Top row first; the bytes of a pixel are blue, green, red and, at 32 bits, a fourth. A bitmap
 * that the host passes stays the host's and is only read, during the call. One that the driver
 * returns is a single malloc block, pixels included, which the host releases with free(). */
typedef struct TBitmap {
  int32_t width, height;
  int32_t bits_per_pixel; /* 24 or 32 */
  int32_t stride;         /* bytes from one row to the next, at least those of a row */
  uint8_t* pixels;
} TBitmap;

/* What the bytes 0 to 3 of a pixel, or the planes p0 to p3 of a row, mean. */
enum {
  POMVEX_PIXELS_RGB0 = 0, /* the same as POMVEX_PIXELS_RGB */
  POMVEX_PIXELS_RGB = 1,  /* blue, green, red; the fourth is not read */
  POMVEX_PIXELS_LAB = 2,  /* 2.55 L, a + 128, b + 128; the fourth is not read */
  /* Three ink amounts (255 = full) and a code, whose bit 7 is ignored:
   *   0        the amounts are cyan, magenta and yellow
   *   1        the first amount is black, free of black generation and ink limit
   *   2..63    bits 0..5 choose from K, C, M, Y, orange, green; the lowest chosen ink gets the
   *            first amount, the next the second, the highest of the rest the third
   *   64..119  as above, by the (code - 64)th byte value that has three bits set
   *   120..126 no ink
   *   127      a spot colour, which is not supported: the row fails */
  POMVEX_PIXELS_INK = 5
};

/* ---- The settings block --------------------------------------------------------------------- */

/* How much of the black is printed as cyan, magenta and yellow, as a curve over the black's
 * lightness (0 full black, 1 none). */
typedef struct TBlackGeneration {
  double Begin;     /* 0..1: at and below this lightness no black is replaced */
  double Smoothing; /* 0..1: the share of Effect half way from Begin to End */
  double End;       /* 0..1: at and above this lightness Effect applies in full */
  double Effect;    /* 0..1: the largest share of black that is replaced */
  int32_t InkLimit; /* the most ink that a colour may carry, 255 for each 100 % */
  int32_t Mode;     /* 1 */
} TBlackGeneration;

/* One of twelve fixed hues, between which the per-hue parameters are interpolated. */
typedef struct TGmaHue {
  double Hue;    /* radians */
  int32_t Color; /* 0x00BBGGRR, for drawing the anchor */
  TString27 Name;
  /* Hue shift, focal spread, focal target, lightness skew, lightness range, chroma range, polar
   * blend, and three spare. 0 is neutral. */
  double Params[10];
} TGmaHue;

/* How colours are carried into the printer's gamut. */
typedef struct TGamutMapping {
  TString40 Desc;
  uint8_t Padding1[3];
  int32_t Intent; /* 0 Default, 1 Accurate, 2 Saturation, 3 Photo, 4 Pleasant, 5 Logo */
  int32_t Method; /* 1 clips at the cusp; any other value compresses */
  uint8_t Padding2[4];
  double Gma[6]; /* a spare, then clipping, contrast, saturation, brightness and gamma, 0..1 */
  TGmaHue Hues[12];
  TBoolean Disabled; /* colours go to the ink table unmapped */
  uint8_t Padding3[7];
} TGamutMapping;

/* Every setting of the driver. A host may store the block with a document and hand it back. */
typedef struct TPrinterSettings {
  int32_t Size;       /* 2240 */
  TString20 DriverId; /* "Pomvex_CJ" */
  TBoolean Roll;      /* else cut sheets */
  TBoolean ModelFJ42; /* else the FJ52 */
  /* A name without a folder lies in Profiles/ beside the host program. */
  TString255 ProfilePath;
  uint8_t Padding[5];
  TBlackGeneration BlackGeneration;
  TGamutMapping GamutMapping;
  /* 0 error diffusion, 1 Bayer, 2 fine dispersed dots, 3 clustered dots, 4 a screen file,
   * 5 a screen file for each ink */
  int32_t DitherMethod;
  int32_t Noise;          /* 0..128 */
  double ScreenAngles[8]; /* degrees, 0..90, for each ink in the order of the planes */
  int32_t ResolutionX;    /* dpi */
  int32_t ResolutionY;
  /* K, C, M, Y and: 0 nothing, 1 orange and green, 2 light C and M, 3 both of these pairs,
   * 4 light and medium C and M, 5 orange, green, red and blue */
  int32_t InkSet;
  int32_t DotStyle; /* 0..2 one drop size, 3..5 three drop sizes */
  int32_t Passes;
  int32_t PrinterIndex;  /* position among the CUPS server's queues, by name; -1 the default */
  TString255 OutputFile; /* if not empty the job goes here, and no queue is needed */
  float MediaWidth;      /* millimetres */
  float MediaLength;     /* millimetres; 0 is an endless roll */
} TPrinterSettings;

/* ---- What the driver tells the host --------------------------------------------------------- */

#pragma pack(push, 4)
typedef struct TPrinterInfo {
  int32_t Version; /* 100 */
  TString255 Name;
  TString255 LongName;
  TString15 DriverId;
  TString15 PrinterType; /* the printer category that this driver's profiles carry */
  int16_t Code1;         /* 5 */
  int16_t Code2;         /* 215 */
  double MediaWidth;     /* millimetres */
  double MediaLength;    /* millimetres; 0 is an endless roll */
  int32_t ResolutionX;   /* always 720; the job record has the resolution that is set */
  int32_t ResolutionY;
  int32_t SettingsSize; /* of TPrinterSettings */
} TPrinterInfo;
#pragma pack(pop)

/* The job record. Fields without a comment repeat the settings block or Prepare_PrintJob. */
typedef struct TPrintJobInfo {
  int32_t Status;    /* 0 running, 1 finished or aborted */
  TString255 Name;   /* the job's name, from Plugin_StartDoc on the document's */
  int32_t PageStart; /* a millisecond count that wraps around */
  int32_t Page;      /* as given to Plugin_StartPage */
  int32_t BytesSent; /* stops at INT32_MAX */
  int32_t Row;       /* the last output row sent */
  TString255 Stage;  /* what the job is doing, for the user */
  int32_t ResolutionX;
  int32_t ResolutionY;
  int32_t PageWidthFigure;  /* ResolutionX * 210 */
  int32_t PageHeightFigure; /* ResolutionY * 297 */
  int32_t SourceWidth;
  int32_t SourceHeight;
  int32_t OutputWidth;
  int32_t OutputHeight;
  int32_t Reserved; /* 0 */
  TBoolean Flag1;   /* 1 */
  TBoolean Flag2;   /* 0 */
  uint8_t Padding1[2];
  int32_t InkSet;
  int32_t ColorChannels; /* 6 for ink sets 1 and 3, else 4 */
  int32_t PixelMode;
  int32_t DotStyle;
  int32_t Passes;
  int32_t BitsPerDot;      /* 1 or 2 */
  TBoolean ErrorDiffusion; /* DitherMethod is 0 */
  uint8_t Padding2[3];
  int32_t Noise;
  int32_t DitherMethod;
  double ScreenAngles[8];
  int32_t PageCounter; /* pages started since Plugin_StartDoc */
  int32_t Copies;      /* 1 */
  int32_t PrinterIndex;
  TString255 OutputFile;
  uint8_t Padding3[4];
} TPrintJobInfo;

/* The layouts are stored and exchanged byte for byte. */
#if defined(__cplusplus) || defined(static_assert)
static_assert(sizeof(TBlackGeneration) == 40, "layout");
static_assert(sizeof(TGmaHue) == 120 && offsetof(TGmaHue, Params) == 40, "layout");
static_assert(sizeof(TGamutMapping) == 1552 && offsetof(TGamutMapping, Gma) == 56, "layout");
static_assert(sizeof(TPrinterSettings) == 2240, "layout");
static_assert(offsetof(TPrinterSettings, GamutMapping.Disabled) == 1872, "layout");
static_assert(offsetof(TPrinterSettings, OutputFile) == 1976, "layout");
static_assert(sizeof(TPrinterInfo) == 580 && offsetof(TPrinterInfo, MediaWidth) == 552, "layout");
static_assert(sizeof(TPrintJobInfo) == 944 && offsetof(TPrintJobInfo, InkSet) == 572, "layout");
static_assert(offsetof(TPrintJobInfo, ScreenAngles) == 608, "layout");
#endif

/* ---- Start and end -------------------------------------------------------------------------- */

/* Loads the user's stored settings, or sets and stores the defaults. Until then the settings
 * block is all zero. */
POMVEX_API void Initialize_Plugin(void);

/* Releases the profile and the preview. */
POMVEX_API void Finalize_Plugin(void);

/* Describes the printer. The media size follows the settings. */
POMVEX_API void Query_Printer(TPrinterInfo* info);

/* ---- Settings ------------------------------------------------------------------------------- */

/* Copies `size` bytes over the start of the settings block. Nothing changes if they are more than
 * the block holds, or would leave it with another driver's identifier. Nothing is stored. */
POMVEX_API void Set_Plugin_Data(const void* source, int32_t size);

/* Copies the settings block to `destination`, unless that is null. Answers the block's size. */
POMVEX_API int32_t Get_Plugin_Data(void* destination);

/* The kinds of Set_Plugin_Datatype and Get_Plugin_Datatype. */
enum {
  POMVEX_PROFILE_PATH = 10,
  POMVEX_OUTPUT_FILE = 14,
  POMVEX_PRINTER_INDEX = 15,
  POMVEX_RESOLUTION_X = 17,
  POMVEX_RESOLUTION_Y = 18,
  POMVEX_MEDIA_WIDTH = 19, /* set with a point or a comma, and rounded to whole millimetres */
  POMVEX_MEDIA_LENGTH = 20,
  POMVEX_INTENT = 21,      /* set only: takes the profile's gamut mapping for that intent */
  POMVEX_OWNER_WINDOW = 23 /* set only: the window that owns the driver's windows */
};

/* Sets one setting from text. Answers 1 on success, which an unknown kind is too; on failure
 * nothing has changed. */
POMVEX_API TBoolean Set_Plugin_Datatype(int32_t kind, const TString255* value);

/* Gets one setting as text; an unknown kind gives the empty text. */
POMVEX_API void Get_Plugin_Datatype(int32_t kind, TString255* value);

/* The kinds of Choose_Plugin_Data. */
enum {
  POMVEX_CHOOSE_SETTINGS = 1,
  POMVEX_CHOOSE_SOFT_PROOF = 11,
  POMVEX_CHOOSE_BLACK_GENERATION = 12,
  POMVEX_CHOOSE_PAGE_SIZE = 22, /* the same dialog as POMVEX_CHOOSE_SETTINGS */
  POMVEX_CHOOSE_PROFILE = 24,
  POMVEX_CHOOSE_PROFILE_GMA = 25 /* no dialog: takes the profile's default gamut mapping */
};

/* Runs a modal dialog on the settings block. Answers 1 if the user confirmed; 0 if not, for an
 * unknown kind, and when no window can be shown. */
POMVEX_API TBoolean Choose_Plugin_Data(int32_t kind);

/* Rebuilds the job record from the settings and copies it to `job`. Call it outside a job. The
 * name and the page counter are still the last job's. */
POMVEX_API void Get_Plugin_Settings(TPrintJobInfo* job);

/* ---- Profile and preview -------------------------------------------------------------------- */

/* Loads the settings' profile and gamut mapping, as the preview, the gamut plot and ink-coded rows
 * need them. RGB and Lab jobs load the profile themselves. */
POMVEX_API void Plugin_Load_Profile(void);

/* Releases the profile. */
POMVEX_API void Plugin_Free_Profile(void);

/* Makes an RGB bitmap, reduced to fit 320 x 320, the picture of the soft proof. Null clears it. */
POMVEX_API void Set_Plugin_Preview(const TBitmap* bitmap);

/* The kinds of Get_GMA_Data. */
enum {
  POMVEX_GAMUT_PLOT = 1, /* the monitor's and the printer's gamut; needs a loaded profile */
  POMVEX_SOFT_PROOF = 2  /* the preview as it will print; a side of 0 is the preview's own */
};

/* Answers a new 24-bit bitmap of at most 16384 pixels a side, or null. `unused` is not read. */
POMVEX_API TBitmap* Get_GMA_Data(int32_t kind, int32_t unused, int32_t width, int32_t height);

/* Writes a fixed text. `unused` is not read. */
POMVEX_API void Get_GMA_Desc(int32_t unused, TString255* text);

/* ---- Whole jobs in one call ----------------------------------------------------------------- */

/* Prints a bitmap whose pixels are in `mode`, at the size that `dpi` gives it, with gamut mapping
 * if `gma` is set. The fourth byte of a 24-bit pixel is 0. Answers 1 on failure. A `dpi` of 0
 * prints nothing and answers 0. */
POMVEX_API TBoolean Plugin_Rip_BMP(const TBitmap* bitmap, int32_t mode, TPoint dpi, TBoolean gma,
                                   const TString255* jobName, const TString255* documentName);

/* Sends a saved print file to the settings' queue. The name is zero-terminated. That queue
 * must be given by its position: -1 names none here. Unlike the job calls it answers 1 on success,
 * which it is too when the user aborts and only the start of the file is printed. A failure is
 * shown to the user. */
POMVEX_API TBoolean Plugin_SpoolPrintJob(const char* fileName);

/* ---- A job, step by step -------------------------------------------------------------------- */

/* Sets up a job from the settings, ending one that is still open. The source is in pixels of
 * `mode`, the output in dots. For RGB and Lab it builds the colour tables, or reads them from the
 * cache. Answers 1, and tells the user why, for a size or resolution below 1, a width above 2^24,
 * an ink set outside 0..5, or a faulty profile. In a mode that is not listed every row fails. */
POMVEX_API TBoolean Prepare_PrintJob(int32_t sourceWidth, int32_t sourceHeight, int32_t outputWidth,
                                     int32_t outputHeight, int32_t mode, const TString255* jobName);

/* Releases all that the job held, closing the printer if it is still open. */
POMVEX_API void Finalize_PrintJob(void);

/* Makes every pixel within `radius` of the centre on each axis (red, green, blue, or the three Lab
 * bytes) print as the CIELAB colour (colour1, colour2, colour3), unmapped, for the rest of this RGB
 * or Lab job. */
POMVEX_API void Insert_SpotColor(int32_t centre1, int32_t centre2, int32_t centre3, int32_t radius,
                                 int32_t colour1, int32_t colour2, int32_t colour3);

/* Opens the status window and the output file or queue. Answers 1, and tells the user why, if that
 * cannot be opened; Plugin_ClosePrinter is due either way. */
POMVEX_API TBoolean Plugin_OpenPrinter(void);

/* Writes the job header. Answers 1 on failure. */
POMVEX_API TBoolean Plugin_StartDoc(const TString255* documentName);

/* Starts a page, counted from 1, with the screens at their origin. Answers 0. */
POMVEX_API int32_t Plugin_StartPage(int32_t page);

enum { POMVEX_CONVERT_ROW = -1 };

/* With a row below 0, converts a source row of four planes, `sourceWidth` bytes each, to ink.
 * Otherwise scales, screens and sends the row converted last as output row `row`, and does not
 * read the planes. `outputWidth` is never read. Answers 1 on failure; once a write has failed,
 * every further sending does. */
POMVEX_API TBoolean Plugin_PrintRow(const uint8_t* p0, const uint8_t* p1, const uint8_t* p2,
                                    const uint8_t* p3, int32_t sourceWidth, int32_t outputWidth,
                                    int32_t row);

/* Ends the page. Answers 0. */
POMVEX_API int32_t Plugin_EndPage(void);

/* Switches the printer to cutting. Answers 0. */
POMVEX_API int32_t Plugin_StartCut(void);

enum { POMVEX_CUT_DRAW = 0, POMVEX_CUT_MOVE = 6 };

/* Moves the raised knife to (x, y) if `flags` has both bits of POMVEX_CUT_MOVE, else cuts there.
 * Millimetres, x across the media and y along it. Answers 0; 1 for a point that is no number or
 * too far away to be written. */
POMVEX_API int32_t Plugin_PrintVector(int32_t flags, double x, double y);

/* Ends the cutting. Answers 0. */
POMVEX_API int32_t Plugin_EndCut(void);

/* Writes the trailer, and brings the job to the print server, which holds it until
 * Plugin_ClosePrinter. Answers 1 if that or any write of the job has failed, else 0. */
POMVEX_API int32_t Plugin_EndDoc(void);

/* Closes the output file, or lets the queue print the job, and closes the status window. The
 * reason of any failure of the output is shown to the user here. A job whose host ends before
 * Plugin_EndDoc, or one in which a write has failed, is never printed by a queue. */
POMVEX_API void Plugin_ClosePrinter(void);

/* Answers 0 while the job runs, 1 once it is closed or the user has aborted it. */
POMVEX_API int32_t Plugin_Status(void);

/* ---- Calls that this printer has no use for: they do nothing and answer 0 -------------------- */

POMVEX_API int32_t Force_InkColor(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t);
POMVEX_API int32_t Plugin_CustomEvent(void);

#ifdef __cplusplus
}
#endif

#endif /* POMVEX_PLUGIN_H */
