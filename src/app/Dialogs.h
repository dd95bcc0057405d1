#pragma once
// The file dialogs of the windows, shaped like the components they stand in
// for: set Filter, call Execute(), read FileName / Files. Tests answer them
// through SetDialogAnswerer instead of showing a real dialog.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace app {

class TFileDialog : public QObject {
  Q_OBJECT
 public:
  enum class Kind { Open, Save };
  TFileDialog(Kind kind, QObject* owner);

  // "Name|pattern[;pattern]|Name|pattern..." as the components take it.
  QString Filter;
  int FilterIndex = 1;  // 1-based; the filter used last after Execute
  QString FileName;     // offered when the dialog opens; the first chosen file after
  QStringList Files;    // every chosen file, in the dialog's order (full paths)
  bool AllowMultiSelect = false;

  Kind DialogKind() const { return kind_; }
  // Qt name filters made from Filter ("MPEG Files (*.mpg *.mpeg)", ...).
  QStringList NameFilters() const;

  // Shows the dialog; true when the user confirmed. Full paths with native
  // separators. The names chosen in an open dialog need not exist. A save
  // dialog asks no overwrite question and adds no extension.
  bool Execute(QWidget* parent = nullptr);

 private:
  Kind kind_;
};

class TOpenDialog : public TFileDialog {
  Q_OBJECT
 public:
  explicit TOpenDialog(QObject* owner) : TFileDialog(Kind::Open, owner) {}
};

class TSaveDialog : public TFileDialog {
  Q_OBJECT
 public:
  explicit TSaveDialog(QObject* owner) : TFileDialog(Kind::Save, owner) {}
};

// Qt's own file dialog (its widgets, shown where no system dialog stands in)
// is reached into by the names it gives its parts: the private slot through
// which its file list follows the name box, and the object names of the name
// box, the two file lists and the button box. Without them, names picked in
// the list may come back as other names. MissingFileDialogParts lists those
// that `dialog` lacks (empty when it has them all); CheckFileDialogParts
// warns naming them and returns whether all are there. Each opening of the
// widget dialog is checked.
QStringList MissingFileDialogParts(const QObject& dialog);
bool CheckFileDialogParts(const QObject& dialog);

// Tests: answer every dialog with this function instead of showing it. It gets
// the dialog as set up by the window (Filter, FileName, FilterIndex, ...) and
// returns true after filling Files (and FilterIndex for another filter), or
// false for Cancel; Execute then takes the first file as FileName, as the
// real dialog does. Pass nullptr to show real dialogs again.
using DialogAnswerer = std::function<bool(TFileDialog& dialog)>;
void SetDialogAnswerer(DialogAnswerer answerer);

}  // namespace app
