#pragma once
// Drives the real file dialogs (Qt's own widget dialog, as the tests show it
// on the offscreen platform) the way a user does: typing into the name box,
// picking in the list, pressing the accept button.

#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <functional>

#include "app/Dialogs.h"

namespace dialogs {

// Drives the dialog that `open` shows: `act` runs once `ready` holds for the
// open file dialog. A message box that appears meanwhile is noted and
// dismissed; a dialog that never gets ready is cancelled after the wait.
struct DialogDriver {
  std::function<bool(QFileDialog&)> ready = [](QFileDialog&) { return true; };
  std::function<void(QFileDialog&)> act;
  int waitMs = 30000;
  bool acted = false;
  bool timedOut = false;
  QStringList messageBoxes;

  // What `open` returns: Execute's result, or true for a window's handler.
  bool Run(const std::function<bool()>& open) {
    QTimer poll;
    QElapsedTimer clock;
    clock.start();
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        messageBoxes << box->text();
        box->reject();
        return;
      }
      auto* fileDialog = qobject_cast<QFileDialog*>(modal);
      if (fileDialog == nullptr) return;
      if (!acted && ready(*fileDialog)) {
        acted = true;
        act(*fileDialog);
      } else if (clock.elapsed() > waitMs) {
        timedOut = true;
        fileDialog->reject();
      }
    });
    poll.start();
    return open();
  }
  bool Run(app::TFileDialog& dialog) {
    return Run([&] { return dialog.Execute(); });
  }
};

inline QLineEdit* NameBox(QFileDialog& dialog) { return dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

inline QPushButton* AcceptButton(QFileDialog& dialog) {
  auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
  if (box == nullptr) return nullptr;
  QPushButton* button = box->button(QDialogButtonBox::Open);
  return button != nullptr ? button : box->button(QDialogButtonBox::Save);
}

// Types into the name box as a user does, with the focus there, and
// presses the accept button; a dialog still open after that is cancelled.
inline void TypeAndAccept(QFileDialog& dialog, const QString& text, bool* acceptEnabled) {
  QLineEdit* name = NameBox(dialog);
  QPushButton* accept = AcceptButton(dialog);
  if (name == nullptr || accept == nullptr) {
    dialog.reject();
    return;
  }
  name->setFocus(Qt::OtherFocusReason);
  name->setText(text);
  *acceptEnabled = accept->isEnabled();
  accept->click();
  if (dialog.isVisible()) dialog.reject();
}

// The dialog is active with the focus in its name box.
inline bool ReadyToType(QFileDialog& dialog) {
  QLineEdit* name = NameBox(dialog);
  if (name == nullptr || !dialog.isActiveWindow()) return false;
  name->setFocus(Qt::OtherFocusReason);
  return name->hasFocus();
}

// The file list the dialog shows: the list or the detail view (they share
// one model and one selection).
inline QAbstractItemView* ShownList(QFileDialog& dialog) {
  for (const char* name : {"listView", "treeView"}) {
    auto* view = dialog.findChild<QAbstractItemView*>(QLatin1String(name));
    if (view != nullptr && view->isVisible()) return view;
  }
  return nullptr;
}

inline QModelIndex RowOf(QFileDialog& dialog, const QString& name) {
  QAbstractItemView* view = ShownList(dialog);
  if (view == nullptr) return QModelIndex();
  const QModelIndex root = view->rootIndex();
  for (int row = 0; row < view->model()->rowCount(root); ++row) {
    const QModelIndex index = view->model()->index(row, 0, root);
    if (index.data().toString() == name) return index;
  }
  return QModelIndex();
}

}  // namespace dialogs
