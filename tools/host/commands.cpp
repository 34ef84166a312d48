/*
 * Carries out a parsed request: RunRequest chooses the command, and each one except help works
 * through a TDriverSession that lasts until the command ends. Print and spool change the driver's
 * settings for their own run and never keep them. The window commands all end in Confirm, the one
 * place that stores settings for later runs. Failures leave as THostError with the exit status
 * inside, so a normal return from a command means that it was done.
 */
#include "commands.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "display.h"
#include "driver_session.h"
#include "generic_profile.h"
#include "host_error.h"
#include "host_job.h"
#include "interruption.h"
#include "picture.h"
#include "queues.h"

namespace pomvex::host {
namespace {

std::filesystem::path ProfileFolder() { return ProgramFolder() / "Profiles"; }

// A file of that name, else a profile of that name in the profile folder, which the driver finds.
std::string ProfilePathOf(const std::string& name) {
  // With an error code, a path that cannot be examined counts as no file instead of throwing a
  // filesystem error.
  std::error_code error;
  // A file found from the current folder wins over a profile of the same name in the profile
  // folder.
  if (std::filesystem::is_regular_file(name, error)) return std::filesystem::absolute(name);
  // Only a name without a slash is looked up in the profile folder: "a.icc" is, "sub/a.icc" is a
  // path and nothing else.
  const bool bare = name.find('/') == std::string::npos;
  if (bare && std::filesystem::is_regular_file(ProfileFolder() / name, error)) return name;
  throw THostError(kBadRequest, "there is no profile " + name);
}

bool NamesProfile(const TDriverSession& session) {
  return session.Settings().ProfilePath.Length > 0;
}

// Searches with the ink set, resolution and passes that the session has now. Print treats an empty
// answer as an error, while Proof goes on without a profile.
std::optional<std::string> GenericProfile(const TDriverSession& session) {
  const TPrinterSettings settings = session.Settings();
  const auto found =
      FindGenericProfile(ProfileFolder(), settings.InkSet, settings.ResolutionX, settings.Passes);
  return found ? std::optional(found->string()) : std::nullopt;
}

// A new profile brings its own default gamut mapping, unless an intent chooses another of its own.
void UseProfile(const TDriverSession& session, const std::optional<std::string>& profile,
                std::optional<int32_t> intent) {
  if (profile) session.Change(POMVEX_PROFILE_PATH, *profile, "the profile");
  if (intent) {
    session.Change(POMVEX_INTENT, std::to_string(*intent), "the rendering intent");
  } else if (profile) {
    session.Driver().Choose_Plugin_Data(POMVEX_CHOOSE_PROFILE_GMA);
  }
}

// The order of preference is the profile of the request, then the one in the settings, then a
// generic one. When the settings already name one, `profile` stays empty and only an intent is
// applied.
void UseProfileForPrint(const TDriverSession& session, const TRequest& request) {
  std::optional<std::string> profile;
  if (request.Profile) {
    profile = ProfilePathOf(*request.Profile);
  } else if (!NamesProfile(session)) {
    profile = GenericProfile(session);
    if (!profile) {
      throw THostError(kDriverRefused,
                       "the settings name no profile, and " + ProfileFolder().string() +
                           " holds no generic one for ink set " +
                           std::to_string(session.Settings().InkSet) + ": name one with --profile");
    }
  }
  UseProfile(session, profile, request.Intent);
}

// The output file or the queue, for this job only; without either the settings' own.
void UseOutput(const TDriverSession& session, const TRequest& request,
               std::optional<int32_t> queue) {
  if (request.Output) {
    // A relative name is resolved against the current folder of this program before the driver
    // gets it.
    session.Change(POMVEX_OUTPUT_FILE, std::filesystem::absolute(*request.Output),
                   "the output file");
  }
  if (queue) {
    // The accepted settings may name an output file; emptying it leaves the queue as the job's
    // destination.
    session.Change(POMVEX_OUTPUT_FILE, "", "the output file");
    session.Change(POMVEX_PRINTER_INDEX, std::to_string(*queue), "the printer index");
  }
}

std::optional<int32_t> QueueOf(const TRequest& request) {
  return request.Queue ? std::optional(QueueIndex(*request.Queue)) : std::nullopt;
}

std::string RowsText(const TJobOutcome& outcome) {
  return "row " + std::to_string(outcome.RowsSent) + " of " + std::to_string(outcome.RowCount);
}

// Only a printed job returns here. The other ends throw, with status 1 for a failed or aborted job
// and 130 for an interrupted one.
int Report(const TJobOutcome& outcome) {
  switch (outcome.End) {
    case TJobEnd::Printed:
      return kDone;
    case TJobEnd::Failed:
      throw THostError(kDriverRefused, "printing failed: " + outcome.Failure);
    case TJobEnd::Aborted:
      throw THostError(kDriverRefused,
                       "the job was aborted in the status window after " + RowsText(outcome));
    case TJobEnd::Interrupted:
      throw THostError(kInterrupted,
                       outcome.RowsSent == 0
                           ? "interrupted before a row was printed"
                           : "interrupted: the job was ended after " + RowsText(outcome));
  }
  return kDriverRefused;
}

int Print(const TRequest& request) {
  const TPicture picture = ReadPicture(request.File);
  // Picture and queue are looked up before the session exists, so a mistake in either is reported
  // without loading the driver.
  const std::optional<int32_t> queue = QueueOf(request);
  const TDriverSession session;
  UseOutput(session, request, queue);
  UseProfileForPrint(session, request);

  // The record is rebuilt from the settings, so it is read after the output and profile changes
  // and before the job starts.
  const TPrintJobInfo job = session.JobRecord();
  const TPrintedSize size = PrintedSize(picture.Pixels.size(), picture.Resolution, request.WidthMm,
                                        {job.ResolutionX, job.ResolutionY});
  CheckFitsMedia(size, session.Settings());

  // Comes after the checks on picture, profile and size, directly before the job that has to be
  // ended properly.
  CatchInterruptions();
  const std::string name = std::filesystem::path(request.File).filename();
  TProgressLine progress(name);
  // The job gets a pointer to the pixels, so `picture` has to live until RunJob returns.
  const TJobOutcome outcome =
      RunJob(session.Driver(), {name, &picture.Pixels, size, job.Copies, request.Cut}, progress);
  // The progress line goes before Report, which may throw.
  progress.Clear();
  return Report(outcome);
}

// The driver's windows, as the host knows them. Choose_Plugin_Data answers false alike for a
// window that was closed without confirming and for one that the driver does not have yet, and the
// user is owed the difference.
struct TWindow {
  int32_t Kind;
  const char* Name;
  // Only chooses the message after a refusal; the window is asked for either way.
  bool InDriver;
};

constexpr TWindow kSettingsWindow = {POMVEX_CHOOSE_SETTINGS, "settings window", true};
constexpr TWindow kProfileManager = {POMVEX_CHOOSE_PROFILE, "profile manager", true};
constexpr TWindow kBlackGenerationWindow = {POMVEX_CHOOSE_BLACK_GENERATION,
                                            "black-generation window", true};
constexpr TWindow kSoftProof = {POMVEX_CHOOSE_SOFT_PROOF, "soft proof", true};

// Only what the user confirmed is kept. A window is asked for even when the host believes it
// missing, so that one that the driver has gained works at once.
int Confirm(const TDriverSession& session, const TWindow& window) {
  if (!session.Driver().Choose_Plugin_Data(window.Kind)) {
    const std::string name = window.Name;
    if (!window.InDriver) {
      throw THostError(kDriverRefused, "the driver has no " + name + " yet: nothing was changed");
    }
    throw THostError(kDriverRefused, "nothing was changed: the " + name +
                                         (HasDisplay() ? " was not confirmed"
                                                       : " cannot be shown without a display"));
  }
  // The new profile's default mapping is chosen before the settings are kept, so that both are
  // stored together.
  if (window.Kind == POMVEX_CHOOSE_PROFILE)
    session.Driver().Choose_Plugin_Data(POMVEX_CHOOSE_PROFILE_GMA);
  // Stores the whole settings, including changes the command made before the window opened. That
  // is how a generic profile set by Proof is kept once the proof is accepted.
  session.KeepSettings();
  return kDone;
}

int Choose(const TWindow& window) {
  const TDriverSession session;
  return Confirm(session, window);
}

// Lends the image's own memory, so the image must outlive the bitmap's use. The stride is passed
// separately because Qt pads rows to 4 bytes: 5 pixels of 24 bits fill 15 bytes but take 16.
TBitmap BitmapOf(QImage& picture) {
  return {picture.width(), picture.height(), picture.depth(),
          static_cast<int32_t>(picture.bytesPerLine()), picture.bits()};
}

int Proof(const TRequest& request) {
  // Declared before the session and therefore destroyed after it, so the pixels are still there
  // while the driver is being finalized.
  std::optional<TPicture> picture;
  if (!request.File.empty()) picture = ReadPicture(request.File);
  const TDriverSession session;
  if (!NamesProfile(session)) UseProfile(session, GenericProfile(session), std::nullopt);
  // Follows the possible change of profile, so that a generic one is already in the settings when
  // the driver loads.
  session.Driver().Plugin_Load_Profile();
  if (picture) {
    const TBitmap bitmap = BitmapOf(picture->Pixels);
    session.Driver().Set_Plugin_Preview(&bitmap);
  }
  return Confirm(session, kSoftProof);
}

int Spool(const TRequest& request) {
  std::error_code error;
  // The first test turns away folders and missing files, the second a file that this user may not
  // read.
  if (!std::filesystem::is_regular_file(request.File, error) ||
      access(request.File.c_str(), R_OK) != 0) {
    throw THostError(kBadRequest, "cannot read the print file " + request.File);
  }
  const std::optional<int32_t> queue = QueueOf(request);
  const TDriverSession session;
  if (queue) session.Change(POMVEX_PRINTER_INDEX, std::to_string(*queue), "the printer index");
  // Read back after the change above, so a queue from the request also satisfies it. A negative
  // index stands for no queue.
  if (session.Settings().PrinterIndex < 0) {
    throw THostError(kBadRequest, "the settings name no queue: give one with --queue");
  }
  if (!session.Driver().Plugin_SpoolPrintJob(request.File.c_str())) {
    throw THostError(kDriverRefused, "the print file was not sent");
  }
  return kDone;
}

}  // namespace

int RunRequest(const TRequest& request) {
  switch (request.Command) {
    case TCommand::Help:
      // Needs no session, so help works even where the driver cannot be loaded.
      std::fputs(request.HelpText.c_str(), stdout);
      return kDone;
    case TCommand::Print:
      return Print(request);
    case TCommand::Settings:
      return Choose(kSettingsWindow);
    case TCommand::Profiles:
      return Choose(kProfileManager);
    case TCommand::BlackGeneration:
      return Choose(kBlackGenerationWindow);
    case TCommand::SoftProof:
      return Proof(request);
    case TCommand::Spool:
      return Spool(request);
  }
  return kBadRequest;
}

}  // namespace pomvex::host
