// A disc with a menu and chapters through the main window, with Debian's
// ffmpeg, vcdxbuild, vcd-info and vcdxrip: the question's Menu and
// Chapters chosen, then the image read as a player reads it (the selection
// list, the entry points), the menu's still decoded against the frames
// taken from the tracks, and the image burnt onto the emulated recorder
// sector for sector.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <array>
#include <cmath>

#include "burn_fixture.h"
#include "convert/burn.h"
#include "convert/menu.h"
#include "form_fixture.h"
#include "media_support.h"
#include "runner/cmdline.h"
#include "widgets/ConvertQuestion.h"

using namespace unit1;

namespace {

constexpr int kMinutes = 60000;  // ms

// Answers the question with a menu and chapters every 5 minutes.
class MenuAccepter {
 public:
  MenuAccepter() {
    poll_.setInterval(10);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      auto* question = qobject_cast<TConvertQuestion*>(QApplication::activeModalWidget());
      if (question == nullptr) return;
      ++asked;
      offered = question->MenuBox != nullptr && question->ChaptersBox != nullptr;
      if (offered) {
        question->MenuBox->setChecked(true);
        question->ChaptersBox->setCurrentIndex(1);
      }
      question->accept();
    });
    poll_.start();
  }
  int asked = 0;
  bool offered = false;

 private:
  QTimer poll_;
};

// The mean colour (r, g, b) of a picture's `box` (in a w x h picture, as
// raw rgb24), its outer quarter on each side left out.
std::array<double, 3> MeanColour(const QByteArray& rgb, int w, const QRect& box) {
  std::array<double, 3> sum{0, 0, 0};
  int n = 0;
  const QRect inner = box.adjusted(box.width() / 4, box.height() / 4, -box.width() / 4, -box.height() / 4);
  for (int y = inner.top(); y <= inner.bottom(); ++y)
    for (int x = inner.left(); x <= inner.right(); ++x) {
      for (std::size_t c = 0; c < 3; ++c)
        sum[c] += static_cast<unsigned char>(rgb[(y * w + x) * 3 + static_cast<int>(c)]);
      ++n;
    }
  for (double& s : sum) s /= std::max(n, 1);
  return sum;
}

// One frame of `file` as raw rgb24 of w x h, decoded at `at` seconds (or
// the first).
QByteArray Frame(const QString& file, double at, int w, int h) {
  QProcess tool;
  QStringList args{"-nostdin", "-v", "error"};
  if (at > 0) args << "-ss" << QString::number(at, 'f', 3);
  args << "-i" << file << "-frames:v"
       << "1"
       << "-vf" << QStringLiteral("scale=%1:%2").arg(w).arg(h) << "-pix_fmt"
       << "rgb24"
       << "-f"
       << "rawvideo"
       << "-";
  tool.start(QStringLiteral("/usr/bin/ffmpeg"), args);
  tool.waitForFinished(120000);
  return tool.readAllStandardOutput();
}

class MenuTest : public Form1Test {
 protected:
  void SetUp() override {
    Form1Test::SetUp();
    ASSERT_TRUE(work_.isValid());
    for (const char* folder : {"clips", "out", "rip", "burn"}) ASSERT_TRUE(QDir(work_.path()).mkdir(folder));
  }
  QString Path(const QString& name) const { return work_.filePath(name); }
  bool Finished() { return !Log().isEmpty() && Log().last() == QStringLiteral("Finish"); }

  QTemporaryDir work_;
};

// Three phone clips (a red one, a blue one and a 5½-minute test pattern)
// on a VCD 2.0 with a menu and chapters every 5 minutes.
TEST_F(MenuTest, ConvertedClipsGetAMenuAndChaptersThatBurn) {
  const QStringList kH264{"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac"};
  const QString red = Path("clips/red.mp4"), blue = Path("clips/blue.mp4"), pattern = Path("clips/pattern.mp4");
  ASSERT_TRUE(Ffmpeg(QStringList{"-f", "lavfi", "-i", "color=c=0xd02020:size=320x240:rate=25:duration=8", "-f", "lavfi",
                                 "-i", "sine=duration=8"} +
                     kH264 + QStringList{red}));
  ASSERT_TRUE(Ffmpeg(QStringList{"-f", "lavfi", "-i", "color=c=0x2040d0:size=320x240:rate=25:duration=8", "-f", "lavfi",
                                 "-i", "sine=duration=8"} +
                     kH264 + QStringList{blue}));
  ASSERT_TRUE(Ffmpeg(QStringList{"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=330", "-f", "lavfi", "-i",
                                 "sine=duration=330"} +
                     kH264 + QStringList{pattern}));
  ChooseInputs({red, blue, pattern});
  form().RadioGroup1->SetItemIndex(1);  // VCD 2.0
  form().Edit2->setText(Path("out/holiday"));
  form().Edit3->setText(QStringLiteral("HOLIDAY"));
  ErrorRecorder errors;
  MenuAccepter accepter;

  form().Button3->click();
  ASSERT_TRUE(WaitFor([&] { return Finished(); }, 10 * kMinutes)) << Log().join('\n').toStdString();
  ASSERT_TRUE(errors.messages.empty()) << errors.messages[0].text.toStdString();
  ASSERT_EQ(accepter.asked, 1);
  ASSERT_TRUE(accepter.offered);
  const QString log = Log().join('\n');
  const QString cue = Path("out/holiday.cue");
  EXPECT_TRUE(log.contains(QStringLiteral("Making the menu of %1: 3 tracks on 1 pages; after 30 seconds without a "
                                          "key it plays the whole disc")
                               .arg(QDir::toNativeSeparators(cue))))
      << log.toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("Chapters of %1: 1 entry points, every 5 minutes").arg(cue)))
      << log.toStdString();
  EXPECT_FALSE(log.contains(QStringLiteral("Failed"))) << log.toStdString();
  // Nothing of the menu's making is left beside the image.
  EXPECT_TRUE(QDir(Path("out")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
  EXPECT_TRUE(QFileInfo::exists(Path("out/holiday.bin")));

  // The menu as a player reads it: one page of the three tracks, its
  // still, the wait, and each number's play list.
  const QString psd = VcdInfo(cue, {"--show-psd"});
  EXPECT_TRUE(psd.contains(QStringLiteral("NOS: 3 | BSN: 1"))) << psd.toStdString();
  EXPECT_TRUE(psd.contains(QStringLiteral("play-item: SEGMENT[0]"))) << psd.toStdString();
  EXPECT_TRUE(psd.contains(QStringLiteral("wait: 30 secs"))) << psd.toStdString();
  for (int t = 0; t < 3; ++t)
    EXPECT_TRUE(psd.contains(QStringLiteral("play-item[0]: SEQUENCE[%1]").arg(t))) << t << psd.toStdString();
  // The chapter: an entry of the third track, at a GOP start 5:00 into it
  // (the GOPs are 0.6 s long), as vcdxrip times it from the pictures.
  const QString entries = VcdInfo(cue, {"--show-entries-all"});
  EXPECT_TRUE(entries.contains(QStringLiteral("entries: 4"))) << entries.toStdString();
  EXPECT_EQ(entries.count(QRegularExpression(QStringLiteral(R"(ENTRY\[\d+\]: track#\s*3 )"))), 2)
      << entries.toStdString();
  // The still as a player shows it: each thumbnail's box shows its track's
  // frame a tenth into it (the converted track, as on the disc).
  QProcess rip;
  rip.setWorkingDirectory(Path("rip"));
  rip.start(QStringLiteral("vcdxrip"), {QStringLiteral("--cue-file=") + cue, QStringLiteral("--quiet")});
  ASSERT_TRUE(rip.waitForFinished(120000));
  QFile description(Path("rip/videocd.xml"));
  ASSERT_TRUE(description.open(QIODevice::ReadOnly));
  const QString ripped = QString::fromUtf8(description.readAll());
  QList<double> times;
  const QRegularExpression entry(QStringLiteral(R"(<entry id="[^"]*">([0-9.]+)</entry>)"));
  for (auto m = entry.globalMatch(ripped); m.hasNext();) times << m.next().captured(1).toDouble();
  ASSERT_EQ(times.size(), 1) << ripped.toStdString();
  EXPECT_NEAR(times[0], 300.0, 0.34) << ripped.toStdString();
  const QString still = Path("rip/item0001.mpg");
  ASSERT_TRUE(QFileInfo::exists(still)) << QDir(Path("rip")).entryList().join(' ').toStdString();
  const QByteArray picture = Frame(still, 0, 768, 576);
  ASSERT_EQ(picture.size(), 768 * 576 * 3);
  const discmenu::PageLayout layout = discmenu::LayoutOf(3, 0, {768, 576});
  ASSERT_EQ(layout.cells.size(), 3u);
  const QStringList converted{Path("out/red.vcd.mpg"), Path("out/blue.vcd.mpg"), Path("out/pattern.vcd.mpg")};
  const double seconds[] = {8, 8, 330};
  for (int t = 0; t < 3; ++t) {
    SCOPED_TRACE(t);
    const discmenu::Rect& r = layout.cells[static_cast<std::size_t>(t)].thumbnail;
    const std::array<double, 3> shown = MeanColour(picture, 768, QRect(r.x, r.y, r.width, r.height));
    const QByteArray frame = Frame(converted[t], seconds[t] / 10, r.width, r.height);
    ASSERT_EQ(frame.size(), r.width * r.height * 3);
    const std::array<double, 3> taken = MeanColour(frame, r.width, QRect(0, 0, r.width, r.height));
    for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR(shown[c], taken[c], 24) << "channel " << c;
  }
  // The red and the blue clip's boxes are told apart.
  const auto boxOf = [&](int t) {
    const discmenu::Rect& r = layout.cells[static_cast<std::size_t>(t)].thumbnail;
    return MeanColour(picture, 768, QRect(r.x, r.y, r.width, r.height));
  };
  EXPECT_GT(boxOf(0)[0], boxOf(0)[2] + 80);
  EXPECT_GT(boxOf(1)[2], boxOf(1)[0] + 80);

  // Burnt as the burn window's line burns it onto a blank 80-minute CD-R.
  const std::filesystem::path folder = Path("burn").toStdString();
  std::vector<std::string> args =
      runner::SplitCommandLine(burnjob::BurnCommandLine("", "0,0,0", false, cue.toStdString()));
  args.at(0) = "/usr/bin/wodim";
  const burntest::ToolRun burn =
      burntest::RunTool(args, burntest::RecorderEnv(folder, {{"TEST_RECORDER_DISC", "cdr80"}}),
                        Path("out").toStdString(), 600);
  ASSERT_EQ(burn.exitCode, 0) << burn.output;
  const QString bin = Path("out/holiday.bin");
  EXPECT_TRUE(HoldsFrom(QString::fromStdString((folder / "sectors.raw").string()), kPause, bin))
      << "the disc does not hold the .bin";
  const burntest::Disc disc = burntest::ReadDisc(folder / "disc.state");
  EXPECT_EQ(disc.state, "complete");
  EXPECT_EQ(disc.leadOut, SectorsOf(bin) - kPause);
}

}  // namespace
