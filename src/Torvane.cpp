// Torvane: makes a Video CD or Super Video CD image with vcdimager and burns
// it with cdrecord.
#include <QApplication>
#include <QLocale>

#include "Unit1.h"
#include "app/Application.h"
#include "app/Language.h"
#include "app/Signals.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // Ties the windows to the installed desktop entry (and its icon) on
  // desktops that match them by name.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.torvane.Torvane"));

  // The first of the user's display languages that Torvane has texts in (on
  // Windows the display languages, not the regional format; on Linux every
  // entry of LANGUAGE, then LC_ALL, LC_MESSAGES or LANG), else English.
  app::InstallTranslationsFor(QLocale::system().uiLanguages());
  // A tool that cannot be started is shown in an error message box.
  app::ShowStartFailures();

  Form1 = new TForm1();
  Form1->show();
  // SIGTERM, SIGINT and SIGHUP (a logout, kill, Ctrl+C in a terminal) close
  // the window as its close button does; during a burn or an erase SIGINT
  // and SIGHUP ask first.
  app::CloseOnTerminationSignals(Form1);
  const int result = QApplication::exec();

  // Destroying the main window ends a vcdimager that still runs.
  delete Form1;
  Form1 = nullptr;
  return result;
}
