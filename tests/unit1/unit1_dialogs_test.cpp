// The file dialogs shown for real (not answered): what they offer, and what
// they give back for names typed or picked in the list.
#include <gtest/gtest.h>

#include <ostream>

#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "app/Dialogs.h"
#include "support.h"

using namespace unit1;

namespace {

// Drives the dialog that Execute shows: `act` runs once `ready` holds for the
// open file dialog. A message box that appears meanwhile is noted and
// dismissed; a dialog that never gets ready is cancelled after the wait.
struct DialogDriver {
  std::function<bool(QFileDialog&)> ready = [](QFileDialog&) { return true; };
  std::function<void(QFileDialog&)> act;
  bool acted = false;
  bool timedOut = false;
  QStringList messageBoxes;

  bool Run(app::TFileDialog& dialog) {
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
      } else if (clock.elapsed() > kWaitMs) {
        timedOut = true;
        fileDialog->reject();
      }
    });
    poll.start();
    return dialog.Execute();
  }
};

QLineEdit* NameBox(QFileDialog& dialog) { return dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

QPushButton* AcceptButton(QFileDialog& dialog) {
  auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
  if (box == nullptr) return nullptr;
  QPushButton* button = box->button(QDialogButtonBox::Open);
  return button != nullptr ? button : box->button(QDialogButtonBox::Save);
}

// Types into the name box as a user does, with the focus there, and
// presses the accept button.
void TypeAndAccept(QFileDialog& dialog, const QString& text, bool* acceptEnabled) {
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

bool ReadyToType(QFileDialog& dialog) {
  QLineEdit* name = NameBox(dialog);
  if (name == nullptr || !dialog.isActiveWindow()) return false;
  name->setFocus(Qt::OtherFocusReason);
  return name->hasFocus();
}

class DialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    for (const char* name : {"a.mpg", "b.mpg", "c.mpeg", "exists.bin"}) {
      ASSERT_TRUE(WriteFile(dir_.filePath(QLatin1String(name)), "x"));
    }
  }
  QString Path(const QString& name) const { return QDir::toNativeSeparators(dir_.filePath(name)); }

  QTemporaryDir dir_;
};

struct TypedCase {
  const char* what;
  const char* typed;
  QStringList files;  // relative to the folder
};

void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.what; }

class AddDialogTypedTest : public DialogsTest, public ::testing::WithParamInterface<TypedCase> {};

// Names typed into the Add dialog need not exist, one or several.
TEST_P(AddDialogTypedTest, TypedNamesAreTaken) {
  app::TOpenDialog open(nullptr);
  open.Filter = QStringLiteral("MPEG Files|*.mpg;*.mpeg|All files|*.*");
  open.AllowMultiSelect = true;
  open.FileName = Path(QStringLiteral("a.mpg"));

  QStringList filters;
  QString directory;
  bool acceptEnabled = false;
  DialogDriver driver;
  driver.ready = ReadyToType;
  driver.act = [&](QFileDialog& dialog) {
    filters = dialog.nameFilters();
    directory = dialog.directory().absolutePath();
    TypeAndAccept(dialog, QString::fromUtf8(GetParam().typed), &acceptEnabled);
  };
  ASSERT_TRUE(driver.Run(open));
  EXPECT_FALSE(driver.timedOut);
  EXPECT_TRUE(driver.messageBoxes.isEmpty()) << driver.messageBoxes.join('|').toStdString();
  EXPECT_TRUE(acceptEnabled);
  EXPECT_EQ(filters, (QStringList{"MPEG Files (*.mpg *.mpeg)", "All files (*.*)"}));
  EXPECT_EQ(directory, QDir(dir_.path()).absolutePath());  // the folder of the name offered

  QStringList expected;
  for (const QString& file : GetParam().files) expected << Path(file);
  EXPECT_EQ(open.Files, expected);
  EXPECT_EQ(open.FileName, expected.first());
}

INSTANTIATE_TEST_SUITE_P(Cases, AddDialogTypedTest,
                         ::testing::Values(TypedCase{"one_missing", "ghost.mpg", {"ghost.mpg"}},
                                           TypedCase{"one_existing", "b.mpg", {"b.mpg"}},
                                           TypedCase{"several_in_typed_order",
                                                     R"("ghost 1.mpg" "b.mpg" "a.mpg")",
                                                     {"ghost 1.mpg", "b.mpg", "a.mpg"}}),
                         [](const auto& c) { return std::string(c.param.what); });

TEST_F(DialogsTest, AddDialogPicksSeveralFilesInTheListAndRemembersTheFilter) {
  app::TOpenDialog open(nullptr);
  open.Filter = QStringLiteral("MPEG Files|*.mpg;*.mpeg|All files|*.*");
  open.AllowMultiSelect = true;
  open.FileName = Path(QStringLiteral("a.mpg"));

  // The file list the dialog shows: the list or the detail view (they share
  // one model and one selection).
  auto listView = [](QFileDialog& dialog) -> QAbstractItemView* {
    for (const char* name : {"listView", "treeView"}) {
      auto* view = dialog.findChild<QAbstractItemView*>(QLatin1String(name));
      if (view != nullptr && view->isVisible()) return view;
    }
    return nullptr;
  };
  auto rowOf = [&](QFileDialog& dialog, const QString& name) {
    QAbstractItemView* view = listView(dialog);
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(root); ++row) {
      const QModelIndex index = view->model()->index(row, 0, root);
      if (index.data().toString() == name) return index;
    }
    return QModelIndex();
  };

  bool acceptEnabled = false;
  DialogDriver driver;
  // As a user does: the filter first, then the files in the list it shows.
  // The list is filled and refiltered in the background; the files are
  // picked once it shows what the new filter lets through.
  driver.ready = [&](QFileDialog& dialog) {
    if (dialog.selectedNameFilter() != QStringLiteral("All files (*.*)"))
      dialog.selectNameFilter(QStringLiteral("All files (*.*)"));
    QAbstractItemView* view = listView(dialog);
    if (view == nullptr || !dialog.isActiveWindow()) return false;
    // Picking in the list takes the focus there; the dialog copies the
    // picked names into the name box only while that box has no focus.
    view->setFocus(Qt::MouseFocusReason);
    return view->hasFocus() && rowOf(dialog, QStringLiteral("b.mpg")).isValid() &&
           rowOf(dialog, QStringLiteral("c.mpeg")).isValid() && rowOf(dialog, QStringLiteral("exists.bin")).isValid();
  };
  driver.act = [&](QFileDialog& dialog) {
    QAbstractItemView* view = listView(dialog);
    view->selectionModel()->clearSelection();
    for (const QString& name : {QStringLiteral("b.mpg"), QStringLiteral("c.mpeg")})
      view->selectionModel()->select(rowOf(dialog, name), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QPushButton* accept = AcceptButton(dialog);
    acceptEnabled = accept != nullptr && accept->isEnabled();
    if (accept != nullptr) accept->click();
    if (dialog.isVisible()) dialog.reject();
  };
  ASSERT_TRUE(driver.Run(open));
  EXPECT_FALSE(driver.timedOut);
  EXPECT_TRUE(acceptEnabled);
  QStringList files = open.Files;
  files.sort();
  EXPECT_EQ(files, (QStringList{Path(QStringLiteral("b.mpg")), Path(QStringLiteral("c.mpeg"))}));
  EXPECT_EQ(open.FilterIndex, 2);

  // The next opening offers the filter used last and the first chosen file.
  QString filterOffered;
  QString nameOffered;
  DialogDriver again;
  again.act = [&](QFileDialog& dialog) {
    filterOffered = dialog.selectedNameFilter();
    if (QLineEdit* name = NameBox(dialog)) nameOffered = name->text();
    dialog.reject();
  };
  const QStringList before = open.Files;
  EXPECT_FALSE(again.Run(open));  // cancelled: nothing changes
  EXPECT_EQ(filterOffered, QStringLiteral("All files (*.*)"));
  EXPECT_EQ(nameOffered, QFileInfo(before.first()).fileName());
  EXPECT_EQ(open.Files, before);
  EXPECT_EQ(open.FilterIndex, 2);
}

// The file list the dialog shows: the list or the detail view (they share
// one model and one selection).
QAbstractItemView* ShownList(QFileDialog& dialog) {
  for (const char* name : {"listView", "treeView"}) {
    auto* view = dialog.findChild<QAbstractItemView*>(QLatin1String(name));
    if (view != nullptr && view->isVisible()) return view;
  }
  return nullptr;
}

QModelIndex RowOf(QFileDialog& dialog, const QString& name) {
  QAbstractItemView* view = ShownList(dialog);
  if (view == nullptr) return QModelIndex();
  const QModelIndex root = view->rootIndex();
  for (int row = 0; row < view->model()->rowCount(root); ++row) {
    const QModelIndex index = view->model()->index(row, 0, root);
    if (index.data().toString() == name) return index;
  }
  return QModelIndex();
}

// Names picked in the list come back exactly as picked, whatever they hold:
// a double quote in a name does not make the dialog read another file.
struct PickCase {
  const char* what;
  app::TFileDialog::Kind kind;
  bool multi;
  const char* filter;
  QStringList files;   // in the folder besides the usual ones
  QStringList picked;  // the names picked, in the list's order
};

void PrintTo(const PickCase& c, std::ostream* os) { *os << c.what; }

class PickedNamesTest : public DialogsTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PickedNamesTest, ComeBackExactlyAsPicked) {
  const PickCase& c = GetParam();
  for (const QString& name : c.files) ASSERT_TRUE(WriteFile(dir_.filePath(name), "x"));
  app::TFileDialog dialog(c.kind, nullptr);
  dialog.Filter = QString::fromLatin1(c.filter);
  dialog.AllowMultiSelect = c.multi;
  dialog.FileName = Path(c.files.last());  // opens in the folder, this one offered

  bool acceptEnabled = false;
  QString nameBoxText;
  DialogDriver driver;
  driver.ready = [&](QFileDialog& shown) {
    QAbstractItemView* view = ShownList(shown);
    if (view == nullptr || !shown.isActiveWindow()) return false;
    // Picking in the list takes the focus there; the dialog copies the
    // picked names into the name box only while that box has no focus.
    view->setFocus(Qt::MouseFocusReason);
    if (!view->hasFocus()) return false;
    for (const QString& name : c.files)
      if (!RowOf(shown, name).isValid()) return false;
    return true;
  };
  driver.act = [&](QFileDialog& shown) {
    QAbstractItemView* view = ShownList(shown);
    view->selectionModel()->clearSelection();
    for (const QString& name : c.picked)
      view->selectionModel()->select(RowOf(shown, name), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (QLineEdit* box = NameBox(shown)) nameBoxText = box->text();
    QPushButton* accept = AcceptButton(shown);
    acceptEnabled = accept != nullptr && accept->isEnabled();
    if (accept != nullptr) accept->click();
    if (shown.isVisible()) shown.reject();
  };
  ASSERT_TRUE(driver.Run(dialog)) << "name box: " << nameBoxText.toStdString();
  EXPECT_FALSE(driver.timedOut);
  EXPECT_TRUE(driver.messageBoxes.isEmpty()) << driver.messageBoxes.join('|').toStdString();
  EXPECT_TRUE(acceptEnabled);
  QStringList expected;
  for (const QString& name : c.picked) expected << Path(name);
  QStringList files = dialog.Files;
  files.sort();
  expected.sort();
  EXPECT_EQ(files, expected) << "name box: " << nameBoxText.toStdString();
  EXPECT_TRUE(expected.contains(dialog.FileName)) << dialog.FileName.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, PickedNamesTest,
    ::testing::Values(
        PickCase{"add_one_with_a_quote",
                 app::TFileDialog::Kind::Open,
                 true,
                 "MPEG Files|*.mpg;*.mpeg|All files|*.*",
                 {"x\"y.mpg", "y.mpg"},
                 {"x\"y.mpg"}},
        PickCase{"add_several_with_quotes",
                 app::TFileDialog::Kind::Open,
                 true,
                 "MPEG Files|*.mpg;*.mpeg|All files|*.*",
                 {"x\"y.mpg", "y.mpg", "\"q\" \"r\".mpg", "r.mpg"},
                 {"x\"y.mpg", "\"q\" \"r\".mpg", "a.mpg"}},
        PickCase{"out_with_a_quote",
                 app::TFileDialog::Kind::Save,
                 false,
                 "BIN|*.bin",
                 {"x\"y.bin", "y.bin"},
                 {"x\"y.bin"}},
        PickCase{"cue_with_a_quote",
                 app::TFileDialog::Kind::Open,
                 false,
                 "CUE/BIN|*.cue",
                 {"x\"y.cue", "y.cue"},
                 {"x\"y.cue"}},
        PickCase{"cue_plain", app::TFileDialog::Kind::Open, false, "CUE/BIN|*.cue", {"y.cue", "z.cue"}, {"y.cue"}}),
    [](const auto& c) { return std::string(c.param.what); });

struct SaveCase {
  const char* what;
  const char* typed;
  const char* file;
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.what; }

class OutDialogTest : public DialogsTest, public ::testing::WithParamInterface<SaveCase> {};

// No extension is added and an existing file asks no question.
TEST_P(OutDialogTest, TakesTheNameAsTyped) {
  app::TSaveDialog save(nullptr);
  save.Filter = QStringLiteral("BIN|*.bin");
  save.FileName = Path(QStringLiteral("exists.bin"));
  QStringList filters;
  bool acceptEnabled = false;
  DialogDriver driver;
  driver.ready = ReadyToType;
  driver.act = [&](QFileDialog& dialog) {
    filters = dialog.nameFilters();
    TypeAndAccept(dialog, QString::fromUtf8(GetParam().typed), &acceptEnabled);
  };
  ASSERT_TRUE(driver.Run(save));
  EXPECT_FALSE(driver.timedOut);
  EXPECT_TRUE(driver.messageBoxes.isEmpty()) << driver.messageBoxes.join('|').toStdString();
  EXPECT_EQ(filters, QStringList{"BIN (*.bin)"});
  EXPECT_EQ(save.FileName, Path(QString::fromUtf8(GetParam().file)));
}

INSTANTIATE_TEST_SUITE_P(Cases, OutDialogTest,
                         ::testing::Values(SaveCase{"no_extension", "holiday", "holiday"},
                                           SaveCase{"other_extension", "trip.img", "trip.img"},
                                           SaveCase{"existing_file", "exists.bin", "exists.bin"}),
                         [](const auto& c) { return std::string(c.param.what); });

}  // namespace
