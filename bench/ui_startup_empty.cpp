// The start-up benchmark's baseline: a minimal Qt Widgets program showing one
// empty window of the main window's size, with the same start-up probe.
// With --label the window holds one label, for reference: the first text of
// a process brings up the font machinery (fontconfig, FreeType, HarfBuzz).
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

#include "ui_startup_probe.h"

int main(int argc, char** argv) {
  const bool label = argc > 1 && std::strcmp(argv[1], "--label") == 0;
  QApplication application(argc, argv);
  StartupProbe probe;

  QWidget window;
  window.resize(399, 372);
  if (label) (new QLabel(QStringLiteral("Label"), &window))->move(8, 8);
  window.show();
  return QApplication::exec();
}
