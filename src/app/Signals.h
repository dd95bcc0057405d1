#pragma once
// Linux: the termination signals close the program as its window's close
// button does.

class QWidget;

namespace app {

// SIGTERM, SIGINT and SIGHUP close `window` from the event loop as its close
// button does (QWidget::close), after rejecting a dialog shown in front of
// it; the program then ends as after that button, its tools ended and no
// partly converted file left. A second such signal takes its default action
// (the program ends at once; its tools go with it, see the runner's start).
// A later call moves the handling to another window. Nothing on Windows.
void CloseOnTerminationSignals(QWidget* window);

}  // namespace app
