// The log of a long line: the line that a tool prints piece by piece reaches
// the main window's log whole and byte for byte, after beginnings of it as
// the runner delivered them; and the rows that the log shows: every line
// wraps as in any text box unless it holds a run too long to cut at word
// boundaries, whose rows still show all of its text, in order.
#include <gtest/gtest.h>

#include <ostream>

#include <QAbstractTextDocumentLayout>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <vector>

#include "Unit4.h"
#include "app/LogLayout.h"
#include "form_fixture.h"

using namespace unit1;

namespace {

// --- The text of the log -------------------------------------------------------

// The tool prints head and piece, then the piece again `pieces - 1` times,
// `pauseMs` apart, and tail, each in a write of its own; the bytes are
// UTF-8.
struct Delivery {
  const char* name;
  QByteArray piece;
  int pieces;
  int pauseMs;
  bool lineEnd;  // the line is ended (and "next" follows in the same write)
  QByteArray head = {};
  QByteArray tail = {};
};

void PrintTo(const Delivery& d, std::ostream* os) { *os << d.name; }

// The script's text for `bytes`: ASCII as it is, other bytes as \xHH.
QString Escaped(const QByteArray& bytes) {
  QString text;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') text += QLatin1String("\\\\");
    else if (byte < 0x80) text += QLatin1Char(c);
    else text += QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0'));
  }
  return text;
}

class Form1LongLineTest : public Form1Test, public ::testing::WithParamInterface<Delivery> {};

TEST_P(Form1LongLineTest, TheWholeLineReachesTheLogOnceAfterItsBeginnings) {
  const Delivery& d = GetParam();
  QStringList script{QStringLiteral("out ") + Escaped(d.head + d.piece)};
  QByteArray bytes = d.head + d.piece;
  for (int i = 1; i < d.pieces; ++i) {
    script << QStringLiteral("sleep %1").arg(d.pauseMs) << QStringLiteral("out ") + Escaped(d.piece);
    bytes += d.piece;
  }
  script << QStringLiteral("out ") + Escaped(d.tail) + (d.lineEnd ? QStringLiteral("\\nnext\\n") : QString());
  bytes += d.tail;
  const QString whole = QString::fromUtf8(bytes);
  FakeImager tool(script);
  ASSERT_TRUE(tool.Ready());
  QTemporaryDir out;
  ASSERT_TRUE(out.isValid());
  ChooseInputs({"/clips/a.mpg"});
  form().Edit2->setText(out.filePath(QStringLiteral("job.bin")));

  form().Button3->click();
  ASSERT_TRUE(WaitFor([&] { return !Log().isEmpty() && Log().last() == QStringLiteral("Finish"); }, 120000));

  QStringList log = Log();
  log.removeLast();  // Finish
  if (d.lineEnd) {
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.takeLast(), QStringLiteral("next"));
  }
  ASSERT_FALSE(log.isEmpty());
  // The whole line, byte for byte, as the last delivery of it.
  const QString last = log.takeLast();
  EXPECT_EQ(last.size(), whole.size());
  EXPECT_TRUE(last == whole) << "the line in the log differs from the line printed";
  // Every other line is a beginning of it, each longer than the one before;
  // the last beginning can be all of its text when a read ended just before
  // the line end (and one without an end is delivered once more at the
  // tool's end).
  EXPECT_LE(log.count(whole), 1);
  for (qsizetype i = 1; i < log.size(); ++i) EXPECT_GT(log[i].size(), log[i - 1].size());
  for (const QString& line : log) {
    if (line == whole) continue;
    EXPECT_LT(line.size(), whole.size());
    // A beginning cut inside a character may end in a replacement character.
    const QString shown = line.endsWith(QChar::ReplacementCharacter) ? line.chopped(1) : line;
    EXPECT_TRUE(whole.startsWith(shown)) << "a line of " << line.size() << " characters is no beginning of the line";
  }
  // One block of the log for each line: nothing of it was joined or cut.
  EXPECT_EQ(form().Memo1->document()->blockCount(), Log().size());
}

const QByteArray kX4k(4096, 'x');
const QByteArray kWords = QByteArray("scanning mpeg sequence item for scanpoints ").repeated(95);  // 4085 bytes
// Each piece ends inside a character: its first byte ends the character that
// the piece before began.
const QByteArray kE = QStringLiteral("\u00e9").toUtf8();
const QByteArray kSplitAccents = kE.mid(1) + kE.repeated(2046) + kE.left(1);

INSTANTIATE_TEST_SUITE_P(Deliveries, Form1LongLineTest,
                         ::testing::Values(Delivery{"AShortLineInTwoPieces", "half", 2, 100, true},
                                           Delivery{"ALineWithoutABlankInPiecesOf4KiB", kX4k, 32, 20, true},
                                           Delivery{"ALineOfWordsInPiecesOf4KiB", kWords, 32, 20, true},
                                           Delivery{"PiecesThatEndInsideACharacter", kSplitAccents, 16, 20, true,
                                                    kE.left(1), kE.mid(1)},
                                           Delivery{"ALongLineWithoutAnEndAtTheToolsEnd", kX4k, 16, 20, false},
                                           Delivery{"ALongLineInOneWrite", kX4k.repeated(64), 1, 0, true}),
                         [](const ::testing::TestParamInfo<Delivery>& each) { return std::string(each.param.name); });

// --- The rows of the log -----------------------------------------------------------

struct Row {
  int start;
  int length;
  bool operator==(const Row& o) const { return start == o.start && length == o.length; }
};

// The rows of `block` as its log lays them out now.
std::vector<Row> Rows(const QPlainTextEdit* log, const QTextBlock& block) {
  log->document()->documentLayout()->blockBoundingRect(block);
  const QTextLayout* layout = block.layout();
  std::vector<Row> rows;
  rows.reserve(static_cast<size_t>(layout->lineCount()));
  for (int i = 0; i < layout->lineCount(); ++i)
    rows.push_back({layout->lineAt(i).textStart(), layout->lineAt(i).textLength()});
  return rows;
}

// The rows cover the block's text from its start to its end, each within
// the width of the log.
void ExpectRowsShowAllOf(const QPlainTextEdit* log, const QTextBlock& block) {
  const std::vector<Row> rows = Rows(log, block);
  ASSERT_FALSE(rows.empty());
  int next = 0;
  for (const Row& row : rows) {
    EXPECT_EQ(row.start, next);
    next = row.start + row.length;
  }
  EXPECT_EQ(next, block.length() - 1);
  const qreal width = log->viewport()->width();
  const QTextLayout* layout = block.layout();
  for (int i = 0; i < layout->lineCount(); ++i) EXPECT_LE(layout->lineAt(i).naturalTextWidth(), width);
}

// A text box of Qt's own, laid out by QPlainTextDocumentLayout, with the
// size, font and wrapping of `model`.
struct PlainLog {
  explicit PlainLog(const QPlainTextEdit* model) {
    edit.setFont(model->font());
    edit.document()->setDefaultFont(model->document()->defaultFont());
    edit.setVerticalScrollBarPolicy(model->verticalScrollBarPolicy());
    edit.setHorizontalScrollBarPolicy(model->horizontalScrollBarPolicy());
    edit.setLineWrapMode(model->lineWrapMode());
    edit.setWordWrapMode(model->wordWrapMode());
    edit.resize(model->size());
    edit.show();
  }
  QPlainTextEdit edit;
};

// Lines that every text box wraps alike: no run in them is longer than the
// log's limit.
QStringList OrdinaryLines() {
  return {
      QStringLiteral("INFO: scanning mpeg sequence item #1 for scanpoints..."),
      QStringLiteral("a line of words that is wider than the log and wraps at the blanks between them, "
                     "row after row, "
                     "as any text box shows it")
          .repeated(3),
      QStringLiteral("/a/path/without/blanks/") + QString(300, QLatin1Char('p')) + QStringLiteral(" and words"),
      QString(app::LogLayout::kLongRun, QLatin1Char('y')),
      QStringLiteral("words ") + QString(app::LogLayout::kLongRun, QLatin1Char('z')) + QStringLiteral("    words"),
      QStringLiteral("\u4e2d\u6587\u7684\u884c").repeated(600),  // no blank, a break after every character
      QStringLiteral("x-").repeated(1500),
      QString(),
  };
}

// Both windows' logs wrap an ordinary line as a QPlainTextEdit of Qt's own
// does, row for row.
void ExpectOrdinaryLinesWrapAsInAnyTextBox(QPlainTextEdit* log) {
  ASSERT_NE(dynamic_cast<app::LogLayout*>(log->document()->documentLayout()), nullptr);
  PlainLog plain(log);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain.edit, kWaitMs));
  ASSERT_EQ(plain.edit.viewport()->width(), log->viewport()->width());
  for (const QString& line : OrdinaryLines()) {
    log->appendPlainText(line);
    plain.edit.appendPlainText(line);
    const std::vector<Row> rows = Rows(log, log->document()->lastBlock());
    EXPECT_TRUE(rows == Rows(&plain.edit, plain.edit.document()->lastBlock()))
        << "a line of " << line.size() << " characters wraps differently";
    if (line.size() > 100) {
      EXPECT_GT(rows.size(), 1u);
    }
  }
}

TEST_F(Form1Test, OrdinaryLinesWrapAsInAnyTextBox) { ExpectOrdinaryLinesWrapAsInAnyTextBox(form().Memo1); }

TEST_F(Form1Test, BurnWindowOrdinaryLinesWrapAsInAnyTextBox) {
  TForm4 burn;
  burn.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&burn, kWaitMs));
  ExpectOrdinaryLinesWrapAsInAnyTextBox(burn.Memo1);
}

// The burn window's progress parser runs once per added line: laying out a
// long run adds no change of its own.
TEST_F(Form1Test, BurnWindowALongRunIsOneChangeOfTheLog) {
  TForm4 burn;
  burn.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&burn, kWaitMs));
  int changes = 0;
  QObject::connect(burn.Memo1, &QPlainTextEdit::textChanged, [&changes] { ++changes; });
  const QStringList lines = {QString(100000, QLatin1Char('x')), QString(100000, QLatin1Char('y')),
                             QStringLiteral("Track 01:    1 of    2 MB written.")};
  for (const QString& line : lines) {
    burn.Memo1->appendPlainText(line);
    QCoreApplication::processEvents();
  }
  burn.Memo1->resize(burn.Memo1->width() - 40, burn.Memo1->height());
  QCoreApplication::processEvents();
  EXPECT_EQ(changes, lines.size());
  EXPECT_EQ(burn.Memo1->toPlainText(), lines.join(QLatin1Char('\n')));
  EXPECT_EQ(burn.ProgressBar1->maximum(), 2);
  EXPECT_EQ(burn.ProgressBar1->value(), 1);
}

// A line with a long run shows all of its text, also after the log was laid
// out anew (another width, the view moved, the text typed into).
TEST_F(Form1Test, ALongRunShowsAllOfItsTextInRows) {
  QPlainTextEdit* log = form().Memo1;
  const QStringList lines = {
      QString(200000, QLatin1Char('x')),
      QStringLiteral("words before ") + QString(50000, QLatin1Char('r')) + QStringLiteral(" words after"),
      QStringLiteral("\u00e9").repeated(30000),
      QStringLiteral("short"),
  };
  for (const QString& line : lines) log->appendPlainText(line);
  EXPECT_EQ(log->toPlainText(), lines.join(QLatin1Char('\n')));
  auto expectAll = [&](const char* when) {
    SCOPED_TRACE(when);
    for (QTextBlock block = log->document()->firstBlock(); block.isValid(); block = block.next())
      ExpectRowsShowAllOf(log, block);
  };
  expectAll("appended");
  log->resize(log->width() / 2, log->height());
  QCoreApplication::processEvents();
  expectAll("narrower");
  log->resize(log->width() * 2, log->height());
  log->moveCursor(QTextCursor::Start);
  QCoreApplication::processEvents();
  expectAll("wider again, at the start");
  log->moveCursor(QTextCursor::End);
  log->insertPlainText(QStringLiteral("typed"));
  log->moveCursor(QTextCursor::Start);
  log->insertPlainText(QStringLiteral("typed"));
  QCoreApplication::processEvents();
  expectAll("typed into");
  EXPECT_EQ(log->document()->firstBlock().text(), QStringLiteral("typed") + lines.first());
  EXPECT_EQ(log->document()->lastBlock().text(), QStringLiteral("shorttyped"));
}

// Where the log gives up wrapping at word boundaries.
struct RunCase {
  const char* name;
  QString text;
  bool longRun;
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class LongRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(LongRunTest, FindsARunThatCannotBeCut) {
  EXPECT_EQ(app::LogLayout::HasLongRun(GetParam().text), GetParam().longRun);
}

constexpr qsizetype kRun = app::LogLayout::kLongRun;

INSTANTIATE_TEST_SUITE_P(
    Texts, LongRunTest,
    ::testing::Values(RunCase{"Empty", QString(), false}, RunCase{"AtTheLimit", QString(kRun, QLatin1Char('x')), false},
                      RunCase{"OverTheLimit", QString(kRun + 1, QLatin1Char('x')), true},
                      RunCase{"ManyWords", QStringLiteral("word ").repeated(2000), false},
                      RunCase{"OverTheLimitAfterWords",
                              QStringLiteral("word ").repeated(2000) + QString(kRun + 1, QLatin1Char('x')), true},
                      RunCase{"OverTheLimitBeforeWords",
                              QString(kRun + 1, QLatin1Char('x')) + QStringLiteral(" word").repeated(2000), true},
                      RunCase{"AtTheLimitBetweenWords",
                              QStringLiteral("a ") + QString(kRun, QLatin1Char('x')) + QStringLiteral("   b"), false},
                      RunCase{"OverTheLimitBetweenWords",
                              QStringLiteral("a ") + QString(kRun + 1, QLatin1Char('x')) + QStringLiteral(" b"), true},
                      RunCase{"BlanksAtTheEnd", QString(kRun, QLatin1Char('x')) + QString(50, QLatin1Char(' ')), false},
                      RunCase{"HyphensGiveBreaks", QStringLiteral("x-").repeated(2000), false},
                      RunCase{"IdeographsGiveBreaks", QStringLiteral("\u4e2d").repeated(3000), false}),
    [](const ::testing::TestParamInfo<RunCase>& each) { return std::string(each.param.name); });

}  // namespace
