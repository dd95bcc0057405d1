#include "Unit1.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QDateTime>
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

#include "convert/disctime.h"
#include "convert/image.h"
#include "convert/sniff.h"
#include "convert/steps.h"
#include "app/Access.h"
#include "codepage.h"
#include "lookup.h"
#include "app/Language.h"
#include "app/LogLayout.h"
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

// Make bin's steps and what the window keeps for them: the tool that runs
// now (its whole lines, its unfinished one) and the conversion's progress.
struct TForm1::Job {
  explicit Job(convertsteps::Setup setup) : steps(std::move(setup)) {}
  convertsteps::Steps steps;
  QString binPath;  // the image's .bin, by its full path
  std::vector<std::string> lines;
  QString unfinished;
  bool converting = false;  // DosCommand2 runs a conversion: its lines go to the steps one by one
  std::optional<convertsteps::Question> question;
  QElapsedTimer clock;
  double fraction = 0;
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
  // A tool's line of a megabyte without a blank must not freeze the window.
  app::UseLogLayout(Memo1);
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
  // MPEG files first, then everything that Torvane takes (the videos it
  // converts and sound files), then all files.
  QStringList media;
  for (const std::string_view extension : convertjob::MediaExtensions())
    media << QStringLiteral("*.") + QLatin1String(extension.data(), static_cast<qsizetype>(extension.size()));
  OpenDialog1->Filter = tr("MPEG Files") + QStringLiteral("|*.mpg;*.mpeg|") +
                        //: Filter of the Add dialog: videos of any kind and sound files
                        tr("Video and sound files") + QLatin1Char('|') + media.join(QLatin1Char(';')) +
                        QLatin1Char('|') + tr("All files") + QStringLiteral("|*.*");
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
  if (job_ && !job_->temporary.isEmpty()) {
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
  if (!output.folder.empty() && !QDir::setCurrent(QString::fromStdString(output.folder))) {
    throw app::Exception(Utf8(
        tr("The output folder \"%1\" does not exist or cannot be opened").arg(QString::fromStdString(output.folder))));
  }

  convertsteps::Setup setup;
  setup.choices.format = RadioGroup1->ItemIndex();
  setup.choices.brokenSvcdMode = CheckBox2->isChecked();
  setup.choices.volumeLabel = Utf8(Edit3->text());
  setup.choices.sector2336 = CheckBox1->isChecked();
  setup.choices.outputBase = output.base;
  setup.choices.inputList = Utf8(inputList);
  setup.outputFolder = Utf8(folder);
  setup.pathRules = imagejob::kPlatformPathRules;
  // The converted files go to vcdimager, which reads its command line in the
  // system's code page: their names keep only what it can read.
  setup.nameCheck = runner::ReachesCodePageTools;
  const runner::LookupContext lookup = runner::SystemLookupContext();
  setup.hasProbeTool = !runner::FindProgram(convertjob::kProbeTool, lookup).empty();
  setup.hasConvertTool = !runner::FindProgram(convertjob::kConvertTool, lookup).empty();

  // Each input is looked at before the image tool starts; inputs that are
  // not ready for the disc are converted first.
  Button3->setEnabled(false);
  job_ = std::make_unique<Job>(std::move(setup));
  job_->binPath = folder + QString::fromStdString(output.base) + QStringLiteral(".bin");
  Run(job_->steps.Start());
}

namespace {

// A file's stamp; with `sample`, the digests of its sampled blocks.
convertsteps::FileStamp Stamp(const QString& path, bool sample) {
  convertsteps::FileStamp stamp;
  const QFileInfo info(path);
  if (!info.exists()) return stamp;
  stamp.exists = true;
  stamp.size = static_cast<std::uint64_t>(std::max<qint64>(0, info.size()));
  stamp.modifiedMs = info.lastModified().toMSecsSinceEpoch();
  if (!sample) return stamp;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return stamp;
  convertsteps::SampleInto(stamp, [&](std::uint64_t offset, std::size_t length) -> std::optional<std::string> {
    if (!file.seek(static_cast<qint64>(offset))) return std::nullopt;
    return file.read(static_cast<qint64>(length)).toStdString();
  });
  return stamp;
}

convertsteps::ToolEnd EndOf(TJobEnd how) {
  switch (how) {
    case jeEndedByItself:
      return convertsteps::ToolEnd::EndedByItself;
    case jeStopped:
      return convertsteps::ToolEnd::Stopped;
    case jeFailedToStart:
      break;
  }
  return convertsteps::ToolEnd::FailedToStart;
}

QString SystemText(convertjob::TvSystem system) {
  return system == convertjob::TvSystem::Pal ? TConvertQuestion::tr("PAL") : TConvertQuestion::tr("NTSC");
}

}  // namespace

// Carries out the steps' actions in their order; an action that needs an
// answer feeds it back to the steps.
void TForm1::Run(const std::vector<convertsteps::Action>& actions) {
  using Kind = convertsteps::Action::Kind;
  for (const convertsteps::Action& a : actions) {
    if (!job_ && a.kind != Kind::Report) return;
    switch (a.kind) {
      case Kind::Look: {
        const QString path = Text(a.path);
        QFile file(path);
        const QFileInfo info(path);
        const bool readable = info.isFile() && file.open(QIODevice::ReadOnly);
        const QByteArray head = readable && a.sniff ? file.read(kSniffBytes) : QByteArray();
        file.close();
        Run(job_->steps.Looked(readable, static_cast<std::uint64_t>(std::max<qint64>(0, info.size())),
                               std::string_view(head.constData(), static_cast<size_t>(head.size()))));
        break;
      }
      case Kind::Probe:
      case Kind::CheckVersion:
        StartTool(Text(a.commandLine), false);
        break;
      case Kind::CheckFound: {
        const QString converted = Text(a.path);
        std::optional<std::string> record;
        QFile file(Text(convertsteps::RecordPath(a.path)));
        if (file.open(QIODevice::ReadOnly)) record = file.read(qint64{64} * 1024).toStdString();
        Run(job_->steps.Checked(Stamp(converted, false), Stamp(Text(a.other), true), record));
        break;
      }
      case Kind::Ask:
        job_->question = *a.question;
        // The question waits until the current event has been handled.
        QMetaObject::invokeMethod(this, "AskAndConvert", Qt::QueuedConnection);
        break;
      case Kind::Convert:
        job_->temporary = Text(a.other);
        job_->fraction = 0;
        job_->shownPercent = -1;
        job_->shownSecond = -1;
        job_->clock.start();
        ShowProgress();
        StartTool(Text(a.commandLine), true);
        break;
      case Kind::Progress:
        job_->fraction = a.fraction;
        ShowProgress();
        break;
      case Kind::ToolLine:
        Log1->Add(Text(a.text));
        break;
      case Kind::Note:
        Log1->Add(NoteText(a));
        break;
      case Kind::PutInPlace:
        Run(job_->steps.PutInPlace(PutInPlace(a)));
        break;
      case Kind::Discard:
        QFile::remove(Text(a.path));
        job_->temporary.clear();
        break;
      case Kind::MakeImage:
        EndProgress();
        DosCommand1->CommandLine = Text(a.commandLine);
        DosCommand1->Execute();
        break;
      case Kind::Report:
        ReportLater(Utf8(ProblemText(a)));
        break;
      case Kind::End:
        EndJob(a.finish);
        break;
    }
  }
}

void TForm1::StartTool(const QString& commandLine, bool converting) {
  job_->lines.clear();
  job_->unfinished.clear();
  job_->converting = converting;
  DosCommand2->CommandLine = commandLine;
  DosCommand2->Execute();
}

// The converted file goes in place with its record beside it; an own file
// that it replaces goes only while it is still the one that was judged.
bool TForm1::PutInPlace(const convertsteps::Action& a) {
  const QString converted = Text(a.path);
  const QString temporary = Text(a.other);
  const QString recordPath = Text(convertsteps::RecordPath(a.path));
  const convertsteps::FileStamp made = Stamp(temporary, false);
  bool done = made.exists && a.origin;
  if (done && a.replace) {
    const convertsteps::FileStamp now = Stamp(converted, false);
    done = now.exists && now.size == a.replaced.size && now.modifiedMs == a.replaced.modifiedMs &&
           QFile::remove(converted);
  }
  if (done) {
    convertsteps::Origin origin = *a.origin;
    origin.convertedSize = made.size;
    origin.convertedModifiedMs = made.modifiedMs;
    QSaveFile record(recordPath);
    const QByteArray text = QByteArray::fromStdString(convertsteps::OriginText(origin));
    done = record.open(QIODevice::WriteOnly) && record.write(text) == text.size() && record.commit();
  }
  // rename never replaces a file: one that appeared meanwhile stays.
  if (done && !QFile::rename(temporary, converted)) {
    QFile::remove(recordPath);
    done = false;
  }
  if (!done) QFile::remove(temporary);
  job_->temporary.clear();
  return done;
}

QString TForm1::NoteText(const convertsteps::Action& a) const {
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
      return tr("Failed with exit code %1").arg(a.number);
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
  }
  return {};
}

QString TForm1::ProblemText(const convertsteps::Action& a) const {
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
  }
  return {};
}

void TForm1::AskAndConvert() {
  if (!job_ || !job_->question) return;
  const convertsteps::Question asked = *job_->question;
  job_->question.reset();
  const imagejob::DiscFormat format = job_->steps.Format();
  TConvertQuestion question(asked, QDir::toNativeSeparators(Text(job_->steps.setup().outputFolder)), format, this);
  const int result = question.exec();
  if (!job_) return;
  convertsteps::Steps::Answer answer = convertsteps::Steps::Answer::Cancel;
  if (result == QDialog::Accepted) answer = convertsteps::Steps::Answer::Convert;
  else if (result == TConvertQuestion::kAsTheyAre) answer = convertsteps::Steps::Answer::AsTheyAre;
  Run(job_->steps.Answered(answer, question.System()));
}

// The current file, how much of it is done and the time left, in the title
// and the bar; redrawn only when the figures change.
void TForm1::ShowProgress() {
  Job& job = *job_;
  const double fraction = job.fraction;
  const int percent = static_cast<int>(fraction * 100);
  const double spent = static_cast<double>(job.clock.elapsed()) / 1000.0;
  std::optional<double> left;
  if (fraction >= 1) left = 0.0;
  else if (spent >= 1 && fraction >= 0.01) left = spent * (1 - fraction) / fraction;
  const qint64 second = left ? static_cast<qint64>(*left) : -1;
  if (percent == job.shownPercent && second == job.shownSecond) return;
  job.shownPercent = percent;
  job.shownSecond = second;
  const QString file = FileName(job.steps.CurrentSource());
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

// Make bin is usable again; "Finish" closes the log's lines of a job that
// ran a tool.
void TForm1::EndJob(bool finishLine) {
  Log1->Flush();
  EndProgress();
  job_.reset();
  Button3->setEnabled(true);
  //: Last line of the log when the tool has ended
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
  if (job.converting) {
    Run(job.steps.Line(Utf8(NewLine)));
    return;
  }
  job.lines.push_back(Utf8(NewLine));
}

void TForm1::DosCommand2Terminated(QObject* /*Sender*/, quint32 ExitCode, TJobEnd How) {
  if (!job_) return;
  if (!job_->unfinished.isEmpty()) {
    const QString last = job_->unfinished;
    DosCommand2NewLine(DosCommand2, last, otEntireLine);
    if (!job_) return;
  }
  job_->converting = false;
  const std::vector<std::string> lines = std::move(job_->lines);
  job_->lines.clear();
  Run(job_->steps.ToolEnded(lines, ExitCode, EndOf(How)));
}

void TForm1::DosCommand1NewLine(QObject* /*Sender*/, const QString& NewLine, TOutputType /*OutputType*/) {
  // Every delivery is a line of its own, also the beginning of an unfinished
  // line; the log is never rewritten. The lines of one delivery go into the
  // log as one edit.
  Log1->Add(NewLine);
}

void TForm1::DosCommand1Terminated(QObject* /*Sender*/, quint32 ExitCode, TJobEnd How) {
  Log1->Flush();
  if (!job_) {
    Button3->setEnabled(true);
    // Only a tool that ended by itself has a code of its own, whatever its
    // value; a failed start and a stopped job get no failure line.
    if (How == jeEndedByItself && ExitCode != 0) Memo1->appendPlainText(tr("Failed with exit code %1").arg(ExitCode));
    Memo1->appendPlainText(tr("Finish"));
    return;
  }
  // The failure line, the disc time after an image with converted files
  // (an image of ready files keeps its log as it always was, unless it does
  // not fit a CD-R), then "Finish".
  std::optional<std::uint64_t> binBytes;
  const QFileInfo bin(job_->binPath);
  if (How == jeEndedByItself && ExitCode == 0 && bin.isFile())
    binBytes = static_cast<std::uint64_t>(std::max<qint64>(0, bin.size()));
  Run(job_->steps.ImageEnded(ExitCode, EndOf(How), binBytes));
}

// ---------------------------------------------------------------------------
// The question before a conversion

TConvertQuestion::TConvertQuestion(const convertsteps::Question& question, const QString& folder,
                                   imagejob::DiscFormat format, QWidget* parent)
    : QDialog(parent), AsTheyAreButton(nullptr), question_(question), format_(format) {
  setObjectName(QStringLiteral("ConvertQuestion"));
  //: Title of the question asked before video files are converted for the disc
  setWindowTitle(tr("Convert videos"));
  setWindowModality(Qt::WindowModal);
  auto* layout = new QVBoxLayout(this);
  FilesLabel = new QLabel(this);
  FilesLabel->setObjectName(QStringLiteral("FilesLabel"));
  TargetLabel = new QLabel(this);
  TargetLabel->setObjectName(QStringLiteral("TargetLabel"));
  FolderLabel =
      new QLabel(tr("The new files go into %1, named after their sources (name.vcd.mpg or name.svcd.mpg).").arg(folder),
                 this);
  FolderLabel->setObjectName(QStringLiteral("FolderLabel"));
  const convertjob::DiscTime time = convertjob::DiscTimeOfSectors(question.discSectors);
  //: %1 playing time of the whole disc (m:ss), %2 its size in CD sectors
  QString disc = tr("Disc time of the whole list: about %1 (%2 sectors, with the two-second pause before the first "
                    "track).")
                     .arg(Text(convertplan::Clock(static_cast<double>(time.minutes) * 60 + time.seconds)))
                     .arg(time.sectors);
  if (!time.fits80) disc += QLatin1Char(' ') + tr("It does not fit an 80-minute CD-R (359,999 sectors).");
  else if (!time.fits74)
    disc += QLatin1Char(' ') + tr("It does not fit a 74-minute CD-R (333,000 sectors); it fits an 80-minute one.");
  DiscLabel = new QLabel(disc, this);
  DiscLabel->setObjectName(QStringLiteral("DiscLabel"));
  for (QLabel* label : {FilesLabel, TargetLabel, FolderLabel, DiscLabel}) {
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
  (question.system == convertjob::TvSystem::Pal ? PalButton : NtscButton)->setChecked(true);
  SystemLabel = new QLabel(tr("Files that go on the disc as they are decide it: one disc holds one TV system (%1).")
                               .arg(question.system == convertjob::TvSystem::Pal ? tr("PAL") : tr("NTSC")),
                           this);
  SystemLabel->setObjectName(QStringLiteral("SystemLabel"));
  SystemLabel->setWordWrap(true);
  layout->addWidget(SystemLabel);
  SystemLabel->setVisible(question.systemFixed);
  systems->setEnabled(!question.systemFixed);
  connect(PalButton, &QRadioButton::toggled, this, [this] { ShowTarget(); });

  auto* buttons = new QDialogButtonBox(this);
  //: Button: converts the listed videos, then makes the image
  ConvertButton = buttons->addButton(tr("Convert"), QDialogButtonBox::AcceptRole);
  ConvertButton->setObjectName(QStringLiteral("ConvertButton"));
  if (question.offerAsTheyAre) {
    //: Button: makes the image with the files that vcdimager takes as they are, unconverted
    AsTheyAreButton = buttons->addButton(tr("Use as they are"), QDialogButtonBox::ActionRole);
    AsTheyAreButton->setObjectName(QStringLiteral("AsTheyAreButton"));
    connect(AsTheyAreButton, &QPushButton::clicked, this, [this] { done(kAsTheyAre); });
  }
  CancelButton = buttons->addButton(QDialogButtonBox::Cancel);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  ConvertButton->setDefault(question.canConvert);
  if (!question.canConvert) {
    ConvertButton->setEnabled(false);
    if (AsTheyAreButton != nullptr) AsTheyAreButton->setDefault(true);
    //: Shown when ffmpeg is missing and every listed file can go on the disc unconverted
    auto* missing = new QLabel(tr("ffmpeg cannot be found: these files can only be used as they are."), this);
    missing->setObjectName(QStringLiteral("NoConverterLabel"));
    missing->setWordWrap(true);
    layout->addWidget(missing);
  }
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  ShowTarget();
  (question.canConvert || AsTheyAreButton == nullptr ? ConvertButton : AsTheyAreButton)->setFocus();
}

convertjob::TvSystem TConvertQuestion::System() const {
  return PalButton->isChecked() ? convertjob::TvSystem::Pal : question_.ntsc;
}

// The files and what they become, for the system chosen now.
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
                           .arg(QLatin1String(kFormats[static_cast<int>(format_)]), SystemText(target.system))
                           .arg(target.width)
                           .arg(target.height)
                           .arg(rate, vcd ? QStringLiteral("MPEG-1") : QStringLiteral("MPEG-2")));

  const bool pal = PalButton->isChecked();
  QStringList files;
  bool takesSome = false;
  for (const convertsteps::AskedFile& f : question_.files) {
    QString reason = Text(f.reason);
    //: A sound file (MP3, M4A...) becomes a video track that shows its album cover
    if (f.picture == convertjob::PictureSource::Cover) reason = tr("sound only: shown with its cover picture");
    //: A sound file without album cover becomes a video track with a black picture
    else if (f.picture == convertjob::PictureSource::Black) reason = tr("sound only: shown on a black picture");
    //: A file to convert (%1) and why it is not ready for the disc (%2)
    QString line = reason.isEmpty() ? Text(f.source) : tr("%1 (%2)").arg(Text(f.source), reason);
    const QString converted = QFileInfo(Text(f.converted)).fileName();
    QString note;
    switch (pal ? f.foundPal : f.foundNtsc) {
      case convertsteps::Found::Reuse:
        note = tr("%1, converted from it before, is used again").arg(converted);
        break;
      case convertsteps::Found::Outdated:
        note = tr("replaces %1, which is out of date: the file has changed since it was converted").arg(converted);
        break;
      case convertsteps::Found::OtherRules:
        note = tr("replaces %1, which an earlier version of Torvane converted differently").arg(converted);
        break;
      case convertsteps::Found::Touched:
        //: %1 a converted file whose modification time is not the one Torvane recorded (copied without its time)
        note = tr("replaces %1, whose modification time has changed since it was converted").arg(converted);
        break;
      case convertsteps::Found::OtherSystem: {
        // What its record says; the two NTSC rates are told apart by their rates.
        const convertjob::TvSystem was = f.recorded.value_or(pal ? question_.ntsc : convertjob::TvSystem::Pal);
        if (was == convertjob::TvSystem::Film ||
            (was == convertjob::TvSystem::Ntsc && target.system == convertjob::TvSystem::Film)) {
          //: %1 a converted file, %2 NTSC, %3 its frame rate (23.976 or 29.97)
          note = tr("replaces %1, which was converted for %2 at %3 frames/s")
                     .arg(converted, SystemText(was),
                          was == convertjob::TvSystem::Film ? QStringLiteral("23.976") : QStringLiteral("29.97"));
        } else {
          //: %1 a converted file, %2 PAL or NTSC
          note = tr("replaces %1, which was converted for %2").arg(converted, SystemText(was));
        }
        break;
      }
      default:
        break;
    }
    if (f.imagerTakesIt) {
      takesSome = true;
      line += QLatin1Char(' ') + tr("[vcdimager takes it as it is, with a warning]");
    }
    if (!note.isEmpty()) line += QStringLiteral(": ") + note;
    files << line;
  }
  QString text = tr("These files are not ready for the disc and will be converted first:");
  if (takesSome)
    text += QLatin1Char(' ') + tr("or, with \"Use as they are\", those that vcdimager takes go on the disc unchanged.");
  FilesLabel->setText(text + QLatin1Char('\n') + files.join(QLatin1Char('\n')));
}
