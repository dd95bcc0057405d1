// Make bin with a list that does not fit one disc, through the window with
// the real tools and a small disc (its capacity set by the test): the set
// of discs with vcd-info's album id, volume count and numbers, the cut at
// the scene change where no picture and no sound is lost or shown twice,
// the title during the conversion, and no part left behind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include "form_fixture.h"
#include "media_support.h"

using namespace unit1;

namespace {

// A 20-second PAL VCD: a test pattern for 9.2 s, then colour bars (a scene
// change), with a tone.
bool MakeFilm(const QString& path, const QStringList& format = {"-target", "pal-vcd"}) {
  return Ffmpeg(QStringList{"-f", "lavfi", "-i", "testsrc=size=352x288:rate=25:duration=9.2", "-f", "lavfi", "-i",
                            "smptebars=size=352x288:rate=25:duration=10.8", "-f", "lavfi", "-i",
                            "sine=frequency=440:sample_rate=44100:duration=20", "-filter_complex",
                            "[0:v][1:v]concat=n=2:v=1:a=0[v]", "-map", "[v]", "-map", "2:a"} +
                format + QStringList{path});
}

// The checksums of a file's pictures (decoded, in order) or of its sound's
// packets (as they are).
QStringList Checksums(const QString& file, bool picture) {
  QProcess tool;
  const QStringList what =
      picture ? QStringList{"-map", "0:v", "-fps_mode", "passthrough"} : QStringList{"-map", "0:a", "-c:a", "copy"};
  tool.start(QStringLiteral("/usr/bin/ffmpeg"),
             QStringList{"-nostdin", "-v", "error", "-i", file} + what + QStringList{"-f", "framemd5", "-"});
  tool.waitForFinished(300000);
  QStringList sums;
  for (const QString& line : QString::fromUtf8(tool.readAllStandardOutput()).split('\n')) {
    if (line.isEmpty() || line.startsWith('#')) continue;
    sums << line.section(',', -1).trimmed();
  }
  return sums;
}

class DiscsTest : public Form1Test {
 protected:
  void SetUp() override {
    Form1Test::SetUp();
    ASSERT_TRUE(work_.isValid());
    for (const char* folder : {"clips", "out", "rip1", "rip2"}) ASSERT_TRUE(QDir(work_.path()).mkdir(folder));
  }
  QString Path(const QString& name) const { return work_.filePath(name); }
  QStringList OutFiles() const { return QDir(Path("out")).entryList(QDir::Files); }
  bool Finished() { return !Log().isEmpty() && Log().last() == QStringLiteral("Finish"); }

  QTemporaryDir work_;
};

// One ready film on discs of 2,000 sectors: two discs of about ten
// seconds, cut where the picture changes; their tracks together are the
// film, every picture and every sound packet once, in order.
TEST_F(DiscsTest, ReadyFilmBecomesTwoDiscsCutAtTheSceneChange) {
  const QString film = Path("clips/film.mpg");
  ASSERT_TRUE(MakeFilm(film));
  ChooseInputs({film});
  form().Edit2->setText(Path("out/holiday"));
  form().Edit3->setText(QStringLiteral("Holiday"));
  form().SetDiscCapacity(2000);
  ErrorRecorder errors;
  Accepter accepter;

  form().Button3->click();
  ASSERT_TRUE(WaitFor([&] { return Finished(); }, 180000)) << Log().join('\n').toStdString();
  EXPECT_TRUE(errors.messages.empty()) << errors.messages[0].text.toStdString();
  EXPECT_EQ(accepter.asked, 1);
  const QStringList log = Log();
  EXPECT_EQ(log.filter(QRegularExpression(QStringLiteral("^Finish$"))).size(), 1) << log.join('\n').toStdString();
  EXPECT_EQ(log.filter(QStringLiteral("Looking for a scene change in ") + film).size(), 1)
      << log.join('\n').toStdString();
  // Each image named with its disc time, the last just before "Finish".
  const QRegularExpression made(
      QStringLiteral(R"(^Made (.*holiday-(\d)of2\.cue): disc (\d) of 2, disc time 0:(\d\d) \((\d+) sectors\)$)"));
  const QStringList images = log.filter(made);
  ASSERT_EQ(images.size(), 2) << log.join('\n').toStdString();
  EXPECT_EQ(log[log.size() - 2], images[1]);
  for (int k = 0; k < 2; ++k) {
    const QRegularExpressionMatch m = made.match(images[k]);
    EXPECT_EQ(m.captured(1), QDir::toNativeSeparators(Path(QStringLiteral("out/holiday-%1of2.cue").arg(k + 1))));
    EXPECT_EQ(m.captured(2).toInt(), k + 1);
    EXPECT_EQ(m.captured(3).toInt(), k + 1);
    const qint64 sectors = QFileInfo(Path(QStringLiteral("out/holiday-%1of2.bin").arg(k + 1))).size() / 2352 + 150;
    EXPECT_EQ(m.captured(5).toLongLong(), sectors);
    EXPECT_LE(sectors, 2000);
  }
  // The images, and no part left behind.
  EXPECT_EQ(OutFiles(), (QStringList{"holiday-1of2.bin", "holiday-1of2.cue", "holiday-2of2.bin", "holiday-2of2.cue"}));

  for (int k = 1; k <= 2; ++k) {
    const QString info = VcdInfo(Path(QStringLiteral("out/holiday-%1of2.cue").arg(k)), {"--show-info-all"});
    EXPECT_TRUE(info.contains(QStringLiteral("album id: `Holiday'"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("volume count: 2"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("volume number: %1").arg(k))) << info.toStdString();
    const QString label = VcdInfo(Path(QStringLiteral("out/holiday-%1of2.cue").arg(k)), {"--show-pvd-all"});
    EXPECT_TRUE(label.contains(QStringLiteral("volume id: `Holiday_%1OF2'").arg(k))) << label.toStdString();
  }

  const QString one = RipTrack(Path("out/holiday-1of2.cue"), Path("rip1"));
  const QString two = RipTrack(Path("out/holiday-2of2.cue"), Path("rip2"));
  for (const bool picture : {true, false}) {
    const QStringList whole = Checksums(film, picture);
    const QStringList first = Checksums(one, picture), second = Checksums(two, picture);
    ASSERT_GT(whole.size(), 100);
    EXPECT_EQ(first + second, whole) << (picture ? "picture " : "sound ") << first.size() << " + " << second.size()
                                     << " of " << whole.size();
    if (picture) {
      // The cut at the scene change at 9.2 s (where ffmpeg's encoder
      // started a GOP), not at the balanced 10 s.
      EXPECT_EQ(first.size(), 230);
    }
  }
}

// A converted clip split onto two discs: cut after its conversion; the
// title tells the disc during the conversion.
TEST_F(DiscsTest, ConvertedClipIsSplitAndTheTitleNamesTheDisc) {
  const QString clip = Path("clips/clip.mp4");
  ASSERT_TRUE(MakeFilm(clip, {"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac"}));
  ChooseInputs({clip});
  form().Edit2->setText(Path("out/clip"));
  form().SetDiscCapacity(2000);
  ErrorRecorder errors;
  Accepter accepter;
  QStringList titles;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (titles.isEmpty() || titles.last() != form().windowTitle()) titles << form().windowTitle();
  });
  watch.start(5);

  form().Button3->click();
  ASSERT_TRUE(WaitFor([&] { return Finished(); }, 180000)) << Log().join('\n').toStdString();
  EXPECT_TRUE(errors.messages.empty()) << errors.messages[0].text.toStdString();
  EXPECT_EQ(OutFiles(), (QStringList{"clip-1of2.bin", "clip-1of2.cue", "clip-2of2.bin", "clip-2of2.cue", "clip.vcd.mpg",
                                     "clip.vcd.mpg.torvane"}));
  EXPECT_FALSE(titles.filter(QStringLiteral("Torvane 1.02 - disc 1 of 2 - converting clip.mp4: ")).isEmpty())
      << titles.join('\n').toStdString();
  EXPECT_EQ(form().windowTitle(), QStringLiteral("Torvane 1.02"));
  const QString one = RipTrack(Path("out/clip-1of2.cue"), Path("rip1"));
  const QString two = RipTrack(Path("out/clip-2of2.cue"), Path("rip2"));
  const QStringList whole = Checksums(Path("out/clip.vcd.mpg"), true);
  EXPECT_EQ(Checksums(one, true) + Checksums(two, true), whole);
  EXPECT_EQ(whole.size(), 500);
}

// Closing the window once disc 2's part is being cut (disc 1's part made
// and imaged) leaves neither part.
TEST_F(DiscsTest, ClosingDuringTheCutsLeavesNoPart) {
  const QString film = Path("clips/film.mpg");
  ASSERT_TRUE(MakeFilm(film));
  ChooseInputs({film});
  form().Edit2->setText(Path("out/film"));
  form().SetDiscCapacity(2000);
  Accepter accepter;
  form().Button3->click();
  ASSERT_TRUE(WaitFor([&] { return !Log().filter(QStringLiteral(" for disc 2 of 2")).isEmpty(); }, 180000))
      << Log().join('\n').toStdString();
  ASSERT_TRUE(QFileInfo::exists(Path("out/film-1of2.part1.mpg")));
  form_.reset();
  EXPECT_TRUE(OutFiles().filter(QStringLiteral(".part")).isEmpty()) << OutFiles().join(' ').toStdString();
}

}  // namespace
