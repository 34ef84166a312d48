/*
 * Stands in for the windows where none can be shown: messages and questions become single lines on
 * stderr, each question with the answer assumed for it, and the progress, status and spooling
 * objects do nothing. Callers get real objects, so they need no null checks.
 */
#include "ui/windowless_interface.h"

#include <cstdio>

#include "base/quiet_writes.h"

namespace pomvex {
namespace {

class TUnseenProgress : public TTableProgress {
  void SetPercent(int) override {}
  void DrawProgressCube(int) override {}
};

class TUnseenStatus : public TStatusWindow {
  void UpdateStatusWindow(bool) override {}
  void ClearPreview() override {}
  void DrawPreviewRows(int) override {}
};

class TUnseenSpooling : public TSpoolWindow {
  void StartSending(const std::string&, int64_t) override {}
  // True lets the sending go on, since nobody is there to stop it.
  bool ShowDataSent(int64_t) override { return true; }
  void ShowWriteError() override {}
};

// One line for each message, with no control character of a file's name to upset a terminal.
void PrintLine(const std::string& text) {
  std::string line = "Pomvex CJ: ";
  for (const char c : text) {
    // The cast matters where char is signed: a byte such as 0xE9 would be negative and be taken
    // for a control character.
    if (static_cast<unsigned char>(c) >= ' ') {
      // A run of control characters becomes one blank, so "a\r\nb" prints as "a b". The prefix
      // keeps back() valid.
      line += c;
    } else if (line.back() != ' ') {
      line += ' ';
    }
  }
  // Has to live until fputs has returned.
  const TQuietWrites quiet;
  std::fputs((line + '\n').c_str(), stderr);
}

}  // namespace

void TWindowlessInterface::ShowMessage(TMessageKind, const std::string& text) { PrintLine(text); }

bool TWindowlessInterface::AskRetry(const std::string& text) {
  PrintLine(text + " Abort.");
  return false;
}

bool TWindowlessInterface::AskYesNo(TMessageKind, const std::string& text) {
  PrintLine(text + " No.");
  return false;
}

std::optional<std::string> TWindowlessInterface::AskText(const std::string&,
                                                         const std::string& prompt,
                                                         const std::string&) {
  PrintLine(prompt + " Cancel.");
  return std::nullopt;
}

std::unique_ptr<TTableProgress> TWindowlessInterface::ShowTableProgress() {
  return std::make_unique<TUnseenProgress>();
}

std::unique_ptr<TStatusWindow> TWindowlessInterface::OpenStatusWindow(TDriver&) {
  return std::make_unique<TUnseenStatus>();
}

std::unique_ptr<TSpoolWindow> TWindowlessInterface::OpenSpoolWindow(const std::string&) {
  return std::make_unique<TUnseenSpooling>();
}

}  // namespace pomvex
