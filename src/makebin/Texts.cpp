#include "makebin/Texts.h"

#include <QDir>

#include "convert/disctime.h"

namespace makebin {
namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

QString Texts::NoFileName(const QString& outputFile) {
  return tr("A file name is missing in the output name \"%1\": it names only the folder").arg(outputFile);
}

QString Texts::FolderNotOpened(const QString& folder) {
  return tr("The output folder \"%1\" does not exist or cannot be opened").arg(folder);
}

QString Texts::FailedCode(quint32 exitCode) { return tr("Failed with exit code %1").arg(exitCode); }

QString Texts::Note(const convertsteps::Action& a) {
  const QString path = Text(a.path);
  const QString other = Text(a.other);
  switch (a.note) {
    case convertsteps::Note::Converting:
      return tr("Converting %1 into %2").arg(path, other);
    case convertsteps::Note::Converted:
      return tr("Converted %1").arg(path);
    case convertsteps::Note::UsedAgain:
      //: Log line: the converted file %1, made from the source %2 earlier, is used instead of converting again
      return tr("Using %1 again, converted from %2 before").arg(path, other);
    case convertsteps::Note::FailedCode:
      return FailedCode(static_cast<quint32>(a.number));
    case convertsteps::Note::MoreLines:
      //: Log line after the first error lines of ffmpeg for one file: how many more it printed
      return tr("(%1 more lines of ffmpeg left out)").arg(a.number);
    case convertsteps::Note::DiscTime: {
      const convertjob::DiscTime time = convertjob::DiscTimeOfSectors(a.number);
      const double seconds = static_cast<double>(time.minutes) * 60 + time.seconds;
      //: Log line: playing time the image takes on the disc (h:mm:ss or m:ss) and its size in CD sectors
      return tr("Disc time: %1 (%2 sectors)").arg(Text(convertplan::Clock(seconds))).arg(time.sectors);
    }
    case convertsteps::Note::Over80:
      return tr("Warning: the image does not fit an 80-minute CD-R (359,999 sectors)");
    case convertsteps::Note::Over74:
      return tr("Warning: the image does not fit a 74-minute CD-R (333,000 sectors); it fits an 80-minute one");
    case convertsteps::Note::Searching:
      //: Log line: %1 a video file, %2 the stretch of it (m:ss-m:ss) where a scene change is looked for
      return tr("Looking for a scene change in %1 at %2, where the disc ends").arg(path, other);
    case convertsteps::Note::Cutting:
      //: Log line: %1 a video file, %2 the stretch of it (h:mm:ss-h:mm:ss), %3 the disc number, %4 the number of discs
      return tr("Cutting %2 of %1 for disc %3 of %4").arg(path, other).arg(a.number).arg(a.count);
    case convertsteps::Note::DiscImage: {
      const convertjob::DiscTime time = convertjob::DiscTimeOfSectors(a.number);
      const double seconds = static_cast<double>(time.minutes) * 60 + time.seconds;
      //: Log line: %1 the cue sheet made, %2 the disc number, %3 the number of discs, %4 its playing time
      //: (h:mm:ss or m:ss), %5 its size in CD sectors
      return tr("Made %1: disc %2 of %3, disc time %4 (%5 sectors)")
          .arg(QDir::toNativeSeparators(path), other)
          .arg(a.count)
          .arg(Text(convertplan::Clock(seconds)))
          .arg(time.sectors);
    }
    case convertsteps::Note::DiscOver:
      //: Log line after an image of a set of discs came out larger than planned: %1 its cue sheet,
      //: %2 the disc's size in CD sectors
      return tr("Warning: %1 does not fit the disc (%2 sectors)").arg(QDir::toNativeSeparators(path)).arg(a.number);
    case convertsteps::Note::Menu:
      //: Log line: %1 the cue sheet of the disc, %2 its number of tracks, %3 the menu's pages, %4 seconds
      return tr("Making the menu of %1: %2 tracks on %3 pages; after %4 seconds without a key it plays the whole disc")
          .arg(QDir::toNativeSeparators(path))
          .arg(a.number)
          .arg(a.count)
          .arg(discmenu::kMenuWaitSeconds);
    case convertsteps::Note::Chapters:
      //: Log line: %1 the cue sheet of the disc, %2 how many chapters (entry points) it gets, %3 minutes between them
      return tr("Chapters of %1: %2 entry points, every %3 minutes")
          .arg(QDir::toNativeSeparators(path))
          .arg(a.number)
          .arg(a.count);
  }
  return {};
}

QString Texts::Problem(const convertsteps::Action& a) {
  const QString path = Text(a.path);
  const QString detail = Text(a.text);
  switch (a.problem) {
    case convertsteps::Problem::Unreadable:
      //: %1 a file, %2 what ffprobe said of it (in English), e.g. "moov atom not found"
      return tr("\"%1\" cannot be read (ffprobe: %2). Remove it from the input list").arg(path, detail);
    case convertsteps::Problem::NoPicture:
      return tr("\"%1\" holds no picture: a video disc cannot show it. Remove it from the input list").arg(path);
    case convertsteps::Problem::NoDecoder:
      //: %1 a file, %2 the kind of its picture as ffmpeg names it (h264, av1, unknown...)
      return tr("\"%1\" cannot be converted: ffmpeg has no decoder for its picture (%2). Remove it from the input "
                "list, or install an ffmpeg that reads it")
          .arg(path, detail);
    case convertsteps::Problem::NoProbeTool:
      return tr("\"%1\" must be converted for the disc, which needs ffprobe and ffmpeg, and ffprobe cannot be "
                "found. Install ffmpeg, then make the image again")
          .arg(path);
    case convertsteps::Problem::NoConvertTool:
      return tr("\"%1\" must be converted for the disc, which needs ffmpeg, and ffmpeg cannot be found. Install "
                "ffmpeg, then make the image again")
          .arg(path);
    case convertsteps::Problem::OldConvertTool:
      //: %1 a file, %2 the version of the ffmpeg found, %3 the oldest version that works
      return tr("\"%1\" must be converted for the disc, but the ffmpeg found is version %2 and Torvane needs "
                "ffmpeg %3 or later. Install a newer ffmpeg, then make the image again")
          .arg(path, detail,
               QStringLiteral("%1.%2").arg(convertsteps::kOldestFfmpegMajor).arg(convertsteps::kOldestFfmpegMinor));
    case convertsteps::Problem::Foreign:
      return tr("\"%1\" already exists, and Torvane has no record of making it from \"%2\"; it is left as it is. "
                "Move or rename it, then make the image again")
          .arg(QDir::toNativeSeparators(path), detail);
    case convertsteps::Problem::ConvertFailed: {
      const QString reason = detail.isEmpty() ? tr("ffmpeg ended with exit code %1").arg(a.number) : detail;
      return tr("\"%1\" could not be converted: %2").arg(path, reason);
    }
    case convertsteps::Problem::NotPutInPlace:
      return tr("The converted file \"%1\" could not be put in place").arg(path);
    case convertsteps::Problem::NoCutTool:
      return tr("\"%1\" must be cut for a set of discs, which needs ffmpeg, and ffmpeg cannot be found. Install "
                "ffmpeg, or make one image anyway")
          .arg(path);
    case convertsteps::Problem::CutFailed: {
      //: %1 a video file, %2 the disc it is cut for; what ffmpeg or ffprobe said (in English) may follow
      const QString text = tr("\"%1\" could not be cut for disc %2").arg(path).arg(a.number);
      return detail.isEmpty() ? text : text + QStringLiteral(": ") + detail;
    }
    case convertsteps::Problem::MenuFailed: {
      //: %1 the cue sheet of a disc with a menu or chapters; what ffmpeg said (in English) may follow
      const QString text = tr("The menu of \"%1\" could not be made").arg(QDir::toNativeSeparators(path));
      return detail.isEmpty() ? text : text + QStringLiteral(": ") + detail;
    }
    case convertsteps::Problem::MenuPath:
      return tr("\"%1\" cannot be handed to vcdxbuild, which opens only names in plain Latin letters here; the "
                "file has no short name and cannot be linked beside the image. Rename it or its folder, or make the "
                "disc without a menu and chapters")
          .arg(QDir::toNativeSeparators(path));
    case convertsteps::Problem::MenuNames:
      return tr("\"%1\" cannot be named in the description of a disc with a menu or chapters: it holds a control "
                "character or bytes that are not UTF-8. Rename it, or make the disc without a menu and chapters")
          .arg(path);
  }
  return {};
}

}  // namespace makebin
