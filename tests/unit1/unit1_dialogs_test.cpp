// The file dialogs shown for real (not answered): what they offer, and what
// they give back for names typed or picked in the list.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "../file_dialog_driver.h"
#include "Unit1.h"
#include "Unit4.h"
#include "app/Dialogs.h"
#include "support.h"

using namespace unit1;
using namespace dialogs;

namespace {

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
  ASSERT_TRUE(WriteFile(dir_.filePath(QStringLiteral("y.mpg")), "x"));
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

// A typed text is a list of names only when it is one: each name in double
// quotes, nothing but blanks around them. Anything else is one name, quotes
// and all, even where a reading split at the quotes would find a file (y.mpg,
// a.mpg and b.mpg exist).
// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, AddDialogTypedTest, ::testing::Values(
    TypedCase{"one_missing",              "ghost.mpg",                        {"ghost.mpg"}},
    TypedCase{"one_existing",             "b.mpg",                            {"b.mpg"}},
    TypedCase{"several_in_typed_order",   R"("ghost 1.mpg" "b.mpg" "a.mpg")", {"ghost 1.mpg", "b.mpg", "a.mpg"}},
    TypedCase{"one_in_quotes",            R"("b.mpg")",                       {"b.mpg"}},
    TypedCase{"list_with_blanks_around",  " \t\"a.mpg\"  \"b.mpg\"\t ",         {"a.mpg", "b.mpg"}},
    TypedCase{"list_without_blanks",      R"("a.mpg""b.mpg")",                {"a.mpg", "b.mpg"}},
    TypedCase{"list_with_an_empty_pair",  R"("a.mpg" "" "b.mpg")",            {"a.mpg", "b.mpg"}},
    TypedCase{"quote_inside_a_name",      R"(x"y.mpg)",                       {R"(x"y.mpg)"}},
    TypedCase{"bare_name_before_a_quoted",R"(a.mpg "b.mpg")",                 {R"(a.mpg "b.mpg")"}},
    TypedCase{"bare_name_after_a_quoted", R"("a.mpg" b.mpg)",                 {R"("a.mpg" b.mpg)"}},
    TypedCase{"unbalanced_quotes",        R"("a.mpg" "b)",                    {R"("a.mpg" "b)"}},
    TypedCase{"text_between_quoted",      R"("a.mpg" and "b.mpg")",           {R"("a.mpg" and "b.mpg")"}},
    TypedCase{"one_quote_at_the_end",     R"(y.mpg")",                        {R"(y.mpg")"}}),
    [](const auto& c) { return std::string(c.param.what); });
// clang-format on

TEST_F(DialogsTest, AddDialogPicksSeveralFilesInTheListAndRemembersTheFilter) {
  app::TOpenDialog open(nullptr);
  open.Filter = QStringLiteral("MPEG Files|*.mpg;*.mpeg|All files|*.*");
  open.AllowMultiSelect = true;
  open.FileName = Path(QStringLiteral("a.mpg"));

  bool acceptEnabled = false;
  DialogDriver driver;
  // As a user does: the filter first, then the files in the list it shows.
  // The list is filled and refiltered in the background; the files are
  // picked once it shows what the new filter lets through.
  driver.ready = [&](QFileDialog& dialog) {
    if (dialog.selectedNameFilter() != QStringLiteral("All files (*.*)"))
      dialog.selectNameFilter(QStringLiteral("All files (*.*)"));
    QAbstractItemView* view = ShownList(dialog);
    if (view == nullptr || !dialog.isActiveWindow()) return false;
    // Picking in the list takes the focus there; the dialog copies the
    // picked names into the name box only while that box has no focus.
    view->setFocus(Qt::MouseFocusReason);
    return view->hasFocus() && RowOf(dialog, QStringLiteral("b.mpg")).isValid() &&
           RowOf(dialog, QStringLiteral("c.mpeg")).isValid() && RowOf(dialog, QStringLiteral("exists.bin")).isValid();
  };
  driver.act = [&](QFileDialog& dialog) {
    QAbstractItemView* view = ShownList(dialog);
    view->selectionModel()->clearSelection();
    for (const QString& name : {QStringLiteral("b.mpg"), QStringLiteral("c.mpeg")})
      view->selectionModel()->select(RowOf(dialog, name), QItemSelectionModel::Select | QItemSelectionModel::Rows);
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

// The window's Add dialog: the MPEG filter first and chosen at the first
// opening, then one for every video and sound file that Torvane takes (a
// phone's clips among them, whatever the case of their names), then all
// files. Picked under it, the clips become the input list.
TEST_F(DialogsTest, AddButtonOffersTheVideosThatTorvaneTakes) {
  for (const char* name : {"phone.mp4", "IMG_0001.MOV", "song.m4a"})
    ASSERT_TRUE(WriteFile(dir_.filePath(QLatin1String(name)), "x"));
  const QString videos = QStringLiteral("Video and sound files (");
  TForm1 form;
  form.show();
  form.OpenDialog1->FileName = Path(QStringLiteral("a.mpg"));

  QStringList filters;
  QString firstFilter;
  bool clipUnderMpeg = true;
  DialogDriver driver;
  driver.ready = [&](QFileDialog& dialog) {
    QAbstractItemView* view = ShownList(dialog);
    if (view == nullptr || !dialog.isActiveWindow()) return false;
    if (filters.isEmpty()) {
      // Under the first filter the list shows the MPEG files only.
      if (!RowOf(dialog, QStringLiteral("b.mpg")).isValid()) return false;
      filters = dialog.nameFilters();
      firstFilter = dialog.selectedNameFilter();
      clipUnderMpeg = RowOf(dialog, QStringLiteral("phone.mp4")).isValid();
      for (const QString& filter : filters)
        if (filter.startsWith(videos)) dialog.selectNameFilter(filter);
      return false;
    }
    view->setFocus(Qt::MouseFocusReason);
    return view->hasFocus() && dialog.selectedNameFilter().startsWith(videos) &&
           RowOf(dialog, QStringLiteral("phone.mp4")).isValid() &&
           RowOf(dialog, QStringLiteral("IMG_0001.MOV")).isValid() &&
           RowOf(dialog, QStringLiteral("song.m4a")).isValid() && RowOf(dialog, QStringLiteral("c.mpeg")).isValid() &&
           !RowOf(dialog, QStringLiteral("exists.bin")).isValid();
  };
  driver.act = [&](QFileDialog& dialog) {
    QAbstractItemView* view = ShownList(dialog);
    view->selectionModel()->clearSelection();
    for (const QString& name : {QStringLiteral("IMG_0001.MOV"), QStringLiteral("phone.mp4")})
      view->selectionModel()->select(RowOf(dialog, name), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (QPushButton* accept = AcceptButton(dialog)) accept->click();
    if (dialog.isVisible()) dialog.reject();
  };
  driver.Run([&] {
    form.Button1->click();
    return true;
  });
  EXPECT_TRUE(driver.acted);
  EXPECT_FALSE(driver.timedOut);
  ASSERT_EQ(filters.size(), 3);
  EXPECT_EQ(filters[0], QStringLiteral("MPEG Files (*.mpg *.mpeg)"));
  EXPECT_TRUE(filters[1].startsWith(videos)) << filters[1].toStdString();
  EXPECT_EQ(filters[2], QStringLiteral("All files (*.*)"));
  EXPECT_EQ(firstFilter, filters[0]);
  EXPECT_FALSE(clipUnderMpeg);
  const QString clip = QLatin1Char('"') + Path(QStringLiteral("phone.mp4")) + QLatin1Char('"');
  const QString phone = QLatin1Char('"') + Path(QStringLiteral("IMG_0001.MOV")) + QLatin1Char('"');
  EXPECT_TRUE(form.Edit1->text() == clip + QLatin1Char(' ') + phone ||
              form.Edit1->text() == phone + QLatin1Char(' ') + clip)
      << form.Edit1->text().toStdString();
  EXPECT_EQ(form.OpenDialog1->FilterIndex, 2);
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

// A name typed into a single-file dialog (Out, and the burn window's cue
// sheet dialog) is taken whole, double quotes and all, in the dialog's
// folder: quotes there separate names only in the Add dialog. No extension
// is added, and an existing file asks no question.
struct SingleCase {
  const char* what;
  app::TFileDialog::Kind kind;
  const char* filter;
  const char* typed;  // %1 is the folder
  const char* file;   // relative to the folder
};

void PrintTo(const SingleCase& c, std::ostream* os) { *os << c.what; }

class SingleFileTypedTest : public DialogsTest, public ::testing::WithParamInterface<SingleCase> {};

TEST_P(SingleFileTypedTest, TakesTheTypedNameWhole) {
  const SingleCase& c = GetParam();
  // Files that a reading split at the quotes would give instead.
  ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("sub")));
  for (const char* name : {"y.bin", "y.cue", "q.bin", "x", "sub/y.bin"})
    ASSERT_TRUE(WriteFile(dir_.filePath(QLatin1String(name)), "x"));
  app::TFileDialog dialog(c.kind, nullptr);
  dialog.Filter = QString::fromLatin1(c.filter);
  dialog.FileName = Path(QStringLiteral("exists.bin"));  // opens in the folder

  QStringList filters;
  bool acceptEnabled = false;
  DialogDriver driver;
  driver.ready = ReadyToType;
  driver.act = [&](QFileDialog& shown) {
    filters = shown.nameFilters();
    TypeAndAccept(shown, QString::fromUtf8(c.typed).replace(QLatin1String("%1"), dir_.path()), &acceptEnabled);
  };
  ASSERT_TRUE(driver.Run(dialog));
  EXPECT_FALSE(driver.timedOut);
  EXPECT_TRUE(driver.messageBoxes.isEmpty()) << driver.messageBoxes.join('|').toStdString();
  EXPECT_TRUE(acceptEnabled);
  EXPECT_EQ(filters, dialog.NameFilters());
  EXPECT_EQ(dialog.FileName, Path(QString::fromUtf8(c.file)));
  EXPECT_EQ(dialog.Files, QStringList{Path(QString::fromUtf8(c.file))});
}

constexpr auto kSave = app::TFileDialog::Kind::Save;
constexpr auto kOpen = app::TFileDialog::Kind::Open;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, SingleFileTypedTest, ::testing::Values(
    SingleCase{"out_no_extension",         kSave, "BIN|*.bin",     "holiday",           "holiday"},
    SingleCase{"out_other_extension",      kSave, "BIN|*.bin",     "trip.img",          "trip.img"},
    SingleCase{"out_existing_file",        kSave, "BIN|*.bin",     "exists.bin",        "exists.bin"},
    SingleCase{"out_with_a_quote",         kSave, "BIN|*.bin",     R"(x"y.bin)",        R"(x"y.bin)"},
    SingleCase{"out_in_quotes",            kSave, "BIN|*.bin",     R"("q.bin")",        R"("q.bin")"},
    SingleCase{"out_ending_in_a_quote",    kSave, "BIN|*.bin",     R"(x")",             R"(x")"},
    SingleCase{"out_two_quoted_names",     kSave, "BIN|*.bin",     R"("y.bin" "q.bin")", R"("y.bin" "q.bin")"},
    SingleCase{"out_in_a_subfolder",       kSave, "BIN|*.bin",     R"(sub/x"y.bin)",    R"(sub/x"y.bin)"},
    SingleCase{"out_absolute",             kSave, "BIN|*.bin",     R"(%1/sub/x"y.bin)", R"(sub/x"y.bin)"},
    SingleCase{"cue_plain",                kOpen, "CUE/BIN|*.cue", "y.cue",             "y.cue"},
    SingleCase{"cue_missing",              kOpen, "CUE/BIN|*.cue", "ghost.cue",         "ghost.cue"},
    SingleCase{"cue_with_a_quote",         kOpen, "CUE/BIN|*.cue", R"(x"y.cue)",        R"(x"y.cue)"},
    SingleCase{"cue_in_quotes",            kOpen, "CUE/BIN|*.cue", R"("y.cue")",        R"("y.cue")"}),
    [](const auto& c) { return std::string(c.param.what); });
// clang-format on

// A typed folder name opens that folder, quotes and all; the dialog stays.
// In the Out dialog and in the Add dialog (several files).
TEST_F(DialogsTest, TypedFolderWithAQuoteIsOpened) {
  ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("d\"ir")));
  ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("ir")));
  app::TSaveDialog save(nullptr);
  save.Filter = QStringLiteral("BIN|*.bin");
  save.FileName = Path(QStringLiteral("exists.bin"));
  app::TOpenDialog add(nullptr);
  add.Filter = QStringLiteral("MPEG Files|*.mpg;*.mpeg|All files|*.*");
  add.AllowMultiSelect = true;
  add.FileName = Path(QStringLiteral("a.mpg"));
  for (app::TFileDialog* dialog : {static_cast<app::TFileDialog*>(&save), static_cast<app::TFileDialog*>(&add)}) {
    QString opened;
    DialogDriver driver;
    driver.ready = ReadyToType;
    driver.act = [&](QFileDialog& shown) {
      NameBox(shown)->setText(QStringLiteral("d\"ir"));
      if (QPushButton* accept = AcceptButton(shown)) accept->click();
      opened = shown.directory().absolutePath();
      shown.reject();
    };
    EXPECT_FALSE(driver.Run(*dialog));
    EXPECT_EQ(opened, QDir(dir_.filePath(QStringLiteral("d\"ir"))).absolutePath()) << dialog->Filter.toStdString();
  }
}

// The main window's Out puts the whole typed name into the output box.
TEST_F(DialogsTest, OutButtonTakesATypedNameWithAQuoteWhole) {
  TForm1 form;
  form.show();
  form.SaveDialog1->FileName = Path(QStringLiteral("exists.bin"));
  ASSERT_TRUE(WriteFile(dir_.filePath(QStringLiteral("y.bin")), "x"));
  bool acceptEnabled = false;
  DialogDriver driver;
  driver.ready = ReadyToType;
  driver.act = [&](QFileDialog& shown) { TypeAndAccept(shown, QStringLiteral("x\"y.bin"), &acceptEnabled); };
  driver.Run([&] {
    form.Button2->click();
    return true;
  });
  EXPECT_TRUE(driver.acted);
  EXPECT_EQ(form.Edit2->text(), Path(QStringLiteral("x\"y.bin")));
}

// Each opening of a window's file dialog checks the parts of Qt's dialog
// that it reaches by name, and warns naming any that is missing. Here a part
// is renamed as the dialog is shown, before the dialog's own handling of
// that; null renames nothing, and then nothing is named.
struct PartsCase {
  const char* what;
  const char* dialog;  // "add", "out" or "cue"
  const char* part;
};

void PrintTo(const PartsCase& c, std::ostream* os) { *os << c.what; }

class DialogPartsOnOpenTest : public DialogsTest, public ::testing::WithParamInterface<PartsCase> {
 protected:
  static std::vector<QString>& Warnings() {
    static std::vector<QString> warnings;
    return warnings;
  }
  static void Collect(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg && text.contains(QLatin1String("file dialog"))) Warnings().push_back(text);
  }

  // Renames the part in every file dialog as it is shown.
  class Renamer : public QObject {
   public:
    explicit Renamer(const char* part) : part_(part) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Show && part_ != nullptr) {
        if (auto* dialog = qobject_cast<QFileDialog*>(watched)) {
          if (QObject* child = dialog->findChild<QObject*>(QLatin1String(part_))) {
            child->setObjectName(QStringLiteral("renamed"));
            renamed = true;
          }
        }
      }
      return false;
    }
    bool renamed = false;

   private:
    const char* part_;
  };
};

TEST_P(DialogPartsOnOpenTest, OpeningWarnsOfAMissingPart) {
  const PartsCase& c = GetParam();
  TForm1 form;
  TForm4 burn;
  form.OpenDialog1->FileName = Path(QStringLiteral("a.mpg"));
  form.SaveDialog1->FileName = Path(QStringLiteral("exists.bin"));
  burn.OpenDialog1->FileName = Path(QStringLiteral("exists.bin"));
  const QString dialog = QLatin1String(c.dialog);
  const std::function<bool()> open = [&] {
    if (dialog == QLatin1String("add")) form.Button1->click();
    if (dialog == QLatin1String("out")) form.Button2->click();
    if (dialog == QLatin1String("cue")) burn.OpenDialog1->Execute(&burn);
    return true;
  };

  Renamer renamer(c.part);
  qApp->installEventFilter(&renamer);
  Warnings().clear();
  const QtMessageHandler previous = qInstallMessageHandler(&DialogPartsOnOpenTest::Collect);
  DialogDriver driver;
  driver.act = [](QFileDialog& shown) { shown.reject(); };
  driver.Run(open);
  qInstallMessageHandler(previous);
  qApp->removeEventFilter(&renamer);

  EXPECT_TRUE(driver.acted);  // the dialog was open
  if (c.part == nullptr) {
    EXPECT_EQ(Warnings(), std::vector<QString>());
    return;
  }
  EXPECT_TRUE(renamer.renamed) << c.part;
  ASSERT_EQ(Warnings().size(), 1U);
  EXPECT_TRUE(Warnings().front().contains(QLatin1String(c.part))) << Warnings().front().toStdString();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, DialogPartsOnOpenTest, ::testing::Values(
    PartsCase{"add_name_box",   "add", "fileNameEdit"},
    PartsCase{"add_list",       "add", "listView"},
    PartsCase{"out_detail_view","out", "treeView"},
    PartsCase{"out_buttons",    "out", "buttonBox"},
    PartsCase{"cue_name_box",   "cue", "fileNameEdit"},
    PartsCase{"cue_list",       "cue", "listView"},
    PartsCase{"add_all_there",  "add", nullptr},
    PartsCase{"out_all_there",  "out", nullptr},
    PartsCase{"cue_all_there",  "cue", nullptr}),
    [](const auto& c) { return std::string(c.param.what); });
// clang-format on

}  // namespace
