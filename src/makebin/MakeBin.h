#pragma once
// Make bin, from the press to "Finish", without a widget: the checks of the
// output name, the step driver (convertsteps::Steps) and the carrying out of
// its actions: the files it looks at, stamps, puts in place or discards, the
// tools it starts through the two runners it is given, and the state of the
// conversion under way. The main window fills in a Request, hands over the
// runners' events and only shows what comes back through its hooks: the
// log's lines, the progress (which it formats), the question, a problem's
// message and the end.
//
// Everything runs on the GUI thread: the runners deliver their events there,
// and the question and a problem's message are handed on once the current
// event has been handled. The run does not own the runners; the window that
// owns both destroys the runners first (a running tool is killed), then
// calls DiscardUnfinished.

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "convert/formats.h"
#include "convert/menu.h"
#include "convert/steps.h"
#include "convert/target.h"
#include "runner/TDosCommand.h"

namespace makebin {

// What Make bin was pressed with: the main window's controls.
struct Request {
  QString inputList;
  QString outputFile;
  int format = 1;  // the index of the format's radio button
  bool brokenSvcdMode = false;
  QString volumeLabel;
  bool sector2336 = false;
};

// The conversion under way, as the window shows it.
struct Progress {
  bool converting = false;
  QString file;  // the source's name, without its folder
  int percent = 0;
  std::optional<double> secondsLeft;  // empty until there is enough to tell
  // On a set of discs: the disc of the file, and the time left of all the
  // conversions (empty until there is enough to tell).
  int disc = 1, discs = 1;
  std::optional<double> allSecondsLeft;
};

// The answer to the question.
struct Answer {
  convertsteps::Steps::Answer answer = convertsteps::Steps::Answer::Cancel;
  convertjob::TvSystem system = convertjob::TvSystem::Pal;
  discplan::DiscSize size = discplan::DiscSize::Minutes80;
  discplan::Answer plan = discplan::Answer::Split;  // for a list that does not fit one disc
  discmenu::Extras extras;                          // the menu and chapters chosen; none for VCD 1.1
};

struct Hooks {
  std::function<void()> started;            // the run has passed its checks and starts
  std::function<void(const QString&)> log;  // a line of the log
  std::function<void()> progress;           // progress() changed in what it shows
  std::function<Answer(const convertsteps::Question&, const QString& folder, imagejob::DiscFormat)> ask;
  std::function<void(const std::string&)> problem;  // a message box
  std::function<void(bool finish)> ended;           // Make bin is usable again; "Finish" closes the log
};

class TMakeBin : public QObject {
  Q_OBJECT
 public:
  // imageTool runs vcdimager (DosCommand1), tools ffprobe and ffmpeg
  // (DosCommand2).
  TMakeBin(TDosCommand* imageTool, TDosCommand* tools, Hooks hooks, QObject* parent);
  ~TMakeBin() override;

  // Starts a run; false when the input list or the output name is empty.
  // Throws app::Exception, before anything starts, for an output name that
  // names only a folder or whose folder cannot be made current.
  bool Start(const Request& request);
  bool Running() const { return job_ != nullptr; }
  // A disc of this many sectors in place of the disc size chosen (tests).
  void SetCapacity(std::uint64_t sectors) { capacity_ = sectors; }
  const Progress& progress() const { return progress_; }

  // The runners' events.
  void ToolLine(const QString& line, TOutputType type);
  void ToolEnded(quint32 exitCode, TJobEnd how);
  // The image tool's end, also of one started without a run: the failure
  // line, the disc time after an image with converted files, then the end.
  void ImageEnded(quint32 exitCode, TJobEnd how);

  // Removes the file of a conversion that did not complete.
  void DiscardUnfinished();

 private:
  struct Job;
  void Run(const std::vector<convertsteps::Action>& actions);
  void StartTool(const QString& commandLine, bool converting);
  void StartProgress();
  void UpdateProgress(const convertsteps::Action& action);
  void EndProgress();
  Q_INVOKABLE void AskAndConvert();
  void ReportLater(const std::string& message);
  Q_INVOKABLE void ShowPendingMessage();

  TDosCommand* imageTool_;
  TDosCommand* tools_;
  Hooks hooks_;
  std::unique_ptr<Job> job_;
  Progress progress_;
  std::string pendingMessage_;
  std::uint64_t capacity_ = 0;
};

}  // namespace makebin
