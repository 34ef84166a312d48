#include "ui/host_application.h"

#include <QApplication>
#include <QScopeGuard>
#include <QThread>
#include <QWindow>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include "base/quiet_writes.h"
#include "platform/desktop.h"
#include "ui/widgets/icons.h"

namespace pomvex {
namespace {

bool processIsExiting = false;

// Qt aborts the process when it cannot open its platform. The owner window is one of X11, so other
// platforms are of no use.
const char* UsablePlatform() {
  if (qgetenv("QT_QPA_PLATFORM").split(':').front() == "offscreen") return "offscreen";
  return DisplayAnswers() ? "xcb" : nullptr;
}

// Qt refers to its command line for ever, so that cannot lie in the library.
struct TCommandLine {
  // A desktop's own theme would load its toolkit, of which the host may use another version.
  // The words are never freed: the one application of the process keeps them to the end.
  // NOLINTBEGIN(clang-analyzer-unix.Malloc)
  explicit TCommandLine(const char* platform)
      : Words{strdup("Pomvex CJ"),      strdup("-platform"), strdup(platform),
              strdup("-platformtheme"), strdup("generic"),   nullptr} {}
  // NOLINTEND(clang-analyzer-unix.Malloc)

  int Count = 5;
  char* Words[6];
};

// Never destroyed: that would crash a host which exits without unloading the driver.
void CreateApplication(const char* platform) {
  const std::string hostLocale = std::setlocale(LC_ALL, nullptr);
  const auto restoreLocale = qScopeGuard([&] { std::setlocale(LC_ALL, hostLocale.c_str()); });

  // The threads that Qt starts for its connections inherit this mask, and so leave the host's
  // signals to the host.
  const TQuietWrites restoreSignals;
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, nullptr);

  QCoreApplication::setAttribute(Qt::AA_DisableSessionManager);
#ifdef __SANITIZE_ADDRESS__
  // What the application holds is kept to the end on purpose, even after the driver is unloaded.
  __lsan_disable();
  const auto enableLeakChecks = qScopeGuard([] { __lsan_enable(); });
#endif
  // Made once for the process, when there is no application yet, and kept with its command line.
  auto* line = new TCommandLine(platform);
  // NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks): Qt finds the application by itself.
  new QApplication(line->Count, line->Words);
  QApplication::setWindowIcon(PrinterIcon());
  // NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)
}

// `window` keeps the stand-in that Qt needs for a window of another toolkit.
QWindow* OwnerOf(QWidget& window, int32_t owner) {
  if (QWindow* modal = QGuiApplication::modalWindow()) return modal;
  if (owner == 0) return nullptr;
  const auto id = static_cast<WId>(static_cast<uint32_t>(owner));
  if (const QWidget* own = QWidget::find(id)) return own->window()->windowHandle();
  if (QGuiApplication::platformName() != u"xcb") return nullptr;
  QWindow* foreign = QWindow::fromWinId(id);
  if (foreign) foreign->QObject::setParent(&window);
  return foreign;
}

}  // namespace

bool CanShowWindows() {
  if (processIsExiting) return false;
  if (!QCoreApplication::instance()) {
    if (const char* platform = UsablePlatform()) CreateApplication(platform);
  }
  const auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!application || application->thread() != QThread::currentThread()) return false;

  // Exit handlers run last to first. Only one that is newer than the host's warns us before those
  // run, by when Qt's globals are destroyed; hence a new one for each window.
  std::atexit([] { processIsExiting = true; });
  return true;
}

void LetMessagesThrough() { QCoreApplication::processEvents(); }

void WaitWhile(const std::function<bool()>& condition) {
  while (condition()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void AdoptWindow(QWidget& window, int32_t owner) {
  window.setAttribute(Qt::WA_QuitOnClose, false);
  window.winId();
  window.windowHandle()->setTransientParent(OwnerOf(window, owner));
}

bool TApplicationWatch::Alive() const { return !processIsExiting && Application; }

}  // namespace pomvex
