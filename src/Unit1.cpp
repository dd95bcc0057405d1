#include "Unit1.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPainter>
#include <QThread>
#include <QVBoxLayout>
#include <QStyle>
#include <qdrawutil.h>
#include <QPointer>
#include <QResizeEvent>
#include <QMoveEvent>
#include <QShowEvent>
#include <QWindow>
#include <string>

#include "ConvertPlan.h"
#include "ImageJob.h"
#include "app/Access.h"
#include "lookup.h"
#include "app/Language.h"
#include "app/Look.h"
#include "Unit4.h"
#include "app/Application.h"
#include "app/Exceptions.h"

TForm1* Form1 = nullptr;

namespace {

constexpr int kLeft = 343;
constexpr int kTop = 244;
constexpr int kOuterWidth = 399;
constexpr int kOuterHeight = 372;

template <class W>
W* Place(W* widget, const char* name, int left, int top, int width, int height) {
  widget->setObjectName(QLatin1String(name));
  widget->setGeometry(left, top, width, height);
  return widget;
}

std::string Utf8(const QString& text) { return text.toStdString(); }

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The name of a file without its folder, for the question and the title.
QString FileName(const std::string& path) { return QFileInfo(Text(path)).fileName(); }

// The main window's title, also the start of its title during a conversion.
QString MainTitle() { return QStringLiteral("Torvane 1.02"); }

// So much of a file's beginning tells its container.
constexpr qint64 kSniffBytes = 512;

}  // namespace

// What Make bin knows between its steps: the image's choices as they were
// when it was pressed, the inputs and what each one is, and the conversion
// under way.
struct TForm1::Job {
  enum class Phase { Looking, CheckingExisting, Converting, Imaging };
  Phase phase = Phase::Looking;
  imagejob::ImageChoices choices;
  imagejob::DiscFormat format = imagejob::DiscFormat::Vcd2;
  std::string outputFolder;
  bool hasProbeTool = false;
  std::vector<std::string> paths;
  std::vector<convertjob::Probe> probes;
  std::vector<convertjob::Assessment> assessments;
  convertplan::Plan plan;
  convertjob::Target target;
  std::vector<bool> reuse;  // per conversion
  std::size_t next = 0;     // the input, or conversion, being looked at or converted
  bool hadConversion = false;
  // The tool that runs now: its whole lines, its unfinished one.
  std::vector<std::string> lines;
  QString unfinished;
  // The conversion that runs now.
  std::unique_ptr<convertjob::ProgressReader> progress;
  QElapsedTimer clock;
  QStringList errorLines;
  int shownPercent = -1;
  qint64 shownSecond = -1;
  QString temporary;  // removed when the conversion does not complete
};

// ---------------------------------------------------------------------------

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(caption, parent), columns_(columns) {
  for (const QString& item : items) {
    auto* button = new QRadioButton(item, this);
    buttons_.push_back(button);
    connect(button, &QAbstractButton::toggled, this, [this] { UpdateTabStop(); });
  }
  UpdateTabStop();
}

// The group is one stop of the tab order: Tab and Shift+Tab enter it at the
// selected item, and the arrow keys move between the items (they select as
// they go). The other items still take the focus with the mouse.
void TRadioGroup::UpdateTabStop() {
  const int selected = ItemIndex();
  for (int i = 0; i < Count(); ++i)
    Item(i)->setFocusPolicy(selected < 0 || i == selected ? Qt::StrongFocus : Qt::ClickFocus);
}

int TRadioGroup::ItemIndex() const {
  for (size_t i = 0; i < buttons_.size(); ++i)
    if (buttons_[i]->isChecked()) return static_cast<int>(i);
  return -1;
}

void TRadioGroup::SetItemIndex(int index) { buttons_.at(static_cast<size_t>(index))->setChecked(true); }

void TRadioGroup::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  ArrangeButtons();
}

// The classic etched frame with the caption on its top line, drawn here for
// every style: Fusion draws its group frame from an image, and the first image
// a process reads brings up every image-format plugin (a few milliseconds of
// start-up).
void TRadioGroup::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics = fontMetrics();
  const int top = metrics.height() / 2;
  qDrawShadeRect(&painter, QRect(0, top, width(), height() - top), palette(), true, 1);
  const QString caption = title();
  if (caption.isEmpty()) return;
  const QRect text(6, 0, metrics.horizontalAdvance(caption) + 4, metrics.height());
  painter.fillRect(text, palette().window());
  style()->drawItemText(&painter, text, Qt::AlignCenter, palette(), isEnabled(), caption, QPalette::WindowText);
}

// The items fill the columns top to bottom; the space under the caption is
// shared out evenly.
void TRadioGroup::ArrangeButtons() {
  if (buttons_.empty()) return;
  const int count = static_cast<int>(buttons_.size());
  const int perColumn = (count + columns_ - 1) / columns_;
  const int textHeight = fontMetrics().height();
  const int buttonWidth = (width() - 10) / columns_;
  const int room = height() - textHeight - 5;
  const int buttonHeight = room / perColumn;
  const int topMargin = textHeight + 1 + (room % perColumn) / 2;
  for (int i = 0; i < count; ++i) {
    buttons_[static_cast<size_t>(i)]->setGeometry((i / perColumn) * buttonWidth + 8,
                                                  (i % perColumn) * buttonHeight + topMargin, buttonWidth,
                                                  buttonHeight);
  }
}

// ---------------------------------------------------------------------------

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(MainTitle());
  setWindowIcon(app::WindowIcon());
  setFont(app::ClassicFont());
  move(kLeft, kTop);
  resize(kOuterWidth, kOuterHeight);

  RadioGroup1 = Place(new TRadioGroup(tr("Format"),
                                      {QStringLiteral("VCD 1.1"), QStringLiteral("VCD 2.0"), QStringLiteral("SVCD"),
                                       QStringLiteral("HQVCD")},
                                      4, this),
                      "RadioGroup1", 8, 8, 369, 49);
  RadioGroup1->SetItemIndex(1);
  Label1 = Place(new QLabel(tr("MPEG Input file"), this), "Label1", 8, 72, 74, 13);
  app::FitLabel(Label1, 8, 72, 74, 13);
  Edit1 = Place(new QLineEdit(this), "Edit1", 88, 70, 217, 21);
  Edit1->setReadOnly(true);
  Button1 = Place(new QPushButton(
                      //: Button: adds MPEG files to the input list
                      tr("Add"), this),
                  "Button1", 307, 71, 75, 25);
  Label2 = Place(new QLabel(
                     //: Note under the input list: several MPEG files may be chosen
                     tr("Support multiple mpg"), this),
                 "Label2", 88, 96, 98, 13);
  app::FitLabel(Label2, 88, 96, 98, 13);
  Label3 = Place(new QLabel(tr("BIN Output file"), this), "Label3", 8, 122, 69, 13);
  app::FitLabel(Label3, 8, 122, 69, 13);
  Edit2 = Place(new QLineEdit(this), "Edit2", 88, 120, 217, 21);
  Button2 = Place(new QPushButton(
                      //: Button: chooses the output file (the BIN image)
                      tr("Out"), this),
                  "Button2", 304, 120, 75, 25);
  CheckBox1 = Place(new QCheckBox(tr("use 2336 byte sectors for output"), this), "CheckBox1", 184, 152, 185, 17);
  Label4 = Place(new QLabel(
                     //: The disc's volume label (its name), not a text label
                     tr("Label"), this),
                 "Label4", 8, 162, 26, 13);
  app::FitLabel(Label4, 8, 162, 26, 13);
  Edit3 = Place(new QLineEdit(QStringLiteral("VideoCD"), this), "Edit3", 44, 160, 121, 21);
  CheckBox2 =
      Place(new QCheckBox(
                //: First line of a check box caption; the next line goes on with " mpeg2 stream (broken svcd mode)"
                tr("update scan data offsets in video"), this),
            "CheckBox2", 184, 169, 185, 17);
  Label5 = Place(new QLabel(
                     //: Second line of the caption "update scan data offsets in video"; keep the leading space
                     tr(" mpeg2 stream (broken svcd mode)"), this),
                 "Label5", 203, 184, 166, 13);
  app::FitLabel(Label5, 203, 184, 166, 13);
  Memo1 = Place(new QPlainTextEdit(this), "Memo1", 8, 208, 369, 89);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo1->setTabChangesFocus(true);
  Button3 = Place(new QPushButton(
                      //: Button: makes the disc image (CUE/BIN files)
                      tr("Make bin"), this),
                  "Button3", 32, 304, 75, 25);
  Button5 = Place(new QPushButton(
                      //: Button: opens the burn window to write the image to a CD
                      tr("Burn the bin"), this),
                  "Button5", 168, 304, 75, 25);
  Button4 = Place(new QPushButton(tr("Close"), this), "Button4", 296, 304, 75, 25);

  for (QLabel* label : {Label1, Label2, Label3, Label4, Label5}) label->setFocusPolicy(Qt::NoFocus);
  extraWidth_ = app::MakeRoomForTexts(this);
  if (extraWidth_ > 0) resize(kOuterWidth + extraWidth_, kOuterHeight);
  RadioGroup1->setFocusPolicy(Qt::NoFocus);

  // For screen readers: the labels name the edits beside them, the note under
  // the input list describes it, and the check box's caption goes on in
  // Label5, so the check box is announced by both lines. Label5 stays without
  // a buddy: it is only the caption's second line, and clicking it does
  // nothing.
  app::AnnounceAsWindow(this);
  app::NameBy(Label1, Edit1);
  Edit1->setAccessibleDescription(Label2->text());
  app::NameBy(Label3, Edit2);
  app::NameBy(Label4, Edit3);
  CheckBox2->setAccessibleName(CheckBox2->text() + Label5->text());
  //: Accessible name of the log of the tool's output
  Memo1->setAccessibleName(tr("Log"));
  app::ShowFocusRing(Memo1);

  // Tab order: the radio group (its selected item), Edit1, Add, Edit2, Out,
  // Edit3, Make bin, CheckBox1, the log, Close, CheckBox2, Burn the bin.
  QList<QWidget*> order;
  for (int i = 0; i < RadioGroup1->Count(); ++i) order << RadioGroup1->Item(i);
  order << Edit1 << Button1 << Edit2 << Button2 << Edit3 << Button3 << CheckBox1 << Memo1 << Button4 << CheckBox2
        << Button5;
  for (qsizetype i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);

  OpenDialog1 = new app::TOpenDialog(this);
  OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
  OpenDialog1->Filter = tr("MPEG Files") + QStringLiteral("|*.mpg;*.mpeg|") + tr("All files") + QStringLiteral("|*.*");
  OpenDialog1->AllowMultiSelect = true;

  SaveDialog1 = new app::TSaveDialog(this);
  SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
  SaveDialog1->Filter = QStringLiteral("BIN|*.bin");

  Log1 = new app::BatchedLog(Memo1);
  DosCommand1 = new TDosCommand(this);
  DosCommand1->setObjectName(QStringLiteral("DosCommand1"));
  DosCommand1->InputToOutput = false;
  DosCommand1->MaxTimeAfterBeginning = 0;
  DosCommand1->MaxTimeAfterLastOutput = 0;
  DosCommand1->ShowWindow = swHIDE;
  DosCommand1->CreationFlag = fCREATE_NEW_CONSOLE;
  DosCommand1->ReturnCode = rcCRLF;
  DosCommand1->OnNewLine = [this](QObject* sender, const QString& line, TOutputType type) {
    DosCommand1NewLine(sender, line, type);
  };
  DosCommand1->OnTerminated = [this](QObject* sender, quint32 exitCode, TJobEnd how) {
    DosCommand1Terminated(sender, exitCode, how);
  };

  DosCommand2 = new TDosCommand(this);
  DosCommand2->setObjectName(QStringLiteral("DosCommand2"));
  DosCommand2->InputToOutput = false;
  DosCommand2->MaxTimeAfterBeginning = 0;
  DosCommand2->MaxTimeAfterLastOutput = 0;
  DosCommand2->ShowWindow = swHIDE;
  DosCommand2->CreationFlag = fCREATE_NEW_CONSOLE;
  DosCommand2->ReturnCode = rcCRLF;
  DosCommand2->OnNewLine = [this](QObject* sender, const QString& line, TOutputType type) {
    DosCommand2NewLine(sender, line, type);
  };
  DosCommand2->OnTerminated = [this](QObject* sender, quint32 exitCode, TJobEnd how) {
    DosCommand2Terminated(sender, exitCode, how);
  };

  ProgressBar1 = Place(new QProgressBar(this), "ProgressBar1", 8, 332, 369, 6);
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setFocusPolicy(Qt::NoFocus);
  //: Accessible name of the bar that shows how far the conversion of a video is
  ProgressBar1->setAccessibleName(tr("Conversion progress"));
  ProgressBar1->hide();

  app::BindClick(Button1, this, [this] { Button1Click(); });
  app::BindClick(Button2, this, [this] { Button2Click(); });
  app::BindClick(Button3, this, [this] { Button3Click(); });
  app::BindClick(Button4, this, [this] { Button4Click(); });
  app::BindClick(Button5, this, [this] { Button5Click(); });
}

// The runners go first, so that a running tool is killed and nothing of it
// reaches the controls being destroyed; a conversion that did not complete
// leaves no file.
TForm1::~TForm1() {
  delete DosCommand2;
  DosCommand2 = nullptr;
  if (job_ && job_->phase == Job::Phase::Converting && !job_->temporary.isEmpty()) {
    // The tool may take a moment to let go of the file where a file in use
    // cannot be removed.
    for (int i = 0; i < 100 && QFileInfo::exists(job_->temporary) && !QFile::remove(job_->temporary); ++i)
      QThread::msleep(20);
  }
  delete DosCommand1;
  DosCommand1 = nullptr;
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  ApplyOuterGeometry();
}

// Some window managers frame the window only after it is shown; the first
// move that brings the frame's margins sets the size once more.
void TForm1::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (!framed_ && isVisible()) ApplyOuterGeometry();
}

// 399 x 372 is the size with the frame. Where the platform tells the frame's
// margins, the client area is made smaller by them, once; otherwise the
// client area takes the whole size.
void TForm1::ApplyOuterGeometry() {
  if (framed_) return;
  const QWindow* window = windowHandle();
  if (window == nullptr) return;
  const QMargins frame = window->frameMargins();
  if (frame.isNull()) return;
  framed_ = true;
  resize(kOuterWidth + extraWidth_ - frame.left() - frame.right(), kOuterHeight - frame.top() - frame.bottom());
  move(kLeft, kTop);
}

// ---------------------------------------------------------------------------
// Add, Out, Close, Burn the bin

void TForm1::Button1Click() {
  if (!OpenDialog1->Execute(this)) return;
  std::vector<std::string> paths;
  paths.reserve(static_cast<size_t>(OpenDialog1->Files.size()));
  for (const QString& file : OpenDialog1->Files) paths.push_back(Utf8(QDir::toNativeSeparators(file)));
  Edit1->setText(QString::fromStdString(imagejob::InputList(paths)));
}

void TForm1::Button2Click() {
  if (!SaveDialog1->Execute(this)) return;
  Edit2->setText(SaveDialog1->FileName);
}

void TForm1::Button4Click() { close(); }

void TForm1::Button5Click() {
  // Every press makes a new burn window, destroyed as soon as it closes.
  QPointer<TForm4> form = new TForm4(this);
  Form4 = form.data();
  struct Destroy {
    QPointer<TForm4>& form;
    ~Destroy() {
      Form4 = nullptr;
      delete form.data();
    }
  } destroy{form};
  form->exec();
}

// ---------------------------------------------------------------------------
// Make bin and the image job

void TForm1::Button3Click() {
  const QString inputList = Edit1->text();
  const QString outputFile = Edit2->text();
  if (inputList.isEmpty() || outputFile.isEmpty()) return;

  const imagejob::OutputName output = imagejob::SplitOutputName(Utf8(outputFile), imagejob::kPlatformPathRules);
  // A name that ends in a folder separator names a folder, not a file: the
  // tool would write ".cue" and ".bin", hidden files that the next such run
  // overwrites without a word.
  if (output.base.empty()) {
    throw app::Exception(
        Utf8(tr("A file name is missing in the output name \"%1\": it names only the folder").arg(outputFile)));
  }
  // The tool writes the cue and bin files into its current folder. When the
  // output folder cannot be made current, nothing starts: the image would
  // land in whatever folder happened to be current.
  if (!output.folder.empty() && !QDir::setCurrent(QString::fromStdString(output.folder))) {
    throw app::Exception(Utf8(
        tr("The output folder \"%1\" does not exist or cannot be opened").arg(QString::fromStdString(output.folder))));
  }

  imagejob::ImageChoices choices;
  choices.format = RadioGroup1->ItemIndex();
  choices.brokenSvcdMode = CheckBox2->isChecked();
  choices.volumeLabel = Utf8(Edit3->text());
  choices.sector2336 = CheckBox1->isChecked();
  choices.outputBase = output.base;
  choices.inputList = Utf8(inputList);

  // Each input is looked at before the image tool starts; inputs that are
  // not ready for the disc are converted first.
  Button3->setEnabled(false);
  job_ = std::make_unique<Job>();
  job_->choices = choices;
  job_->format = static_cast<imagejob::DiscFormat>(choices.format);
  job_->outputFolder = output.folder;
  job_->paths = convertplan::SplitInputList(choices.inputList);
  job_->hasProbeTool = !runner::FindProgram(convertjob::kProbeTool, runner::SystemLookupContext()).empty();
  LookAtNextInput();
}

// Looks at the inputs one after the other. A file that cannot be read goes to
// the image tool untouched, which reports it. Without ffprobe the file's
// first bytes tell MPEG (untouched) from containers that need converting.
void TForm1::LookAtNextInput() {
  Job& job = *job_;
  while (job.next < job.paths.size()) {
    const QString path = Text(job.paths[job.next]);
    QFile file(path);
    const QFileInfo info(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
      job.probes.emplace_back();
      job.assessments.emplace_back();
      ++job.next;
      continue;
    }
    if (!job.hasProbeTool) {
      const QByteArray head = file.read(kSniffBytes);
      if (convertjob::SniffHeader(std::string_view(head.constData(), static_cast<size_t>(head.size()))) ==
          convertjob::Sniffed::OtherVideoContainer) {
        // Only the tools can convert it: as when a tool cannot be started.
        EndJobWithoutImage(true);
        app::ShowException(
            TCreateProcessError(StartFailureText(runner::StartFailure::Process, {}, {}).toUtf8().toStdString(),
                                std::string(convertjob::kProbeTool)));
        return;
      }
      job.probes.emplace_back();
      job.assessments.emplace_back();
      ++job.next;
      continue;
    }
    job.phase = Job::Phase::Looking;
    job.lines.clear();
    job.unfinished.clear();
    DosCommand2->CommandLine = Text(convertjob::ProbeCommandLine(job.paths[job.next]));
    DosCommand2->Execute();
    return;
  }
  DecideAfterLooking();
}

void TForm1::DecideAfterLooking() {
  Job& job = *job_;
  job.plan =
      convertplan::MakePlan(job.paths, job.assessments, job.outputFolder, job.format, imagejob::kPlatformPathRules);
  switch (job.plan.kind) {
    case convertplan::Plan::Kind::ImageOnly:
      // Exactly the list as it was given.
      StartImage(job.choices.inputList);
      return;
    case convertplan::Plan::Kind::Refused: {
      const std::string name = job.paths[job.plan.refusedInput];
      EndJobWithoutImage(false);
      ReportLater(Utf8(
          tr("\"%1\" holds no picture: a video disc cannot show it. Remove it from the input list").arg(Text(name))));
      return;
    }
    case convertplan::Plan::Kind::Convert:
      // The question waits until this event has been handled.
      QMetaObject::invokeMethod(this, "AskAndConvert", Qt::QueuedConnection);
      return;
  }
}

void TForm1::AskAndConvert() {
  if (!job_) return;
  Job& job = *job_;
  QStringList files;
  for (const convertplan::Conversion& c : job.plan.conversions) {
    const std::string& reason = job.assessments[c.input].reason;
    //: A file to convert (%1) and why it is not ready for the disc (%2)
    files << (reason.empty() ? Text(c.source) : tr("%1 (%2)").arg(Text(c.source), Text(reason)));
  }
  QString folder = Text(job.outputFolder);
  if (folder.isEmpty()) folder = QDir::currentPath();
  TConvertQuestion question(files, QDir::toNativeSeparators(folder), job.format, job.plan.system, this);
  if (question.exec() != QDialog::Accepted || !job_) {
    if (job_) EndJobWithoutImage(false);
    return;
  }
  job.target = convertjob::TargetFor(job.format, question.System());
  job.reuse.assign(job.plan.conversions.size(), false);
  job.hadConversion = true;
  job.next = 0;
  CheckNextExisting();
}

// A file already at a converted name is used again only when this program
// made it from the same source; anything else is the user's and stays.
void TForm1::CheckNextExisting() {
  Job& job = *job_;
  while (job.next < job.plan.conversions.size()) {
    const convertplan::Conversion& c = job.plan.conversions[job.next];
    const QFileInfo converted(Text(c.converted));
    if (!converted.exists()) {
      ++job.next;
      continue;
    }
    if (converted.lastModified() <= QFileInfo(Text(c.source)).lastModified()) {
      JudgeExisting(std::nullopt);
      return;
    }
    job.phase = Job::Phase::CheckingExisting;
    job.lines.clear();
    job.unfinished.clear();
    DosCommand2->CommandLine = Text(convertjob::ProbeCommandLine(c.converted));
    DosCommand2->Execute();
    return;
  }
  job.next = 0;
  ConvertNext();
}

void TForm1::JudgeExisting(const std::optional<convertjob::Assessment>& assessed) {
  Job& job = *job_;
  const convertplan::Conversion& c = job.plan.conversions[job.next];
  const QFileInfo converted(Text(c.converted));
  const bool newer = converted.lastModified() > QFileInfo(Text(c.source)).lastModified();
  switch (convertplan::JudgeExisting(converted.exists(), newer, assessed, job.target)) {
    case convertplan::Existing::Reuse:
      job.reuse[job.next] = true;
      [[fallthrough]];
    case convertplan::Existing::Absent:
      ++job.next;
      CheckNextExisting();
      return;
    case convertplan::Existing::Refuse: {
      const QString message =
          tr("\"%1\" already exists and was not converted from \"%2\" by this program; it is left as it is. "
             "Move or rename it, then make the image again")
              .arg(QDir::toNativeSeparators(Text(c.converted)), Text(c.source));
      EndJobWithoutImage(false);
      ReportLater(Utf8(message));
      return;
    }
  }
}

void TForm1::ConvertNext() {
  Job& job = *job_;
  while (job.next < job.plan.conversions.size() && job.reuse[job.next]) {
    const convertplan::Conversion& c = job.plan.conversions[job.next];
    //: Log line: the converted file %1, made from the source %2 earlier, is used instead of converting again
    Memo1->appendPlainText(tr("Using %1 again, converted from %2 before").arg(Text(c.converted), Text(c.source)));
    ++job.next;
  }
  if (job.next >= job.plan.conversions.size()) {
    EndProgress();
    StartImage(convertplan::ImageInputList(job.paths, job.plan.conversions));
    return;
  }
  const convertplan::Conversion& c = job.plan.conversions[job.next];
  const convertjob::Probe& probe = job.probes[c.input];
  Memo1->appendPlainText(tr("Converting %1 into %2").arg(Text(c.source), Text(c.converted)));
  job.phase = Job::Phase::Converting;
  job.temporary = Text(c.temporary);
  job.progress = std::make_unique<convertjob::ProgressReader>(probe.durationSeconds);
  job.errorLines.clear();
  job.unfinished.clear();
  job.shownPercent = -1;
  job.shownSecond = -1;
  job.clock.start();
  ShowProgress();
  DosCommand2->CommandLine = Text(convertjob::ConvertCommandLine(c.source, c.temporary, probe, job.target));
  DosCommand2->Execute();
}

// The current file, how much of it is done and the time left, in the title
// and the bar; redrawn only when the figures change.
void TForm1::ShowProgress() {
  Job& job = *job_;
  const double fraction = job.progress->Fraction();
  const int percent = static_cast<int>(fraction * 100);
  const double spent = static_cast<double>(job.clock.elapsed()) / 1000.0;
  const std::optional<double> left = job.progress->SecondsLeft(spent);
  const qint64 second = left ? static_cast<qint64>(*left) : -1;
  if (percent == job.shownPercent && second == job.shownSecond) return;
  job.shownPercent = percent;
  job.shownSecond = second;
  const QString file = FileName(job.plan.conversions[job.next].source);
  const QString title = MainTitle();
  if (left) {
    //: Window title: %1 program name, %2 file, %3 percent done, %4 time left (m:ss)
    setWindowTitle(
        tr("%1 - converting %2: %3% done, %4 left").arg(title, file).arg(percent).arg(Text(convertplan::Clock(*left))));
  } else {
    //: Window title: %1 program name, %2 file, %3 percent done
    setWindowTitle(tr("%1 - converting %2: %3% done").arg(title, file).arg(percent));
  }
  ProgressBar1->setValue(percent);
  ProgressBar1->setAccessibleDescription(file);
  ProgressBar1->show();
}

void TForm1::EndProgress() {
  setWindowTitle(MainTitle());
  ProgressBar1->hide();
  ProgressBar1->setValue(0);
}

void TForm1::StartImage(const std::string& inputList) {
  job_->phase = Job::Phase::Imaging;
  job_->choices.inputList = inputList;
  DosCommand1->CommandLine = Text(imagejob::ImageCommandLine(job_->choices));
  DosCommand1->Execute();
}

// The job ends before the image tool runs: Make bin is usable again; with a
// tool that failed, "Finish" closes its lines as after any tool.
void TForm1::EndJobWithoutImage(bool finishLine) {
  EndProgress();
  job_.reset();
  Button3->setEnabled(true);
  if (finishLine) Memo1->appendPlainText(tr("Finish"));
}

// A message box shown once the runner's event has been handled, as the
// runner itself does with a tool that cannot be started.
void TForm1::ReportLater(const std::string& message) {
  pendingMessage_ = message;
  QMetaObject::invokeMethod(this, "ShowPendingMessage", Qt::QueuedConnection);
}

void TForm1::ShowPendingMessage() {
  const std::string message = std::move(pendingMessage_);
  pendingMessage_.clear();
  app::ShowException(app::Exception(message));
}

void TForm1::DosCommand2NewLine(QObject* /*Sender*/, const QString& NewLine, TOutputType OutputType) {
  if (!job_) return;
  Job& job = *job_;
  // A line's beginning counts only when the tool ends before its end.
  if (OutputType == otBeginningOfLine) {
    job.unfinished = NewLine;
    return;
  }
  job.unfinished.clear();
  if (job.phase != Job::Phase::Converting) {
    job.lines.push_back(Utf8(NewLine));
    return;
  }
  if (job.progress->Feed(Utf8(NewLine))) {
    ShowProgress();
    return;
  }
  Memo1->appendPlainText(NewLine);
  job.errorLines << NewLine;
  if (job.errorLines.size() > 3) job.errorLines.removeFirst();
}

void TForm1::DosCommand2Terminated(QObject* /*Sender*/, quint32 ExitCode, TJobEnd How) {
  if (!job_) return;
  Job& job = *job_;
  if (!job.unfinished.isEmpty()) {
    const QString last = job.unfinished;
    DosCommand2NewLine(DosCommand2, last, otEntireLine);
  }
  switch (job.phase) {
    case Job::Phase::Looking:
      job.probes.push_back(convertjob::ParseProbe(job.lines));
      job.assessments.push_back(convertjob::Assess(job.probes.back(), job.format));
      ++job.next;
      LookAtNextInput();
      return;
    case Job::Phase::CheckingExisting: {
      const convertjob::Probe probe = convertjob::ParseProbe(job.lines);
      JudgeExisting(probe.readable ? std::optional(convertjob::Assess(probe, job.format)) : std::nullopt);
      return;
    }
    case Job::Phase::Imaging:
      return;
    case Job::Phase::Converting:
      break;
  }

  const convertplan::Conversion& c = job.plan.conversions[job.next];
  const QString converted = Text(c.converted);
  if (How == jeEndedByItself && ExitCode == 0) {
    // rename never replaces a file: one that appeared meanwhile stays.
    if (QFile::rename(job.temporary, converted)) {
      job.temporary.clear();
      Memo1->appendPlainText(tr("Converted %1").arg(converted));
      ++job.next;
      ConvertNext();
      return;
    }
    QFile::remove(job.temporary);
    const QString message = tr("The converted file \"%1\" could not be put in place").arg(converted);
    EndJobWithoutImage(true);
    ReportLater(Utf8(message));
    return;
  }
  QFile::remove(job.temporary);
  const QString source = Text(c.source);
  if (How == jeEndedByItself) {
    const QString reason = job.errorLines.isEmpty() ? tr("ffmpeg ended with exit code %1").arg(ExitCode)
                                                    : job.errorLines.join(QLatin1Char(' '));
    Memo1->appendPlainText(tr("Failed with exit code %1").arg(ExitCode));
    EndJobWithoutImage(true);
    ReportLater(Utf8(tr("\"%1\" could not be converted: %2").arg(source, reason)));
    return;
  }
  // A tool that could not be started: the runner shows why next.
  EndJobWithoutImage(true);
}

void TForm1::DosCommand1NewLine(QObject* /*Sender*/, const QString& NewLine, TOutputType /*OutputType*/) {
  // Every delivery is a line of its own, also the beginning of an unfinished
  // line; the log is never rewritten. The lines of one delivery go into the
  // log as one edit.
  Log1->Add(NewLine);
}

void TForm1::DosCommand1Terminated(QObject* /*Sender*/, quint32 ExitCode, TJobEnd How) {
  Log1->Flush();
  Button3->setEnabled(true);
  // Only a tool that ended by itself has a code of its own, whatever its
  // value; a failed start (the runner shows its message next) and a stopped
  // job get no failure line.
  if (How == jeEndedByItself && ExitCode != 0) {
    Memo1->appendPlainText(tr("Failed with exit code %1").arg(ExitCode));
  }
  // After an image with converted files, the disc time it takes. An image
  // of ready files keeps its log as it always was.
  const std::unique_ptr<Job> job = std::move(job_);
  if (job && job->hadConversion && How == jeEndedByItself && ExitCode == 0) {
    const QFileInfo bin(QDir(Text(job->outputFolder.empty() ? std::string(".") : job->outputFolder)),
                        Text(job->choices.outputBase + ".bin"));
    if (bin.isFile()) {
      const convertjob::DiscTime time =
          convertjob::DiscTimeOfBin(static_cast<std::uint64_t>(bin.size()),
                                    job->choices.sector2336 ? 2336 : convertjob::kRawSectorBytes);
      const double seconds = static_cast<double>(time.minutes) * 60 + time.seconds;
      //: Log line: playing time the image takes on the disc (h:mm:ss or m:ss) and its size in CD sectors
      Memo1->appendPlainText(tr("Disc time: %1 (%2 sectors)").arg(Text(convertplan::Clock(seconds))).arg(time.sectors));
      if (!time.fits80) {
        Memo1->appendPlainText(tr("Warning: the image does not fit an 80-minute CD-R (360,000 sectors)"));
      } else if (!time.fits74) {
        Memo1->appendPlainText(
            tr("Warning: the image does not fit a 74-minute CD-R (333,000 sectors); it fits an 80-minute one"));
      }
    }
  }
  //: Last line of the log when the tool has ended
  Memo1->appendPlainText(tr("Finish"));
}

// ---------------------------------------------------------------------------
// The question before a conversion

TConvertQuestion::TConvertQuestion(const QStringList& files, const QString& folder, imagejob::DiscFormat format,
                                   convertjob::TvSystem system, QWidget* parent)
    : QDialog(parent),
      format_(format),
      ntsc_(system == convertjob::TvSystem::Film ? convertjob::TvSystem::Film : convertjob::TvSystem::Ntsc) {
  setObjectName(QStringLiteral("ConvertQuestion"));
  //: Title of the question asked before video files are converted for the disc
  setWindowTitle(tr("Convert videos"));
  setWindowModality(Qt::WindowModal);
  auto* layout = new QVBoxLayout(this);
  FilesLabel = new QLabel(tr("These files are not ready for the disc and will be converted first:") +
                              QLatin1Char('\n') + files.join(QLatin1Char('\n')),
                          this);
  FilesLabel->setObjectName(QStringLiteral("FilesLabel"));
  TargetLabel = new QLabel(this);
  TargetLabel->setObjectName(QStringLiteral("TargetLabel"));
  FolderLabel =
      new QLabel(tr("The new files go into %1, named after their sources (name.vcd.mpg or name.svcd.mpg).").arg(folder),
                 this);
  FolderLabel->setObjectName(QStringLiteral("FolderLabel"));
  for (QLabel* label : {FilesLabel, TargetLabel, FolderLabel}) {
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(label);
  }
  //: The colour TV standard of the converted video: PAL or NTSC
  auto* systems = new QGroupBox(tr("TV system"), this);
  auto* systemsLayout = new QHBoxLayout(systems);
  //: Name of the TV standard; usually kept as it is
  PalButton = new QRadioButton(tr("PAL"), systems);
  PalButton->setObjectName(QStringLiteral("PalButton"));
  //: Name of the TV standard; usually kept as it is
  NtscButton = new QRadioButton(tr("NTSC"), systems);
  NtscButton->setObjectName(QStringLiteral("NtscButton"));
  systemsLayout->addWidget(PalButton);
  systemsLayout->addWidget(NtscButton);
  layout->addWidget(systems);
  (system == convertjob::TvSystem::Pal ? PalButton : NtscButton)->setChecked(true);
  connect(PalButton, &QRadioButton::toggled, this, [this] { ShowTarget(); });

  auto* buttons = new QDialogButtonBox(this);
  //: Button: converts the listed videos, then makes the image
  ConvertButton = buttons->addButton(tr("Convert"), QDialogButtonBox::AcceptRole);
  ConvertButton->setObjectName(QStringLiteral("ConvertButton"));
  CancelButton = buttons->addButton(QDialogButtonBox::Cancel);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  ConvertButton->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  ShowTarget();
  ConvertButton->setFocus();
}

convertjob::TvSystem TConvertQuestion::System() const {
  return PalButton->isChecked() ? convertjob::TvSystem::Pal : ntsc_;
}

void TConvertQuestion::ShowTarget() {
  const convertjob::Target target = convertjob::TargetFor(format_, System());
  const bool vcd = format_ == imagejob::DiscFormat::Vcd11 || format_ == imagejob::DiscFormat::Vcd2;
  static const char* const kFormats[] = {"VCD 1.1", "VCD 2.0", "SVCD", "HQVCD"};
  const QString rate = target.rate == "25"           ? QStringLiteral("25")
                       : target.rate == "24000/1001" ? QStringLiteral("23.976")
                                                     : QStringLiteral("29.97");
  //: %1 disc format (VCD 2.0, SVCD...), %2 PAL or NTSC, %3x%4 picture size in pixels, %5 frame rate,
  //: %6 MPEG-1 or MPEG-2
  TargetLabel->setText(tr("Into: %1, %2, %3x%4 at %5 frames/s, %6 video with MP2 sound, 44.1 kHz stereo.")
                           .arg(QLatin1String(kFormats[static_cast<int>(format_)]),
                                target.system == convertjob::TvSystem::Pal ? tr("PAL") : tr("NTSC"))
                           .arg(target.width)
                           .arg(target.height)
                           .arg(rate, vcd ? QStringLiteral("MPEG-1") : QStringLiteral("MPEG-2")));
}
