#include "Unit1.h"

#include <QDir>
#include <QMoveEvent>
#include <QPointer>
#include <QShowEvent>
#include <QWindow>
#include <string>

#include "Unit4.h"
#include "convert/disctime.h"
#include "convert/formats.h"
#include "convert/image.h"
#include "convert/sniff.h"
#include "app/Access.h"
#include "app/Application.h"
#include "app/Exceptions.h"
#include "app/Language.h"
#include "app/LogLayout.h"
#include "app/Look.h"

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

// The main window's title, also the start of its title during a conversion.
QString MainTitle() { return QStringLiteral("Torvane 1.02"); }

}  // namespace

// ---------------------------------------------------------------------------

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(MainTitle());
  setWindowIcon(app::WindowIcon());
  setFont(app::ClassicFont());
  move(kLeft, kTop);
  resize(kOuterWidth, kOuterHeight);

  // One button a disc format, in the order of the formats' table.
  QStringList formats;
  for (const imagejob::FormatTraits& format : imagejob::kFormats)
    formats << QLatin1String(format.name.data(), static_cast<qsizetype>(format.name.size()));
  RadioGroup1 = Place(new TRadioGroup(tr("Format"), formats, 4, this), "RadioGroup1", 8, 8, 369, 49);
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

  makebin::Hooks hooks;
  // Make bin stays disabled from the run's start to its end.
  hooks.started = [this] { Button3->setEnabled(false); };
  hooks.log = [this](const QString& line) { Log1->Add(line); };
  hooks.progress = [this] { ShowProgress(); };
  hooks.ask = [this](const convertsteps::Question& asked, const QString& folder, imagejob::DiscFormat format) {
    TConvertQuestion question(asked, folder, format, this);
    const int result = question.exec();
    makebin::Answer answer;
    if (result == QDialog::Accepted) answer.answer = convertsteps::Steps::Answer::Convert;
    else if (result == TConvertQuestion::kAsTheyAre) answer.answer = convertsteps::Steps::Answer::AsTheyAre;
    answer.system = question.System();
    answer.size = question.Size();
    answer.plan = question.PlanAnswer();
    answer.extras = question.Extras();
    return answer;
  };
  hooks.problem = [](const std::string& message) { app::ShowException(app::Exception(message)); };
  hooks.ended = [this](bool finish) { EndJob(finish); };
  MakeBin1 = new makebin::TMakeBin(DosCommand1, DosCommand2, std::move(hooks), this);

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
  MakeBin1->DiscardUnfinished();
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
  makebin::Request request;
  request.inputList = Edit1->text();
  request.outputFile = Edit2->text();
  request.format = RadioGroup1->ItemIndex();
  request.brokenSvcdMode = CheckBox2->isChecked();
  request.volumeLabel = Edit3->text();
  request.sector2336 = CheckBox1->isChecked();
  MakeBin1->Start(request);
}

void TForm1::SetDiscCapacity(std::uint64_t sectors) { MakeBin1->SetCapacity(sectors); }

// The current file, how much of it is done and the time left, in the title
// and the bar, as the run reports them.
void TForm1::ShowProgress() {
  const makebin::Progress& progress = MakeBin1->progress();
  if (!progress.converting) {
    setWindowTitle(MainTitle());
    ProgressBar1->hide();
    ProgressBar1->setValue(0);
    return;
  }
  QString title = MainTitle();
  if (progress.discs > 1) {
    //: Window title: %1 program name, %2 the disc being converted for, %3 the number of discs
    title = tr("%1 - disc %2 of %3").arg(title).arg(progress.disc).arg(progress.discs);
  }
  // On a set of discs the time left is that of all the conversions.
  const std::optional<double> left = progress.discs > 1 ? progress.allSecondsLeft : progress.secondsLeft;
  if (progress.discs > 1 && left) {
    //: Window title on a set of discs: %1 program name and disc, %2 file, %3 percent of the file done,
    //: %4 time left of all the files (h:mm:ss or m:ss)
    setWindowTitle(tr("%1 - converting %2: %3% done, %4 left in all")
                       .arg(title, progress.file)
                       .arg(progress.percent)
                       .arg(QString::fromStdString(convertplan::Clock(*left))));
  } else if (left) {
    //: Window title: %1 program name, %2 file, %3 percent done, %4 time left (m:ss)
    setWindowTitle(tr("%1 - converting %2: %3% done, %4 left")
                       .arg(title, progress.file)
                       .arg(progress.percent)
                       .arg(QString::fromStdString(convertplan::Clock(*left))));
  } else {
    //: Window title: %1 program name, %2 file, %3 percent done
    setWindowTitle(tr("%1 - converting %2: %3% done").arg(title, progress.file).arg(progress.percent));
  }
  ProgressBar1->setValue(progress.percent);
  ProgressBar1->setAccessibleDescription(progress.file);
  ProgressBar1->show();
}

// Make bin is usable again; "Finish" closes the log's lines of a job that
// ran a tool.
void TForm1::EndJob(bool finishLine) {
  Log1->Flush();
  Button3->setEnabled(true);
  //: Last line of the log when the tool has ended
  if (finishLine) Memo1->appendPlainText(tr("Finish"));
}

void TForm1::DosCommand2NewLine(QObject* /*Sender*/, const QString& NewLine, TOutputType OutputType) {
  MakeBin1->ToolLine(NewLine, OutputType);
}

void TForm1::DosCommand2Terminated(QObject* /*Sender*/, quint32 ExitCode, TJobEnd How) {
  MakeBin1->ToolEnded(ExitCode, How);
}

void TForm1::DosCommand1NewLine(QObject* /*Sender*/, const QString& NewLine, TOutputType /*OutputType*/) {
  // Every delivery is a line of its own, also the beginning of an unfinished
  // line; the log is never rewritten. The lines of one delivery go into the
  // log as one edit.
  Log1->Add(NewLine);
}

void TForm1::DosCommand1Terminated(QObject* /*Sender*/, quint32 ExitCode, TJobEnd How) {
  Log1->Flush();
  MakeBin1->ImageEnded(ExitCode, How);
}
