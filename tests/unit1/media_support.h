#pragma once
// Debian's ffmpeg and vcd-info for the window's tests with the real tools.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace unit1 {

// Runs Debian's ffmpeg; true when it made the file.
inline bool Ffmpeg(const QStringList& arguments) {
  QProcess tool;
  tool.setProcessChannelMode(QProcess::MergedChannels);
  tool.start(QStringLiteral("/usr/bin/ffmpeg"), QStringList{"-nostdin", "-v", "error", "-y"} + arguments);
  return tool.waitForFinished(600000) && tool.exitCode() == 0;
}

// What vcd-info reads of an image: with `what` its options ("--show-format",
// "--show-tracks", "--show-info-all").
inline QString VcdInfo(const QString& cueFile,
                       const QStringList& what = {QStringLiteral("--show-format"), QStringLiteral("--show-tracks")}) {
  QProcess info;
  info.setProcessChannelMode(QProcess::MergedChannels);
  info.start(QStringLiteral("vcd-info"),
             QStringList{QStringLiteral("--cue-file=") + cueFile, QStringLiteral("--no-banner")} + what);
  if (!info.waitForFinished(60000)) return {};
  return QString::fromUtf8(info.readAll());
}

}  // namespace unit1
