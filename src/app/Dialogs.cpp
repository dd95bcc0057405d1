#include "Dialogs.h"

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>

namespace app {
namespace {

DialogAnswerer& Answerer() {
  static DialogAnswerer answerer;
  return answerer;
}

// The parts of Qt's widget dialog reached by name (see MissingFileDialogParts).
constexpr char kFollowSlot[] = "_q_autoCompleteFileName(QString)";
constexpr char kNameBox[] = "fileNameEdit";
constexpr char kListView[] = "listView";
constexpr char kTreeView[] = "treeView";
constexpr char kButtonBox[] = "buttonBox";

// The file dialog on Qt's own widgets, for all three kinds.
//
// Names picked in the file list come back exactly as picked. The dialog
// writes picked names into its name box (several of them each in double
// quotes), and its own reading of that box splits at every double quote, so a
// picked x"y.mpg would come back as y.mpg; and as the box changes, the dialog
// selects in the list the names it reads there, so y.mpg would be picked as
// well. Here the list no longer follows the box; when the box still shows
// exactly what the dialog wrote for the selection, the selection is taken
// from the list itself. Anything else in the box was typed, and a typed text
// drops the selection so that only the typed names count. In the open dialog
// with several files, a typed list gives several names, each in double quotes
// with nothing but blanks around them; any other typed text, and any in the
// single-file dialogs, is one name, quotes and all, in the dialog's folder
// (Qt's reading would take x"y.bin as y.bin, and a.mpg "b.mpg" as b.mpg).
//
// The open dialog with several files also takes typed names that do not
// exist: Qt's own multi-selection mode refuses them, so that dialog runs in
// its any-file mode with the lists switched to multi-selection.
class PickingDialog : public QFileDialog {
 public:
  PickingDialog(QWidget* parent, bool multi) : QFileDialog(parent), multi_(multi) {
    if (!multi_) return;
    setOption(QFileDialog::DontUseNativeDialog, true);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::AnyFile);
    for (QAbstractItemView* view : findChildren<QAbstractItemView*>()) {
      if (view->objectName() == QLatin1String(kListView) || view->objectName() == QLatin1String(kTreeView))
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
  }

  // Every chosen file, in the dialog's order.
  QStringList Chosen() const { return chosen_.isEmpty() ? selectedFiles() : chosen_; }

 protected:
  void showEvent(QShowEvent* event) override {
    QFileDialog::showEvent(event);
    // The system's own dialog, where one stands in, shows instead of the
    // widgets (which are then not made).
    if (testAttribute(Qt::WA_DontShowOnScreen)) return;
    if (!checked_) {
      checked_ = true;
      CheckFileDialogParts(*this);
    }
    DetachNameBox();
  }

  void accept() override {
    QLineEdit* box = NameBox();
    if (box == nullptr) {
      // The system's own dialog: it gives back what was chosen.
      chosen_.clear();
      QFileDialog::accept();
      return;
    }
    const QModelIndexList picked = Picked();
    if (!picked.isEmpty() && box->text() == Shown(picked)) {
      chosen_ = multi_ ? PathsOf(picked) : QStringList{PathsOf(picked).first()};
      QDialog::accept();  // NOLINT(bugprone-parent-virtual-call): the picked paths are taken as they are
      return;
    }
    const QString text = box->text();
    const QStringList typed = multi_ ? TypedNames(text) : QStringList{text};
    if (typed.size() == 1 && typed.first().contains(QLatin1Char('"'))) {
      // One name, taken whole; a folder is opened, as the dialog does.
      const QString path = QDir::cleanPath(directory().absoluteFilePath(typed.first()));
      if (QFileInfo(path).isDir()) {
        setDirectory(path);
        return;
      }
      chosen_ = QStringList{path};
      QDialog::accept();  // NOLINT(bugprone-parent-virtual-call): QFileDialog's would split the name at its quotes
      return;
    }
    if (!multi_) {
      // Typed: the dialog's own handling (nothing is selected any more).
      chosen_.clear();
      QFileDialog::accept();
      return;
    }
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
    QDialog::accept();  // NOLINT(bugprone-parent-virtual-call): the names are checked above; QFileDialog's would reject
                        // several typed names
  }

 private:
  QLineEdit* NameBox() const { return findChild<QLineEdit*>(QLatin1String(kNameBox)); }
  QAbstractItemView* List() const { return findChild<QAbstractItemView*>(QLatin1String(kListView)); }

  // Once the widgets stand: the list stops following the name box, and a
  // typed text drops the selection.
  void DetachNameBox() {
    QLineEdit* box = NameBox();
    if (detached_ || box == nullptr) return;
    detached_ = true;
    if (metaObject()->indexOfSlot(kFollowSlot) >= 0)
      disconnect(box, SIGNAL(textChanged(QString)), this, SLOT(_q_autoCompleteFileName(QString)));
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) {
      // The dialog writing the selection leaves it; any other text is typed.
      if (text == Shown(Picked())) return;
      if (QAbstractItemView* list = List(); list != nullptr && list->selectionModel() != nullptr)
        list->selectionModel()->clearSelection();
      // The dialog judges its accept button by its own reading of the name,
      // which finds no name in x" and so holds the button; the whole name is
      // what counts here.
      if (text.contains(QLatin1Char('"'))) {
        if (QPushButton* accept = AcceptButton()) accept->setEnabled(true);
      }
    });
  }

  QPushButton* AcceptButton() const {
    auto* buttons = findChild<QDialogButtonBox*>(QLatin1String(kButtonBox));
    if (buttons == nullptr) return nullptr;
    return buttons->button(acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save : QDialogButtonBox::Open);
  }

  // The files selected in the list (not the folders), as the dialog lists
  // them when it writes them into the name box.
  QModelIndexList Picked() const {
    QModelIndexList files;
    const QAbstractItemView* list = List();
    if (list == nullptr || list->selectionModel() == nullptr) return files;
    for (const QModelIndex& index : list->selectionModel()->selectedRows()) {
      if (!QFileInfo(index.data(QFileSystemModel::FilePathRole).toString()).isDir()) files << index;
    }
    return files;
  }

  // What the dialog writes into the name box for these files.
  static QString Shown(const QModelIndexList& files) {
    QStringList names;
    for (const QModelIndex& index : files) names << index.data().toString();
    if (names.size() > 1)
      for (QString& name : names) name = QLatin1Char('"') + name + QLatin1Char('"');
    return names.join(QLatin1Char(' '));
  }

  static QStringList PathsOf(const QModelIndexList& files) {
    QStringList paths;
    for (const QModelIndex& index : files) paths << index.data(QFileSystemModel::FilePathRole).toString();
    return paths;
  }

  // The names typed in the name box of the open dialog with several files.
  // A list, each name in double quotes with nothing but blanks around them,
  // gives those names (an empty pair gives none); any other text is one
  // name, quotes and all.
  static QStringList TypedNames(const QString& text) {
    if (text.trimmed().isEmpty()) return {};
    QStringList names;
    for (qsizetype at = 0; at < text.size(); ++at) {
      if (text[at].isSpace()) continue;
      if (text[at] != QLatin1Char('"')) return {text};
      const qsizetype end = text.indexOf(QLatin1Char('"'), at + 1);
      if (end < 0) return {text};
      if (end > at + 1) names << text.mid(at + 1, end - at - 1);
      at = end;
    }
    return names;
  }

  const bool multi_;
  bool checked_ = false;
  bool detached_ = false;
  QStringList chosen_;
};

}  // namespace

QStringList MissingFileDialogParts(const QObject& dialog) {
  QStringList missing;
  if (dialog.metaObject()->indexOfSlot(kFollowSlot) < 0) missing << QLatin1String(kFollowSlot);
  if (dialog.findChild<QLineEdit*>(QLatin1String(kNameBox)) == nullptr) missing << QLatin1String(kNameBox);
  for (const char* view : {kListView, kTreeView}) {
    if (dialog.findChild<QAbstractItemView*>(QLatin1String(view)) == nullptr) missing << QLatin1String(view);
  }
  if (dialog.findChild<QDialogButtonBox*>(QLatin1String(kButtonBox)) == nullptr) missing << QLatin1String(kButtonBox);
  return missing;
}

bool CheckFileDialogParts(const QObject& dialog) {
  const QStringList missing = MissingFileDialogParts(dialog);
  if (missing.isEmpty()) return true;
  qWarning(
      "Qt's file dialog lacks %s: names picked in its list may come back as other names, and several files may "
      "not be picked",
      qPrintable(missing.join(QStringLiteral(", "))));
  return false;
}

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
  PickingDialog dialog(parent, multi);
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

  const QStringList chosen = dialog.Chosen();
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
