// Torvane's start, as the program makes it (main window created and shown,
// then the event loop), with the start-up probe watching.
#include <QApplication>

#include "Unit1.h"
#include "app/Application.h"
#include "ui_startup_probe.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  app::ShowStartFailures();
  StartupProbe probe;

  Form1 = new TForm1();
  Form1->show();
  const int result = QApplication::exec();

  delete Form1;
  Form1 = nullptr;
  return result;
}
