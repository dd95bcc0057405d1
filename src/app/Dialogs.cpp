#include "Dialogs.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <memory>

namespace app {
namespace {

DialogAnswerer& Answerer() {
  static DialogAnswerer answerer;
  return answerer;
}

// The open dialog with several files: a list that selects many, and names
// typed in the name box, quoted when there are several, taken as they are,
// whether they exist or not. Qt's own multi-selection mode refuses names that
// do not exist, so the dialog runs in its any-file mode with the lists
// switched to multi-selection, and takes the names from the name box itself
// (a selection in the list is written there too).
class MultiOpenDialog : public QFileDialog {
 public:
  explicit MultiOpenDialog(QWidget* parent) : QFileDialog(parent) {
    setOption(QFileDialog::DontUseNativeDialog, true);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::AnyFile);
    for (QAbstractItemView* view : findChildren<QAbstractItemView*>()) {
      if (view->objectName() == QLatin1String("listView") || view->objectName() == QLatin1String("treeView"))
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
    nameBox_ = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  }

  void accept() override {
    const QStringList typed = TypedNames();
    if (typed.isEmpty() || (typed.size() == 1 && (typed.first() == QLatin1String("..") ||
                                                  QFileInfo(directory().absoluteFilePath(typed.first())).isDir()))) {
      // The dialog's own handling: a folder is opened.
      QFileDialog::accept();
      return;
    }
    QStringList chosen;
    for (const QString& name : typed) {
      const QString path = QDir::cleanPath(directory().absoluteFilePath(name));
      if (!QFileInfo(path).isDir()) chosen << path;
    }
    if (chosen.isEmpty()) return;
    chosen_ = chosen;
    QDialog::accept();  // NOLINT(bugprone-parent-virtual-call): the names are checked above; QFileDialog's would reject several typed names
  }

  // Every chosen file, in the dialog's order.
  QStringList Chosen() const { return chosen_.isEmpty() ? selectedFiles() : chosen_; }

 private:
  // The names in the name box: its whole text, or each name in double quotes
  // when it holds quotes.
  QStringList TypedNames() const {
    if (nameBox_ == nullptr) return {};
    const QString text = nameBox_->text();
    if (text.trimmed().isEmpty()) return {};
    if (!text.contains(QLatin1Char('"'))) return {text};
    QStringList names;
    const QStringList parts = text.split(QLatin1Char('"'));
    for (qsizetype i = 1; i < parts.size(); i += 2)
      if (!parts[i].isEmpty()) names << parts[i];
    return names;
  }

  QLineEdit* nameBox_ = nullptr;
  QStringList chosen_;
};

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
  if (Answerer()) {
    if (!Answerer()(*this) || Files.isEmpty()) return false;
    FileName = Files.first();
    return true;
  }

  const bool multi = kind_ == Kind::Open && AllowMultiSelect;
  std::unique_ptr<QFileDialog> owned = multi ? std::make_unique<MultiOpenDialog>(parent)
                                             : std::make_unique<QFileDialog>(parent);
  QFileDialog& dialog = *owned;
  if (!multi) {
    dialog.setAcceptMode(kind_ == Kind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Any name may be chosen; the save dialog asks no overwrite question and,
    // with no default suffix, adds no extension.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (kind_ == Kind::Save) dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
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

  const QStringList chosen = multi ? static_cast<MultiOpenDialog&>(dialog).Chosen() : dialog.selectedFiles();
  QStringList files;
  for (const QString& file : chosen) files << QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath());
  if (files.isEmpty()) return false;
  Files = files;
  FileName = Files.first();
  FilterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
  if (FilterIndex < 1) FilterIndex = 1;
  return true;
}

}  // namespace app
