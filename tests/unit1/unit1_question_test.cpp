// Make bin's question for a list that does not fit one disc: the disc size,
// the answers it offers and the plan it shows, for converted films and for
// ready lists, as the window shows it (offscreen).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidgetItem>
#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "convert/discplan.h"
#include "convert/menu.h"
#include "widgets/ConvertQuestion.h"

namespace {

using discplan::DiscSize;
using imagejob::DiscFormat;

// A question as the step driver asks it: each file converted (with its
// length) or ready (with its length and size), the list in its order.
struct Listed {
  std::string name;
  double seconds;
  bool convert;
  std::uint64_t bytes = 0;
  convertsteps::Found found = convertsteps::Found::Absent;
};

convertsteps::Question QuestionOf(const std::vector<Listed>& listed, DiscFormat format) {
  convertsteps::Question q;
  q.plan.format = format;
  q.plan.outputBase = "film";
  q.plan.volumeLabel = "FILM";
  for (const Listed& l : listed) {
    convertsteps::ListedFile entry;
    entry.path = "/videos/" + l.name;
    if (l.convert) {
      convertsteps::AskedFile f;
      f.source = entry.path;
      f.reason = "not an MPEG program stream (mov,mp4,m4a,3gp)";
      f.converted = entry.path + ".vcd.mpg";
      f.foundPal = f.foundNtsc = l.found;
      entry.asked = q.files.size();
      q.files.push_back(f);
    } else {
      q.systemFixed = true;
    }
    q.list.push_back(entry);
    q.plan.files.push_back({.convert = l.convert, .seconds = l.seconds, .bytes = l.bytes});
  }
  discplan::Request whole = q.plan;
  whole.answer = discplan::Answer::OneImage;
  q.discSectors = discplan::PlanDiscs(whole).discs.front().sectors;
  return q;
}

// A ready VCD file of `seconds`: 75 packs a second.
std::uint64_t VcdBytes(double seconds) { return static_cast<std::uint64_t>(seconds * 75) * 2324; }

std::unique_ptr<TConvertQuestion> Ask(const convertsteps::Question& q, DiscFormat format) {
  auto question = std::make_unique<TConvertQuestion>(q, QStringLiteral("/videos"), format, nullptr);
  question->show();
  QCoreApplication::processEvents();
  return question;
}

bool Shown(const QWidget* widget) { return widget != nullptr && widget->isVisible(); }

// Every label's, button's and group's text, and the table's, in one.
QString AllTexts(const TConvertQuestion& question) {
  QStringList texts{question.windowTitle()};
  for (const QLabel* label : question.findChildren<QLabel*>())
    if (label->isVisibleTo(&question)) texts << label->text();
  for (const QAbstractButton* button : question.findChildren<QAbstractButton*>())
    if (button->isVisibleTo(&question)) texts << button->text();
  if (Shown(question.PlanTable)) {
    for (int d = 0; d < question.PlanTable->topLevelItemCount(); ++d) {
      const QTreeWidgetItem* disc = question.PlanTable->topLevelItem(d);
      for (int c = 0; c < 3; ++c) texts << disc->text(c);
      for (int p = 0; p < disc->childCount(); ++p)
        for (int c = 0; c < 3; ++c) texts << disc->child(p)->text(c);
    }
  }
  return texts.join(QLatin1Char('\n'));
}

// The rows of the table: per disc its text, then each file's or part's
// name, time and what becomes of it.
struct Row {
  QString name, time, what;
};
std::vector<std::vector<Row>> Table(const QTreeWidget* table) {
  std::vector<std::vector<Row>> discs;
  for (int d = 0; d < table->topLevelItemCount(); ++d) {
    const QTreeWidgetItem* disc = table->topLevelItem(d);
    std::vector<Row> rows{{disc->text(0), disc->text(1), disc->text(2)}};
    for (int p = 0; p < disc->childCount(); ++p)
      rows.push_back({disc->child(p)->text(0), disc->child(p)->text(1), disc->child(p)->text(2)});
    discs.push_back(rows);
  }
  return discs;
}

struct SplitCase {
  const char* name;
  std::vector<Listed> list;
  DiscFormat format;
  // What the table shows: for each disc, its header and its parts.
  std::vector<std::vector<Row>> table;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

// The list on the default 80-minute discs: the answers with Split chosen,
// and the plan of each disc with its parts' times and what becomes of them.
TEST_P(SplitTest, ShowsThePlanOfTheDiscs) {
  const SplitCase& c = GetParam();
  const auto question = Ask(QuestionOf(c.list, c.format), c.format);
  ASSERT_TRUE(Shown(question->AnswerBox));
  ASSERT_TRUE(Shown(question->PlanTable));
  EXPECT_TRUE(question->SplitButton->isChecked());
  EXPECT_EQ(question->Size(), DiscSize::Minutes80);
  EXPECT_EQ(question->PlanAnswer(), discplan::Answer::Split);
  const auto table = Table(question->PlanTable);
  ASSERT_EQ(table.size(), c.table.size());
  for (std::size_t d = 0; d < table.size(); ++d) {
    ASSERT_EQ(table[d].size(), c.table[d].size()) << "disc " << d + 1;
    for (std::size_t r = 0; r < table[d].size(); ++r) {
      EXPECT_EQ(table[d][r].name.toStdString(), c.table[d][r].name.toStdString()) << d << "/" << r;
      EXPECT_EQ(table[d][r].time.toStdString(), c.table[d][r].time.toStdString()) << d << "/" << r;
      EXPECT_EQ(table[d][r].what.toStdString(), c.table[d][r].what.toStdString()) << d << "/" << r;
    }
  }
}

// 2 hours of VCD (540,000 sectors) cut at the balanced point, 60 + 60
// minutes (each disc's time the parts' plus its own 825 sectors, 11 s); a
// film converted before is used again; three half hours stay whole, the
// list cut between files.
INSTANTIATE_TEST_SUITE_P(
    Lists, SplitTest,
    ::testing::Values(
        SplitCase{"TwoHourVcdFilm",
                  {{"film.mp4", 7200, true}},
                  DiscFormat::Vcd2,
                  {{{"Disc 1 of 2", "1:00:11", "film-1of2.cue"}, {"film.mp4", "0:00–1:00:00", "converted, cut"}},
                   {{"Disc 2 of 2", "1:00:11", "film-2of2.cue"}, {"film.mp4", "1:00:00–2:00:00", "converted, cut"}}}},
        SplitCase{"FilmConvertedBefore",
                  {{"film.mp4", 7200, true, 0, convertsteps::Found::Reuse}},
                  DiscFormat::Vcd2,
                  {{{"Disc 1 of 2", "1:00:11", "film-1of2.cue"}, {"film.mp4", "0:00–1:00:00", "used again, cut"}},
                   {{"Disc 2 of 2", "1:00:11", "film-2of2.cue"}, {"film.mp4", "1:00:00–2:00:00", "used again, cut"}}}},
        SplitCase{"ReadyAndConvertedKeptWhole",
                  {{"a.mpg", 1800, false, VcdBytes(1800)},
                   {"b.mp4", 1800, true},
                   {"c.mpg", 1800, false, VcdBytes(1800)}},
                  DiscFormat::Vcd2,
                  {{{"Disc 1 of 2", "1:00:14", "film-1of2.cue"},
                    {"a.mpg", "0:00–30:00", "used as it is"},
                    {"b.mp4", "0:00–30:00", "converted"}},
                   {{"Disc 2 of 2", "30:11", "film-2of2.cue"}, {"c.mpg", "0:00–30:00", "used as it is"}}}}),
    [](const ::testing::TestParamInfo<SplitCase>& row) { return std::string(row.param.name); });

// The disc size re-plans: where the list fits one disc of the size chosen,
// the answers and the table go and Size() gives the size; back on a smaller
// size they come back.
struct SizeCase {
  const char* name;
  double seconds;
  DiscSize size;
  bool fitsOne;
};

class SizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SizeTest, ChoosingTheSizeReplans) {
  const SizeCase& c = GetParam();
  const auto question = Ask(QuestionOf({{"film.mp4", c.seconds, true}}, DiscFormat::Vcd2), DiscFormat::Vcd2);
  ASSERT_TRUE(Shown(question->PlanTable));
  const int before = question->height();
  question->SizeBox->setCurrentIndex(static_cast<int>(c.size));
  QCoreApplication::processEvents();
  EXPECT_EQ(question->Size(), c.size);
  EXPECT_EQ(Shown(question->PlanTable), !c.fitsOne);
  EXPECT_EQ(Shown(question->AnswerBox), !c.fitsOne);
  if (c.fitsOne) {
    EXPECT_LT(question->height(), before) << "the box keeps the table's room";
  }
  question->SizeBox->setCurrentIndex(static_cast<int>(DiscSize::Minutes80));
  QCoreApplication::processEvents();
  EXPECT_TRUE(Shown(question->PlanTable));
  EXPECT_EQ(question->Size(), DiscSize::Minutes80);
}

// 95 minutes of VCD (428,325 sectors) fit 99 minutes only; 85 fit 90.
INSTANTIATE_TEST_SUITE_P(Sizes, SizeTest,
                         ::testing::Values(SizeCase{"NinetyFiveOn99", 5700, DiscSize::Minutes99, true},
                                           SizeCase{"NinetyFiveOn90", 5700, DiscSize::Minutes90, false},
                                           SizeCase{"EightyFiveOn90", 5100, DiscSize::Minutes90, true},
                                           SizeCase{"EightyFiveOn74", 5100, DiscSize::Minutes74, false}),
                         [](const ::testing::TestParamInfo<SizeCase>& row) { return std::string(row.param.name); });

TEST(SizeChoice, OffersTheFourSizesWithTheirCapacities) {
  const auto question = Ask(QuestionOf({{"clip.mp4", 60, true}}, DiscFormat::Vcd2), DiscFormat::Vcd2);
  ASSERT_EQ(question->SizeBox->count(), 4);
  EXPECT_EQ(question->SizeBox->currentIndex(), 1);
  EXPECT_EQ(question->SizeBox->itemText(0), QStringLiteral("74 minutes (333,000 sectors)"));
  EXPECT_EQ(question->SizeBox->itemText(1), QStringLiteral("80 minutes (359,999 sectors)"));
  EXPECT_EQ(question->SizeBox->itemText(2),
            QStringLiteral("90 minutes (404,999 sectors), needs a recorder and blanks that take them"));
  EXPECT_EQ(question->SizeBox->itemText(3),
            QStringLiteral("99 minutes (449,999 sectors), needs a recorder and blanks that take them"));
  EXPECT_EQ(question->SizeBox->accessibleName(), question->SizeLabel->text());
  // One disc: today's short question, no answers and no table.
  EXPECT_EQ(question->AnswerBox, nullptr);
  EXPECT_EQ(question->PlanTable, nullptr);
  EXPECT_EQ(question->windowTitle(), QStringLiteral("Convert videos"));
  EXPECT_EQ(question->ConvertButton->text(), QStringLiteral("Convert"));
  question->SizeBox->setCurrentIndex(0);
  EXPECT_EQ(question->Size(), DiscSize::Minutes74);
}

// Fit on one disc: offered for SVCD and HQVCD only, enabled where the list
// fits at or above the floor, else disabled with the reason.
struct FitCase {
  const char* name;
  DiscFormat format;
  double seconds;
  bool offered, enabled;
  const char* note;  // a piece of its note
};

class FitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitTest, FitIsOfferedWhereTheFormatCanBeFitted) {
  const FitCase& c = GetParam();
  const auto question = Ask(QuestionOf({{"film.mp4", c.seconds, true}}, c.format), c.format);
  ASSERT_TRUE(Shown(question->AnswerBox));
  EXPECT_EQ(question->FitButton != nullptr, c.offered);
  if (!c.offered) return;
  EXPECT_EQ(question->FitButton->isEnabled(), c.enabled);
  EXPECT_TRUE(question->FitNote->text().contains(QString::fromUtf8(c.note))) << question->FitNote->text().toStdString();
  if (!c.enabled) return;
  question->FitButton->click();
  EXPECT_EQ(question->PlanAnswer(), discplan::Answer::Fit);
  const auto table = Table(question->PlanTable);
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0][0].name, QStringLiteral("Disc 1 of 1"));
  EXPECT_TRUE(table[0][0].what.startsWith(QStringLiteral("film.cue, the videos at ")))
      << table[0][0].what.toStdString();
  EXPECT_EQ(table[0][1].what, QStringLiteral("converted"));
  question->OneImageButton->click();
  EXPECT_EQ(question->PlanAnswer(), discplan::Answer::OneImage);
  EXPECT_TRUE(Table(question->PlanTable)[0][0].what.endsWith(QStringLiteral("larger than the disc")));
}

// 80 minutes of SVCD fit one disc at about 1,850 kbit/s; 3 hours would need
// under 700, below the floor of 800.
INSTANTIATE_TEST_SUITE_P(Formats, FitTest,
                         ::testing::Values(FitCase{"SvcdEightyMinutes", DiscFormat::Svcd, 4800, true, true,
                                                   "(the lowest taken is 800 kbit/s)"},
                                           FitCase{"HqvcdEightyMinutes", DiscFormat::Hqvcd, 4800, true, true, "kbit/s"},
                                           FitCase{"SvcdThreeHours", DiscFormat::Svcd, 10800, true, false,
                                                   "even at 800 kbit/s, the lowest bit rate taken"},
                                           FitCase{"Vcd", DiscFormat::Vcd2, 7200, false, false, ""},
                                           FitCase{"Vcd11", DiscFormat::Vcd11, 7200, false, false, ""}),
                         [](const ::testing::TestParamInfo<FitCase>& row) { return std::string(row.param.name); });

// A ready list of 40 two-minute files (9,000 sectors each) does not fit one
// 80-minute disc: nothing said about converting, "Make images" is the
// default, and every file is in the table, as it is, on two discs.
TEST(ReadyList, FortyFilesOnTwoDiscsAreAllInTheTable) {
  std::vector<Listed> list;
  for (int i = 1; i <= 40; ++i) list.push_back({"clip" + std::to_string(i) + ".mpg", 120, false, VcdBytes(120)});
  const auto question = Ask(QuestionOf(list, DiscFormat::Vcd2), DiscFormat::Vcd2);
  EXPECT_FALSE(AllTexts(*question).contains(QStringLiteral("convert"), Qt::CaseInsensitive))
      << AllTexts(*question).toStdString();
  EXPECT_EQ(question->windowTitle(), QStringLiteral("Make the disc images"));
  EXPECT_EQ(question->ConvertButton->text(), QStringLiteral("Make images"));
  EXPECT_TRUE(question->ConvertButton->isDefault());
  EXPECT_EQ(question->FolderLabel->text(), QStringLiteral("The images go into /videos."));
  ASSERT_TRUE(Shown(question->PlanTable));
  const auto table = Table(question->PlanTable);
  ASSERT_EQ(table.size(), 2u);
  QStringList names;
  for (const auto& disc : table) {
    for (std::size_t r = 1; r < disc.size(); ++r) {
      names << disc[r].name;
      EXPECT_EQ(disc[r].what, QStringLiteral("used as it is"));
      EXPECT_EQ(disc[r].time, QStringLiteral("0:00–2:00"));
    }
  }
  ASSERT_EQ(names.size(), 40);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(names[i], QStringLiteral("clip%1.mpg").arg(i + 1));
  // The box stays on the screen; the table scrolls, its columns wide enough.
  const QRect screen = question->screen()->availableGeometry();
  EXPECT_LE(question->frameGeometry().height(), screen.height());
  EXPECT_LE(question->width(), screen.width());
  EXPECT_GT(question->width(), question->fontMetrics().averageCharWidth() * 60) << "a narrow box";
  const QTreeWidget* tree = question->PlanTable;
  EXPECT_TRUE(tree->verticalScrollBar()->isVisible());
  for (int d = 0; d < tree->topLevelItemCount(); ++d) {
    for (int p = 0; p < tree->topLevelItem(d)->childCount(); ++p) {
      const QTreeWidgetItem* item = tree->topLevelItem(d)->child(p);
      EXPECT_LE(tree->fontMetrics().horizontalAdvance(item->text(0)) + tree->indentation(), tree->columnWidth(0))
          << item->text(0).toStdString();
    }
  }
}

// A ready file whose length is unknown and that is larger than a disc
// cannot be split: Split is disabled with the reason, One image anyway
// (VCD) is chosen.
TEST(ReadyList, FileOfUnknownLengthCannotBeSplit) {
  const auto question = Ask(QuestionOf({{"long.mpg", 0, false, VcdBytes(6000)}}, DiscFormat::Vcd2), DiscFormat::Vcd2);
  ASSERT_TRUE(Shown(question->AnswerBox));
  EXPECT_FALSE(question->SplitButton->isEnabled());
  EXPECT_TRUE(question->SplitNote->text().contains(QStringLiteral("the length of long.mpg is not known")))
      << question->SplitNote->text().toStdString();
  EXPECT_TRUE(question->OneImageButton->isChecked());
  EXPECT_EQ(question->PlanAnswer(), discplan::Answer::OneImage);
}

// The menu and chapters: offered for VCD 2.0, SVCD and HQVCD below the disc
// size, both off; VCD 1.1 has neither. What is chosen is the answer's.
struct ExtrasCase {
  const char* name;
  DiscFormat format;
  bool offered;
};

class ExtrasTest : public ::testing::TestWithParam<ExtrasCase> {};

TEST_P(ExtrasTest, MenuAndChaptersWhereTheFormatTakesThem) {
  const ExtrasCase& c = GetParam();
  const auto question = Ask(QuestionOf({{"clip.mp4", 60, true}}, c.format), c.format);
  EXPECT_EQ(question->Extras(), discmenu::Extras{});
  EXPECT_EQ(question->MenuBox != nullptr, c.offered);
  EXPECT_EQ(question->ChaptersBox != nullptr, c.offered);
  if (!c.offered) {
    EXPECT_EQ(question->findChild<QCheckBox*>(), nullptr);
    EXPECT_EQ(question->findChildren<QComboBox*>().size(), 1) << "only the disc size";
    EXPECT_FALSE(AllTexts(*question).contains(QStringLiteral("Chapters:")));
    return;
  }
  ASSERT_TRUE(Shown(question->MenuBox));
  ASSERT_TRUE(Shown(question->ChaptersBox));
  EXPECT_TRUE(Shown(question->MenuNote));
  EXPECT_TRUE(Shown(question->ChaptersLabel));
  EXPECT_EQ(question->MenuBox->text(), QStringLiteral("Menu"));
  EXPECT_EQ(question->MenuNote->text(), QStringLiteral("A still picture of the tracks; the number keys play one."));
  EXPECT_EQ(question->ChaptersLabel->text(), QStringLiteral("Chapters:"));
  EXPECT_FALSE(question->MenuBox->isChecked());
  ASSERT_EQ(question->ChaptersBox->count(), 3);
  EXPECT_EQ(question->ChaptersBox->currentIndex(), 0);
  EXPECT_EQ(question->ChaptersBox->itemText(0), QStringLiteral("None"));
  EXPECT_EQ(question->ChaptersBox->itemText(1), QStringLiteral("Every 5 minutes"));
  EXPECT_EQ(question->ChaptersBox->itemText(2), QStringLiteral("Every 10 minutes"));
  EXPECT_EQ(question->ChaptersBox->accessibleName(), question->ChaptersLabel->text());
  EXPECT_EQ(question->MenuBox->accessibleDescription(), question->MenuNote->text());
  // Below the disc size, in the order shown.
  EXPECT_GT(question->MenuBox->mapTo(question.get(), QPoint(0, 0)).y(),
            question->SizeBox->mapTo(question.get(), QPoint(0, 0)).y());
  EXPECT_GT(question->ChaptersBox->mapTo(question.get(), QPoint(0, 0)).y(),
            question->MenuBox->mapTo(question.get(), QPoint(0, 0)).y());

  question->MenuBox->click();
  question->ChaptersBox->setCurrentIndex(2);
  EXPECT_EQ(question->Extras(), (discmenu::Extras{true, 10}));
  question->MenuBox->click();
  question->ChaptersBox->setCurrentIndex(1);
  EXPECT_EQ(question->Extras(), (discmenu::Extras{false, 5}));
  question->ChaptersBox->setCurrentIndex(0);
  EXPECT_EQ(question->Extras(), discmenu::Extras{});
}

INSTANTIATE_TEST_SUITE_P(Formats, ExtrasTest,
                         ::testing::Values(ExtrasCase{"Vcd11", DiscFormat::Vcd11, false},
                                           ExtrasCase{"Vcd2", DiscFormat::Vcd2, true},
                                           ExtrasCase{"Svcd", DiscFormat::Svcd, true},
                                           ExtrasCase{"Hqvcd", DiscFormat::Hqvcd, true}),
                         [](const ::testing::TestParamInfo<ExtrasCase>& row) { return std::string(row.param.name); });

// Tab goes from the disc size to the menu, the chapters, then the answers
// of a list that takes more than one disc.
TEST(Keyboard, TabGoesFromTheSizeToTheMenuAndChaptersThenTheAnswers) {
  const auto question = Ask(QuestionOf({{"film.mp4", 7200, true}}, DiscFormat::Vcd2), DiscFormat::Vcd2);
  question->activateWindow();
  QApplication::setActiveWindow(question.get());
  question->SizeBox->setFocus();
  std::vector<QWidget*> reached;
  for (int i = 0; i < 3; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    reached.push_back(QApplication::focusWidget());
  }
  EXPECT_EQ(reached, (std::vector<QWidget*>{question->MenuBox, question->ChaptersBox, question->SplitButton}));
  question->MenuBox->setFocus();
  QTest::keyClick(question->MenuBox, Qt::Key_Space);
  EXPECT_EQ(question->Extras(), (discmenu::Extras{true, 0}));
}

// Return answers with the default button and Split, wherever the focus is
// among the question's controls; Tab reaches each of them.
TEST(Keyboard, ReturnAcceptsWithSplitAndTabReachesEveryControl) {
  const auto question = Ask(QuestionOf({{"film.mp4", 7200, true}}, DiscFormat::Svcd), DiscFormat::Svcd);
  question->activateWindow();
  QApplication::setActiveWindow(question.get());
  std::vector<QWidget*> reached;
  for (int i = 0; i < 12; ++i) {
    reached.push_back(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  for (QWidget* control : std::vector<QWidget*>{question->PalButton, question->SizeBox, question->MenuBox,
                                                question->ChaptersBox, question->SplitButton, question->PlanTable,
                                                question->ConvertButton, question->CancelButton})
    EXPECT_NE(std::find(reached.begin(), reached.end(), control), reached.end()) << control->objectName().toStdString();
  EXPECT_FALSE(question->PlanTable->accessibleName().isEmpty());
  EXPECT_FALSE(question->SplitButton->accessibleDescription().isEmpty());
  question->PlanTable->setFocus();
  QTest::keyClick(question->PlanTable, Qt::Key_Return);
  EXPECT_EQ(question->result(), QDialog::Accepted);
  EXPECT_EQ(question->PlanAnswer(), discplan::Answer::Split);
  EXPECT_EQ(question->Size(), DiscSize::Minutes80);
}

}  // namespace
