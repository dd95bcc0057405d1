#pragma once
// The texts of Make bin's own log lines and messages, in the user's language.
// They are the main window's texts (translation context TForm1).

#include <QCoreApplication>
#include <QString>

#include "convert/steps.h"

namespace makebin {

class Texts {
  Q_DECLARE_TR_FUNCTIONS(TForm1)

 public:
  // The messages of the checks before a run.
  static QString NoFileName(const QString& outputFile);
  static QString FolderNotOpened(const QString& folder);
  // "Failed with exit code N": the line after a tool that ended by itself
  // with a code other than 0.
  static QString FailedCode(quint32 exitCode);
  // A note of the steps (Action::Kind::Note) as a log line.
  static QString Note(const convertsteps::Action& action);
  // A problem of the steps (Action::Kind::Report) as a message.
  static QString Problem(const convertsteps::Action& action);
};

}  // namespace makebin
