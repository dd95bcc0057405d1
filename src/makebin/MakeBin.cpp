#include "makebin/MakeBin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QThread>

#include "app/Exceptions.h"
#include "convert/disctime.h"
#include "convert/image.h"
#include "convert/paths.h"
#include "convert/ffmpeg.h"
#include "convert/probe.h"
#include "codepage.h"
#include "filenames.h"
#include "lookup.h"
#include "makebin/Files.h"
#include "makebin/MenuPicture.h"
#include "makebin/Texts.h"

namespace makebin {
namespace {

std::string Utf8(const QString& text) { return text.toStdString(); }

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// The steps and what the run keeps for them: the tool that runs now (its
// whole lines, its unfinished one) and the conversion's clock.
struct TMakeBin::Job {
  explicit Job(convertsteps::Setup setup) : steps(std::move(setup)) {}
  convertsteps::Steps steps;
  QString binPath;  // the image's .bin, by its full path
  std::vector<std::string> lines;
  QString unfinished;
  bool converting = false;  // the tools' runner converts: its lines go to the steps one by one
  std::optional<convertsteps::Question> question;
  QElapsedTimer clock;
  QElapsedTimer allClock;  // from the first conversion on
  QString temporary;       // removed when the conversion or the cut does not complete
  QStringList parts;       // the parts cut for a set of discs, removed with the run
  // A menu's thumbnails, pages and stills and vcdxbuild's description,
  // removed with the run.
  std::unique_ptr<QTemporaryDir> workFolder;
};

TMakeBin::TMakeBin(TDosCommand* imageTool, TDosCommand* tools, Hooks hooks, QObject* parent)
    : QObject(parent), imageTool_(imageTool), tools_(tools), hooks_(std::move(hooks)) {}

TMakeBin::~TMakeBin() = default;

bool TMakeBin::Start(const Request& request) {
  if (request.inputList.isEmpty() || request.outputFile.isEmpty()) return false;

  const imagejob::OutputName output = imagejob::SplitOutputName(Utf8(request.outputFile), imagejob::kPlatformPathRules);
  // A name that ends in a folder separator names a folder, not a file: the
  // tool would write ".cue" and ".bin", hidden files that the next such run
  // overwrites without a word.
  if (output.base.empty()) throw app::Exception(Utf8(Texts::NoFileName(request.outputFile)));
  // The converted files, the image and its disc time are found by full
  // paths: a folder typed relative to the current folder ("out/disc") is
  // resolved before the current folder changes.
  QString folder = QDir::cleanPath(QDir::current().absoluteFilePath(
      output.folder.empty() ? QStringLiteral(".") : QString::fromStdString(output.folder)));
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  folder = QDir::toNativeSeparators(folder);
  // The tool writes the cue and bin files into its current folder. When the
  // output folder cannot be made current, nothing starts: the image would
  // land in whatever folder happened to be current.
  if (!output.folder.empty() && !QDir::setCurrent(QString::fromStdString(output.folder)))
    throw app::Exception(Utf8(Texts::FolderNotOpened(QString::fromStdString(output.folder))));

  convertsteps::Setup setup;
  setup.choices.format = request.format;
  setup.choices.brokenSvcdMode = request.brokenSvcdMode;
  setup.choices.volumeLabel = Utf8(request.volumeLabel);
  setup.choices.sector2336 = request.sector2336;
  setup.choices.outputBase = output.base;
  setup.choices.inputList = Utf8(request.inputList);
  setup.outputFolder = Utf8(folder);
  setup.pathRules = imagejob::kPlatformPathRules;
  // The converted files go to vcdimager, which reads its command line in the
  // system's code page: their names keep only what it can read.
  setup.nameCheck = runner::ReachesCodePageTools;
  const runner::LookupContext lookup = runner::SystemLookupContext();
  setup.hasProbeTool = !runner::FindProgram(convertjob::kProbeTool, lookup).empty();
  setup.hasConvertTool = !runner::FindProgram(convertjob::kConvertTool, lookup).empty();
  setup.capacity = capacity_;
#ifdef _WIN32
  setup.asciiBuildNames = true;
#endif
  setup.shortName = runner::ShortPathName;
  setup.hardLink = runner::HardLink;

  // Each input is looked at before the image tool starts; inputs that are
  // not ready for the disc are converted first.
  hooks_.started();
  job_ = std::make_unique<Job>(std::move(setup));
  Run(job_->steps.Start());
  return true;
}

// Carries out the steps' actions in their order; an action that needs an
// answer feeds it back to the steps.
void TMakeBin::Run(const std::vector<convertsteps::Action>& actions) {
  using Kind = convertsteps::Action::Kind;
  for (const convertsteps::Action& a : actions) {
    if (!job_ && a.kind != Kind::Report) return;
    switch (a.kind) {
      case Kind::Look: {
        const Looked looked = LookAt(Text(a.path), a.sniff);
        Run(job_->steps.Looked(looked.readable, looked.size, looked.head));
        break;
      }
      case Kind::Probe:
      case Kind::CheckVersion:
        StartTool(Text(a.commandLine), false);
        break;
      case Kind::CheckFound:
        Run(job_->steps.Checked(Stamp(Text(a.path), false), Stamp(Text(a.other), true), ReadRecord(a.path)));
        break;
      case Kind::Ask:
        job_->question = *a.question;
        // The question waits until the current event has been handled.
        QMetaObject::invokeMethod(this, "AskAndConvert", Qt::QueuedConnection);
        break;
      case Kind::Convert:
        job_->temporary = Text(a.other);
        StartProgress();
        StartTool(Text(a.commandLine), true);
        break;
      case Kind::Progress:
        UpdateProgress(a);
        break;
      case Kind::WorkFolder: {
        // Beside the image, where vcdxbuild runs, by a name in ASCII.
        job_->workFolder = std::make_unique<QTemporaryDir>(Text(job_->steps.setup().outputFolder) +
                                                           QStringLiteral("torvane-menu-XXXXXX"));
        std::optional<std::string> folder;
        if (job_->workFolder->isValid())
          folder = Utf8(QDir::toNativeSeparators(job_->workFolder->path() + QLatin1Char('/')));
        Run(job_->steps.WorkFolderMade(folder));
        break;
      }
      case Kind::MenuTool:
        StartTool(Text(a.commandLine), false);
        break;
      case Kind::DrawPage:
        Run(job_->steps.Drawn(DrawPage(*a.page)));
        break;
      case Kind::WriteFile: {
        QSaveFile file(Text(a.path));
        const bool written =
            file.open(QIODevice::WriteOnly) &&
            file.write(a.text.data(), static_cast<qint64>(a.text.size())) == static_cast<qint64>(a.text.size()) &&
            file.commit();
        Run(job_->steps.Written(written));
        break;
      }
      case Kind::Cut:
        job_->temporary = Text(a.path);
        job_->parts << job_->temporary;
        StartTool(Text(a.commandLine), false);
        break;
      case Kind::ToolLine:
        hooks_.log(Text(a.text));
        break;
      case Kind::Note:
        hooks_.log(Texts::Note(a));
        break;
      case Kind::PutInPlace: {
        const bool done = makebin::PutInPlace(a);
        job_->temporary.clear();
        Run(job_->steps.PutInPlace(done));
        break;
      }
      case Kind::Discard:
        QFile::remove(Text(a.path));
        job_->parts.removeAll(Text(a.path));
        job_->temporary.clear();
        break;
      case Kind::MakeImage:
        EndProgress();
        job_->temporary.clear();
        job_->binPath = Text(a.path);
        imageTool_->CommandLine = Text(a.commandLine);
        imageTool_->Execute();
        break;
      case Kind::Report:
        ReportLater(Utf8(Texts::Problem(a)));
        break;
      case Kind::End:
        EndProgress();
        job_.reset();
        hooks_.ended(a.finish);
        break;
    }
  }
}

void TMakeBin::StartTool(const QString& commandLine, bool converting) {
  job_->lines.clear();
  job_->unfinished.clear();
  job_->converting = converting;
  tools_->CommandLine = commandLine;
  tools_->Execute();
}

void TMakeBin::StartProgress() {
  job_->clock.start();
  if (!job_->allClock.isValid()) job_->allClock.start();
  progress_ = Progress{};
  progress_.converting = true;
  progress_.file = QFileInfo(Text(job_->steps.CurrentSource())).fileName();
  hooks_.progress();
}

// The file's fraction done and the time left; the window hears of it only
// when the figures it shows change.
void TMakeBin::UpdateProgress(const convertsteps::Action& action) {
  const int percent = static_cast<int>(action.fraction * 100);
  const double spent = static_cast<double>(job_->clock.elapsed()) / 1000.0;
  const std::optional<double> left = convertjob::SecondsLeft(action.fraction, spent);
  const int discs = static_cast<int>(std::max<std::uint64_t>(1, action.count));
  const int disc = static_cast<int>(std::clamp<std::uint64_t>(action.number, 1, static_cast<std::uint64_t>(discs)));
  std::optional<double> allLeft;
  if (discs > 1)
    allLeft = convertjob::SecondsLeft(action.overall, static_cast<double>(job_->allClock.elapsed()) / 1000.0);
  // The window shows whole seconds.
  const auto second = [](const std::optional<double>& seconds) {
    return seconds ? static_cast<qint64>(*seconds) : qint64{-1};
  };
  if (percent == progress_.percent && second(left) == second(progress_.secondsLeft) && disc == progress_.disc &&
      discs == progress_.discs && second(allLeft) == second(progress_.allSecondsLeft))
    return;
  progress_.percent = percent;
  progress_.secondsLeft = left;
  progress_.disc = disc;
  progress_.discs = discs;
  progress_.allSecondsLeft = allLeft;
  hooks_.progress();
}

void TMakeBin::EndProgress() {
  if (!progress_.converting) return;
  progress_ = Progress{};
  hooks_.progress();
}

void TMakeBin::AskAndConvert() {
  if (!job_ || !job_->question) return;
  const convertsteps::Question asked = *job_->question;
  job_->question.reset();
  const Answer answer =
      hooks_.ask(asked, QDir::toNativeSeparators(Text(job_->steps.setup().outputFolder)), job_->steps.Format());
  if (!job_) return;
  Run(job_->steps.Answered(answer.answer, answer.system, answer.size, answer.plan, answer.extras));
}

// A message box shown once the runner's event has been handled, as the
// runner itself does with a tool that cannot be started.
void TMakeBin::ReportLater(const std::string& message) {
  pendingMessage_ = message;
  QMetaObject::invokeMethod(this, "ShowPendingMessage", Qt::QueuedConnection);
}

void TMakeBin::ShowPendingMessage() {
  const std::string message = std::move(pendingMessage_);
  pendingMessage_.clear();
  hooks_.problem(message);
}

void TMakeBin::ToolLine(const QString& line, TOutputType type) {
  if (!job_) return;
  Job& job = *job_;
  // A line's beginning counts only when the tool ends before its end.
  if (type == otBeginningOfLine) {
    job.unfinished = line;
    return;
  }
  job.unfinished.clear();
  if (job.converting) {
    Run(job.steps.Line(Utf8(line)));
    return;
  }
  job.lines.push_back(Utf8(line));
}

void TMakeBin::ToolEnded(quint32 exitCode, TJobEnd how) {
  if (!job_) return;
  if (!job_->unfinished.isEmpty()) {
    const QString last = job_->unfinished;
    ToolLine(last, otEntireLine);
    if (!job_) return;
  }
  job_->converting = false;
  const std::vector<std::string> lines = std::move(job_->lines);
  job_->lines.clear();
  Run(job_->steps.ToolEnded(lines, exitCode, how));
}

void TMakeBin::ImageEnded(quint32 exitCode, TJobEnd how) {
  if (!job_) {
    // Only a tool that ended by itself has a code of its own, whatever its
    // value; a failed start and a stopped job get no failure line.
    if (HasFailureCode(how, exitCode)) hooks_.log(Texts::FailedCode(exitCode));
    hooks_.ended(true);
    return;
  }
  // The failure line, the disc time after an image with converted files
  // (an image of ready files keeps its log as it always was, unless it does
  // not fit a CD-R), then "Finish".
  std::optional<std::uint64_t> binBytes;
  const QFileInfo bin(job_->binPath);
  if (how == jeEndedByItself && exitCode == 0 && bin.isFile())
    binBytes = static_cast<std::uint64_t>(std::max<qint64>(0, bin.size()));
  Run(job_->steps.ImageEnded(exitCode, how, binBytes));
}

void TMakeBin::DiscardUnfinished() {
  if (!job_) return;
  // The parts cut for a set of discs go with the run.
  for (const QString& part : std::as_const(job_->parts))
    if (part != job_->temporary) QFile::remove(part);
  if (job_->temporary.isEmpty()) return;
  // The tool may take a moment to let go of the file where a file in use
  // cannot be removed.
  for (int i = 0; i < 100 && QFileInfo::exists(job_->temporary) && !QFile::remove(job_->temporary); ++i)
    QThread::msleep(20);
}

}  // namespace makebin
