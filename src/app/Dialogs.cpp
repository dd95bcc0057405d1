#include "Dialogs.h"

#include <QDir>
#include <QFileDialog>

namespace app {
namespace {

DialogAnswerer& Answerer() {
  static DialogAnswerer answerer;
  return answerer;
}

}  // namespace

void SetDialogAnswerer(DialogAnswerer answerer) { Answerer() = std::move(answerer); }

TFileDialog::TFileDialog(Kind kind, QObject* owner) : QObject(owner), kind_(kind) {}

QStringList TFileDialog::NameFilters() const {
  QStringList out;
  const QStringList parts = Filter.split(QLatin1Char('|'));
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    out << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(QLatin1Char(' ')));
  }
  return out;
}

bool TFileDialog::Execute(QWidget* parent) {
  if (Answerer()) return Answerer()(*this);

  QFileDialog dialog(parent);
  dialog.setAcceptMode(kind_ == Kind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  if (kind_ == Kind::Save) {
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  } else {
    // A typed name need not exist.
    dialog.setFileMode(AllowMultiSelect ? QFileDialog::ExistingFiles : QFileDialog::AnyFile);
  }
  const QStringList filters = NameFilters();
  dialog.setNameFilters(filters);
  if (FilterIndex >= 1 && FilterIndex <= filters.size()) dialog.selectNameFilter(filters[FilterIndex - 1]);
  if (!FileName.isEmpty()) {
    const QFileInfo info(FileName);
    if (info.isAbsolute()) dialog.setDirectory(info.absolutePath());
    dialog.selectFile(info.fileName());
  }
  if (dialog.exec() != QDialog::Accepted) return false;

  Files.clear();
  for (const QString& file : dialog.selectedFiles()) Files << QDir::toNativeSeparators(file);
  if (Files.isEmpty()) return false;
  FileName = Files.first();
  FilterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
  if (FilterIndex < 1) FilterIndex = 1;
  return true;
}

}  // namespace app
