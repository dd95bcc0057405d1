// A burn through the window with a real recording tool: Debian's cdrskin,
// which takes cdrecord's options and prints cdrecord's lines, writing to a
// pseudo-drive. A small "cdrecord" in the program folder hands the window's
// arguments to cdrskin, with the pseudo-drive in place of the device.

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextBlock>

#include "window_support.h"

namespace unit4 {
namespace {

constexpr int kSectors = 1500;  // 2048 bytes each: a little under 3 MB

QByteArray DataTrack() {
  QByteArray data(qsizetype{kSectors} * 2048, '\0');
  quint32 x = 12345;
  for (char& c : data) {
    x = x * 1103515245u + 12345u;
    c = static_cast<char>(x >> 23);
  }
  return data;
}

QString ShellQuote(const QString& text) {
  QString out = text;
  out.replace(QLatin1Char('\''), QLatin1String("'\\''"));
  return QLatin1Char('\'') + out + QLatin1Char('\'');
}

// "Track 01:    1 of    2 MB written ..." with its two counts.
const QRegularExpression kProgress(QStringLiteral("^Track \\d+:\\s+(\\d+) of\\s+(\\d+) MB written"));

struct BarState {
  QString line;
  int maximum;
  int value;
};

class BurnWithCdrskin : public BurnWindowTest {};

TEST_F(BurnWithCdrskin, WritesTheCueSheetsTrackToThePseudoDrive) {
  const QString cdrskin = QStandardPaths::findExecutable(QStringLiteral("cdrskin"));
  ASSERT_FALSE(cdrskin.isEmpty()) << "cdrskin is part of the test setup";
  if (::geteuid() == 0) {
    // As root, cdrskin writes to files only with this permission file.
    ::mkdir("/root/cdrskin_permissions", 0755);
    const QString allow = QStringLiteral("/root/cdrskin_permissions/allow_emulated_drives");
    if (!QFile::exists(allow)) WriteFile(allow, QByteArray());
  }

  // The cue sheet and its track, in a folder other than the current one.
  QTemporaryDir work;
  ASSERT_TRUE(work.isValid());
  const QString cueFolder = work.filePath(QStringLiteral("cue sheets"));
  ASSERT_TRUE(QDir().mkpath(cueFolder));
  ASSERT_NE(QDir::current().canonicalPath(), QDir(cueFolder).canonicalPath());
  const QByteArray track = DataTrack();
  WriteFile(cueFolder + "/data.bin", track);
  WriteFile(cueFolder + "/data.cue", "FILE \"data.bin\" BINARY\r\n  TRACK 01 MODE1/2048\r\n    INDEX 01 00:00:00\r\n");

  // The pseudo-drive: a pipe read by a sink that stops after most of the
  // track until the test lets it go on, so that cdrskin reports its progress.
  const QString fifo = work.filePath(QStringLiteral("drive.fifo"));
  const QString image = work.filePath(QStringLiteral("drive.img"));
  const QString go = work.filePath(QStringLiteral("go"));
  const QString argsFile = work.filePath(QStringLiteral("args"));
  const QString cwdFile = work.filePath(QStringLiteral("cwd"));
  ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  const int pauseAt = 2500000;

  const QString wrapper = PathOf(QStringLiteral("cdrecord"));
  QFile::remove(wrapper);
  const QString script =
      QStringLiteral(
          "#!/bin/sh\n"
          "# Stands in for cdrecord: one recorder for the scan; the rest goes to\n"
          "# cdrskin, aimed at the pseudo-drive.\n"
          "case \" $* \" in *\" --scanbus \"*)\n"
          "  printf '\\t0,1,0\\t  1) %s Removable CD-ROM\\n' \"'PSEUDO  ' 'DRIVE           ' '1.0 '\"\n"
          "  exit 0 ;;\n"
          "esac\n"
          "printf '%s\\n' \"$@\" > %1\n"
          "pwd > %2\n"
          "%3 %4 %5 %6 %7 &\n"
          "for a do shift; case $a in dev=*) set -- \"$@\" %8 ;; *) set -- \"$@\" \"$a\" ;; esac; done\n"
          "%9 --allow_emulated_drives \"$@\"\n"
          "rc=$?\n"
          "exec 3<>%4; exec 3>&-\n"
          "wait\n"
          "exit $rc\n")
          .arg(ShellQuote(argsFile), ShellQuote(cwdFile), ShellQuote(QStringLiteral(UNIT4_PSEUDO_DRIVE_SINK)),
               ShellQuote(fifo), ShellQuote(image), QString::number(pauseAt), ShellQuote(go),
               ShellQuote("dev=stdio:" + fifo), ShellQuote(cdrskin));
  WriteFile(wrapper, script.toUtf8());
  QFile::setPermissions(wrapper, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  OpenWithRecorders("", 1);
  const QString cue = QDir::toNativeSeparators(cueFolder + "/data.cue");
  answers_ << cue;

  // The bar as each line of the log leaves it.
  std::vector<BarState> bar;
  QObject::connect(form_->Memo1, &QPlainTextEdit::textChanged, form_, [&] {
    bar.push_back(
        {form_->Memo1->document()->lastBlock().text(), form_->ProgressBar1->maximum(), form_->ProgressBar1->value()});
  });

  form_->Button1->click();
  // Wait for a progress line that counts the whole track, then let the
  // pseudo-drive take the rest.
  const auto fullLine = [&] {
    for (const QString& line : Log()) {
      const QRegularExpressionMatch m = kProgress.match(line);
      if (m.hasMatch() && m.captured(2).toInt() > 0 && m.captured(1) == m.captured(2)) return true;
    }
    return false;
  };
  WaitFor([&] { return fullLine() || LogHas("Finish"); }, 60000);
  ASSERT_TRUE(fullLine()) << Log().join('\n').toStdString();
  EXPECT_TRUE(ButtonsEnabled(false));
  EXPECT_LE(QFileInfo(image).size(), pauseAt);  // the line came while the drive still took data
  WriteFile(go, QByteArray());
  ASSERT_TRUE(WaitFor([&] { return LogHas("Finish"); }, 60000)) << Log().join('\n').toStdString();

  const QStringList log = Log();
  EXPECT_FALSE(log.join('\n').contains("Failed with exit code")) << log.join('\n').toStdString();
  EXPECT_TRUE(log.contains("cdrskin: burning done")) << log.join('\n').toStdString();
  EXPECT_EQ(log.last(), QStringLiteral("Finish"));

  QFile written(image);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_TRUE(written.readAll() == track) << "the pseudo-drive does not hold the track";

  // The window's own arguments reached the tool, run in the cue sheet's folder.
  EXPECT_EQ(ReadText(argsFile).split('\n', Qt::SkipEmptyParts),
            (QStringList{"dev=0,1,0", "-v", "-dao", "driveropts=burnfree", "cuefile=" + cue}));
  EXPECT_EQ(QDir(ReadText(cwdFile).trimmed()).canonicalPath(), QDir(cueFolder).canonicalPath());

  // The bar followed the progress lines: after the last one before the job's
  // end it stood at that line's total.
  const BarState* last = nullptr;
  for (const BarState& state : bar)
    if (kProgress.match(state.line).hasMatch()) last = &state;
  ASSERT_NE(last, nullptr);
  const QRegularExpressionMatch m = kProgress.match(last->line);
  const int total = m.captured(2).toInt();
  EXPECT_EQ(m.captured(1).toInt(), total) << last->line.toStdString();
  EXPECT_EQ(last->maximum, total);
  EXPECT_EQ(last->value, total);
  EXPECT_EQ(form_->ProgressBar1->value(), 0);
  EXPECT_TRUE(ButtonsEnabled(true));
}

}  // namespace
}  // namespace unit4
