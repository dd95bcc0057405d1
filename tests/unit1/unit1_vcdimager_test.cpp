// Make bin through the window with Debian's vcdimager: the image lands in the
// output folder, and vcd-info reads back the format, the volume label and
// the inputs in their order.
#include <gtest/gtest.h>

#include <ostream>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>

#include "Unit1.h"
#include "support.h"

using namespace unit1;

namespace {

struct RealCase {
  const char* what;
  int format;
  const char* label;
  QStringList clips;   // fixture names, in the order chosen
  const char* output;  // file name in the output folder
  const char* detected;
  // Sectors of each video track, compared in order: true when the first is
  // the shorter one. Empty with one clip.
  std::vector<bool> firstShorter;
};

void PrintTo(const RealCase& c, std::ostream* os) { *os << c.what; }

class RealVcdimagerTest : public ::testing::TestWithParam<RealCase> {};

QString VcdInfo(const QString& cueFile) {
  QProcess info;
  info.setProcessChannelMode(QProcess::MergedChannels);
  info.start(QStringLiteral("vcd-info"),
             {QStringLiteral("--cue-file=") + cueFile, QStringLiteral("--no-banner"), QStringLiteral("--show-format"),
              QStringLiteral("--show-pvd=vol"), QStringLiteral("--show-tracks")});
  if (!info.waitForFinished(60000)) return {};
  return QString::fromUtf8(info.readAll());
}

// The start sectors of the tracks and the lead-out, from vcd-info's table.
std::vector<int> TrackStarts(const QString& info) {
  std::vector<int> starts;
  static const QRegularExpression row(QStringLiteral(R"(^\s*\d+: \d\d:\d\d:\d\d\s+(\d+)\s)"),
                                      QRegularExpression::MultilineOption);
  for (auto it = row.globalMatch(info); it.hasNext();) starts.push_back(it.next().captured(1).toInt());
  return starts;
}

TEST_P(RealVcdimagerTest, MakeBinWritesTheImage) {
  const RealCase& c = GetParam();
  ProcessStateGuard state;
  QTemporaryDir work;
  ASSERT_TRUE(work.isValid());
  QDir root(work.path());
  ASSERT_TRUE(root.mkdir(QStringLiteral("My Clips")));
  ASSERT_TRUE(root.mkdir(QStringLiteral("out folder")));
  QStringList chosen;
  for (const QString& clip : c.clips) {
    const QString copy = root.filePath(QStringLiteral("My Clips/") + clip);
    if (!QFileInfo::exists(copy)) {
      ASSERT_TRUE(QFile::copy(QStringLiteral(UNIT1_FIXTURES "/") + clip, copy));
    }
    chosen << QDir::toNativeSeparators(copy);
  }
  const QString outFolder = root.filePath(QStringLiteral("out folder"));

  auto form = std::make_unique<TForm1>();
  {
    DialogAnswers answers([&](app::TFileDialog& dialog) {
      dialog.Files = chosen;
      return true;
    });
    form->Button1->click();
  }
  form->Edit2->setText(outFolder + QLatin1Char('/') + QLatin1String(c.output));
  form->Edit3->setText(QString::fromUtf8(c.label));
  form->RadioGroup1->SetItemIndex(c.format);

  ErrorRecorder errors;  // a failed start shows no box that would wait for a click
  form->Button3->click();
  ASSERT_TRUE(WaitFor([&] { return LogLines(form->Memo1).contains(QStringLiteral("Finish")); }, 120000));
  const QStringList log = LogLines(form->Memo1);
  EXPECT_TRUE(errors.messages.empty());
  EXPECT_EQ(log.last(), QStringLiteral("Finish"));
  EXPECT_FALSE(log.join('\n').contains(QStringLiteral("Failed with exit code"))) << log.join('\n').toStdString();
  EXPECT_FALSE(log.filter(QRegularExpression(QStringLiteral("^finished ok"))).isEmpty())
      << log.join('\n').toStdString();

  const QString cue = QDir(outFolder).filePath(QLatin1String(c.output) + QStringLiteral(".cue"));
  const QString bin = QDir(outFolder).filePath(QLatin1String(c.output) + QStringLiteral(".bin"));
  ASSERT_TRUE(QFileInfo::exists(cue));
  ASSERT_TRUE(QFileInfo::exists(bin));
  EXPECT_GT(QFileInfo(bin).size(), 0);
  // Nothing written anywhere else.
  QStringList distinct = c.clips;
  distinct.removeDuplicates();
  EXPECT_EQ(QDir(root.filePath(QStringLiteral("My Clips"))).entryList(QDir::Files), [&] {
    distinct.sort();
    return distinct;
  }());

  const QString info = VcdInfo(cue);
  EXPECT_TRUE(info.contains(QLatin1String(c.detected) + QStringLiteral(" detected"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("volume id: `") + QString::fromUtf8(c.label) + QLatin1Char('\'')))
      << info.toStdString();

  // Track 1 holds the file system, then one track per input, then the lead-out.
  const std::vector<int> starts = TrackStarts(info);
  ASSERT_EQ(starts.size(), static_cast<size_t>(c.clips.size()) + 2) << info.toStdString();
  for (size_t i = 0; i < c.firstShorter.size(); ++i) {
    const int first = starts[i + 2] - starts[i + 1];
    const int second = starts[i + 3] - starts[i + 2];
    EXPECT_EQ(first < second, c.firstShorter[i]) << info.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RealVcdimagerTest,
    ::testing::Values(RealCase{"vcd2", 1, "VideoCD", {"vcd-long.mpg"}, "holiday", "VCD 2.0", {}},
                      RealCase{"vcd2_label_with_blank_two_inputs",
                               1,
                               "My Holiday",
                               {"vcd-short.mpg", "vcd-long.mpg"},
                               "holiday.bin",
                               "VCD 2.0",
                               {true}},
                      RealCase{"vcd2_inputs_in_the_other_order",
                               1,
                               "HOLIDAY",
                               {"vcd-long.mpg", "vcd-short.mpg"},
                               "trip",
                               "VCD 2.0",
                               {false}},
                      RealCase{"vcd11", 0, "VideoCD", {"vcd-long.mpg"}, "old", "VCD 1.1", {}},
                      RealCase{"svcd_label_with_blank", 2, "My Holiday", {"svcd.mpg"}, "super", "SVCD", {}},
                      RealCase{"hqvcd", 3, "HQ", {"svcd.mpg"}, "hq", "HQVCD", {}}),
    [](const auto& c) { return std::string(c.param.what); });

// A file that is no MPEG stream: vcdimager says why and fails.
TEST(RealVcdimager, FailureIsMarkedInTheLog) {
  ProcessStateGuard state;
  QTemporaryDir work;
  ASSERT_TRUE(work.isValid());
  const QString bogus = QDir(work.path()).filePath(QStringLiteral("not an mpeg.mpg"));
  ASSERT_TRUE(WriteFile(bogus, "hello\n"));

  auto form = std::make_unique<TForm1>();
  {
    DialogAnswers answers([&](app::TFileDialog& dialog) {
      dialog.Files = {bogus};
      return true;
    });
    form->Button1->click();
  }
  form->Edit2->setText(QDir(work.path()).filePath(QStringLiteral("x")));
  ErrorRecorder errors;  // a failed start shows no box that would wait for a click
  form->Button3->click();
  ASSERT_TRUE(WaitFor([&] { return LogLines(form->Memo1).contains(QStringLiteral("Finish")); }, 120000));
  const QStringList log = LogLines(form->Memo1);
  EXPECT_TRUE(errors.messages.empty()) << errors.messages[0].text.toStdString();
  ASSERT_GE(log.size(), 3);
  EXPECT_TRUE(log.join('\n').contains(QStringLiteral("ERROR"))) << log.join('\n').toStdString();
  EXPECT_EQ(log.mid(log.size() - 2), (QStringList{"Failed with exit code 1", "Finish"}));
}

}  // namespace
