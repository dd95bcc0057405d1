#include "Unit4.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QWindow>
#include <algorithm>
#include <optional>
#include <utility>

#include "convert/burn.h"
#include "app/Access.h"
#include "app/Application.h"
#include "app/Language.h"
#include "app/LogLayout.h"
#include "app/Look.h"
#include "app/Signals.h"

TForm4* Form4 = nullptr;

namespace {

constexpr int kOuterWidth = 418;
constexpr int kOuterHeight = 260;

QString& ProgramFolderOverride() {
  static QString folder;
  return folder;
}

std::string Bytes(const QString& text) { return text.toStdString(); }

}  // namespace

TForm4::TForm4(QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Burn CUE/BIN"));
  setWindowIcon(app::WindowIcon());
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint);
  setFont(app::ClassicFont());
  resize(kOuterWidth, kOuterHeight);

  Label1 = new QLabel(
      //: The CD recorder to use
      tr("Device:"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  app::FitLabel(Label1, 13, 13, 37, 13);

  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setEditable(false);
  ComboBox1->setGeometry(56, 10, 313, 21);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setGeometry(8, 35, 385, 97);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  Memo1->setTabChangesFocus(true);
  // A tool's line of a megabyte without a blank must not freeze the window.
  app::UseLogLayout(Memo1);

  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setGeometry(8, 136, 385, 17);
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);

  CheckBox1 = new QCheckBox(
      //: cdrecord's -overburn: write beyond the disc's official capacity
      tr("Overburn"), this);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox1->setGeometry(16, 160, 73, 17);

  Button1 = new QPushButton(
      //: Button: chooses a cue sheet and burns it to the disc
      tr("Open and Burn"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(32, 191, 89, 25);
  Button2 = new QPushButton(
      //: Button: blanks a rewritable disc (CD-RW)
      tr("Erase the CD"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button2->setGeometry(176, 191, 75, 25);
  Button3 = new QPushButton(tr("Close"), this);
  Button3->setObjectName(QStringLiteral("Button3"));
  Button3->setGeometry(304, 191, 75, 25);
  for (QPushButton* button : {Button1, Button2, Button3}) button->setAutoDefault(false);
  extraWidth_ = app::MakeRoomForTexts(this);
  if (extraWidth_ > 0) resize(kOuterWidth + extraWidth_, kOuterHeight);

  // For screen readers: the label names the recorder list (on Linux a list's
  // name is its selected entry, and the label comes as its label), the log
  // and the bar get names of their own.
  app::NameBy(Label1, ComboBox1);
  //: Accessible name of the log of the recorder's output
  Memo1->setAccessibleName(tr("Log"));
  app::ShowFocusRing(Memo1);
  ProgressBar1->setAccessibleName(tr("Burn progress"));

  // The log, then the recorder list, the buttons and Overburn.
  QWidget::setTabOrder(Memo1, ComboBox1);
  QWidget::setTabOrder(ComboBox1, Button1);
  QWidget::setTabOrder(Button1, Button2);
  QWidget::setTabOrder(Button2, Button3);
  QWidget::setTabOrder(Button3, CheckBox1);
  Memo1->setFocus();

  OpenDialog1 = new app::TOpenDialog(this);
  OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
  OpenDialog1->Filter = QStringLiteral("CUE/BIN|*.cue");

  DosCommand1 = new TDosCommand(this);
  DosCommand1->setObjectName(QStringLiteral("DosCommand1"));
  DosCommand2 = new TDosCommand(this);
  DosCommand2->setObjectName(QStringLiteral("DosCommand2"));
  for (TDosCommand* runner : {DosCommand1, DosCommand2}) {
    runner->InputToOutput = false;
    runner->MaxTimeAfterBeginning = 0;
    runner->MaxTimeAfterLastOutput = 0;
    runner->ShowWindow = swHIDE;
    runner->CreationFlag = fCREATE_NEW_CONSOLE;
    runner->ReturnCode = rcCRLF;
  }
  DosCommand1->OnNewLine = [this](QObject* s, const QString& line, TOutputType type) {
    DosCommand1NewLine(s, line, type);
  };
  DosCommand1->OnTerminated = [this](QObject* s, quint32 code, TJobEnd how) { DosCommand1Terminated(s, code, how); };
  DosCommand2->OnNewLine = [this](QObject* s, const QString& line, TOutputType type) {
    DosCommand2NewLine(s, line, type);
  };
  DosCommand2->OnTerminated = [this](QObject* s, quint32 code, TJobEnd how) { DosCommand2Terminated(s, code, how); };

  app::BindClick(Button1, this, [this] { Button1Click(); });
  app::BindClick(Button2, this, [this] { Button2Click(); });
  app::BindClick(Button3, this, [this] { Button3Click(); });
  connect(Memo1, &QPlainTextEdit::textChanged, this, [this] { app::Guarded([this] { Memo1Change(); }); });
}

TForm4::~TForm4() {
  // The runners go first, while every control still stands: a running tool is
  // ended and nothing of it is delivered any more.
  delete DosCommand2;
  DosCommand2 = nullptr;
  delete DosCommand1;
  DosCommand1 = nullptr;
  if (Form4 == this) Form4 = nullptr;
  app::EndGuard(this);
}

QString TForm4::ProgramFolder() {
  const QString& folder = ProgramFolderOverride();
  if (!folder.isEmpty()) return folder;
  return QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QLatin1Char('/'));
}

void TForm4::SetProgramFolder(const QString& folder) { ProgramFolderOverride() = folder; }

void TForm4::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (shown_) return;
  shown_ = true;
  PlaceWindow();
  FormShow();
}

void TForm4::PlaceWindow() {
  // The outer size counts the frame that the window system adds.
  QMargins frame;
  if (const QWindow* window = windowHandle()) frame = window->frameMargins();
  const int outerWidth = kOuterWidth + extraWidth_;
  resize(outerWidth - frame.left() - frame.right(), kOuterHeight - frame.top() - frame.bottom());

  // Centred over the main window; over the screen when there is none.
  QRect area;
  if (QWidget* owner = parentWidget()) area = owner->window()->frameGeometry();
  else if (const QScreen* s = screen()) area = s->availableGeometry();
  if (area.isValid()) move(area.center() - QPoint(outerWidth / 2, kOuterHeight / 2) + QPoint(1, 1));
}

void TForm4::keyPressEvent(QKeyEvent* event) {
  // Escape does not close the window: a burn would be ended by a stray key.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

QString TForm4::BurnQuestion() const {
  return tr("A burn is running. Stop it and close the window? A write-once disc will be unusable.");
}

bool TForm4::AskToStop(const QString& question) {
  if (asking_) return false;
  asking_ = true;
  const bool yes = app::AskYesNo(question);
  asking_ = false;
  if (yes) stopAgreed_ = true;
  return yes;
}

void TForm4::closeEvent(QCloseEvent* event) {
  if (!stopAgreed_ && burning_ && DosCommand2 && DosCommand2->IsRunning() && !AskToStop(BurnQuestion())) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void TForm4::GuardTheJob() {
  // SIGINT and SIGHUP (Ctrl+C, a closed terminal) ask as the close button
  // asks during a burn, also during an erase; SIGTERM (a logout, a shutdown)
  // stops the job, which the log says.
  stopAgreed_ = false;
  app::GuardedJob job;
  job.askToStop = [this] {
    if (burning_) return AskToStop(BurnQuestion());
    //: Asked when Ctrl+C or a closed terminal would end the program during an erase
    return AskToStop(tr("An erase is running. Stop it and close the window?"));
  };
  job.endedBySystem = [this] {
    if (burning_) {
      //: Log line: a logout or shutdown (the signal SIGTERM) ended the program during a burn
      AppendLog(tr("Ended by the system (SIGTERM): the burn was stopped."));
    } else {
      //: Log line: a logout or shutdown (the signal SIGTERM) ended the program during an erase
      AppendLog(tr("Ended by the system (SIGTERM): the erase was stopped."));
    }
    stopAgreed_ = true;
    if (DosCommand2) DosCommand2->Stop();
  };
  app::GuardJob(this, std::move(job));
}

void TForm4::done(int result) {
  // Closing ends the tools of both jobs.
  app::EndGuard(this);
  if (DosCommand1) DosCommand1->Stop();
  if (DosCommand2) DosCommand2->Stop();
  QDialog::done(result);
}

// --- The scan ------------------------------------------------------------------

void TForm4::FormShow() {
  ComboBox1->clear();
  ComboBox1->setCurrentIndex(-1);
  DosCommand1->CommandLine = QString::fromStdString(burnjob::ScanCommandLine(Bytes(ProgramFolder())));
  DosCommand1->Execute();
}

void TForm4::DosCommand1NewLine(QObject*, const QString& NewLine, TOutputType) {
  const std::string line = Bytes(NewLine);
  if (!burnjob::IsRecorderLine(line)) return;
  const int selected = ComboBox1->currentIndex();
  ComboBox1->addItem(QString::fromStdString(burnjob::RecorderEntry(line)));
  // An entry that arrives selects nothing by itself.
  ComboBox1->setCurrentIndex(selected);
}

void TForm4::DosCommand1Terminated(QObject*, quint32, TJobEnd) {
  if (ComboBox1->count() > 0) ComboBox1->setCurrentIndex(0);
}

QString TForm4::DeviceAddress() const {
  if (ComboBox1->currentIndex() < 0) return QString();
  const std::string entry = Bytes(ComboBox1->currentText());
  return QString::fromStdString(std::string(burnjob::DeviceAddress(entry)));
}

// --- Burn and erase --------------------------------------------------------------

void TForm4::SetButtonsEnabled(bool enabled) {
  Button1->setEnabled(enabled);
  Button2->setEnabled(enabled);
  Button3->setEnabled(enabled);
}

void TForm4::Button1Click() {
  fixating_ = false;
  SetButtonsEnabled(false);
  const QString device = DeviceAddress();
  if (device.isEmpty()) {
    SetButtonsEnabled(!burning_);
    return;
  }
  // An erase that ends while the dialog is open leaves the buttons held.
  choosingCue_ = true;
  const bool chosen = OpenDialog1->Execute(this);
  choosingCue_ = false;
  if (!chosen) {
    SetButtonsEnabled(!burning_);
    return;
  }
  const bool overburn = CheckBox1->isChecked();
  const QString cue = OpenDialog1->FileName;
  DosCommand2->CommandLine =
      QString::fromStdString(burnjob::BurnCommandLine(Bytes(ProgramFolder()), Bytes(device), overburn, Bytes(cue)));
  // cdrecord opens the files that a cue sheet names relative to its current
  // folder, and the image job writes them without a folder: the burn runs in
  // the cue sheet's folder. A folder that is not there is left to the tool to
  // report, which names the file it cannot read.
  const QFileInfo cueInfo(cue);
  const QString folder = cueInfo.absolutePath();
  DosCommand2->CurrentDirectory = QFileInfo(folder).isDir() ? QDir::toNativeSeparators(folder) : QString();
  burning_ = true;
  burntCue_ = cue;
  GuardTheJob();
  DosCommand2->Execute();
}

void TForm4::Button2Click() {
  const QString device = DeviceAddress();
  if (device.isEmpty()) return;
  DosCommand2->CommandLine = QString::fromStdString(burnjob::EraseCommandLine(Bytes(ProgramFolder()), Bytes(device)));
  DosCommand2->CurrentDirectory.clear();
  burning_ = false;
  GuardTheJob();
  DosCommand2->Execute();
}

void TForm4::Button3Click() { close(); }

void TForm4::DosCommand2NewLine(QObject*, const QString& NewLine, TOutputType) { AppendLog(NewLine); }

void TForm4::DosCommand2Terminated(QObject*, quint32 ExitCode, TJobEnd How) {
  // The end of a job that a newer one replaced (its end comes late) leaves
  // the bar and the buttons to the job that runs now.
  const bool replaced = DosCommand2 && DosCommand2->IsRunning();
  const bool burnEnded = !replaced && burning_;
  if (!replaced) {
    burning_ = false;
    app::EndGuard(this);
  }
  if (!burning_) SetBar(barMaximum_, 0);
  SetButtonsEnabled(!burning_ && !choosingCue_);
  // A tool that ended by itself with a code other than 0 failed, whatever
  // the code; a stopped job and a start that failed (the runner's message
  // box says so) did not.
  if (HasFailureCode(How, ExitCode)) AppendLog(tr("Failed with exit code %1").arg(ExitCode));
  // A burn that went well, of a disc of a set: where the set goes on.
  if (burnEnded && How == jeEndedByItself && ExitCode == 0) TellNextDisc();
  //: Last line of the log when the recorder has ended
  AppendLog(tr("Finish"));
}

// --- The log and the progress bar ---------------------------------------------------

void TForm4::TellNextDisc() {
  const std::optional<burnjob::NextDisc> next = burnjob::NextCueSheet(Bytes(burntCue_));
  if (!next) return;
  const QString cue = QString::fromStdString(next->cuePath);
  if (!QFileInfo(cue).isFile()) return;
  AppendLog(
      //: Log line after a good burn of a disc of a set: %1 the next disc's number, %2 the number of discs in the set,
      //: %3 the next disc's cue sheet
      tr("Next: disc %1 of %2, %3. Put in a blank disc and burn it.")
          .arg(QString::number(next->number), QString::number(next->count), cue),
      false);
}

void TForm4::AppendLog(const QString& line, bool readProgress) {
  // The change event that the addition raises reads this line, not the log.
  const QString* const outer = adding_;
  const bool outerRead = readAdded_;
  adding_ = &line;
  readAdded_ = readProgress;
  Memo1->appendPlainText(line);
  adding_ = outer;
  readAdded_ = outerRead;
}

void TForm4::Memo1Change() {
  if (adding_) {
    if (readAdded_) ReadProgress(*adding_);
    return;
  }
  // An edit by hand: the last line of the log, not counting the empty line
  // after a final line end.
  QTextBlock block = Memo1->document()->lastBlock();
  if (block.length() <= 1 && block.previous().isValid()) block = block.previous();
  ReadProgress(block.text());
}

void TForm4::ReadProgress(const QString& line) {
  // Only ASCII matters to the parser; other characters become one byte that
  // matches nothing it looks for.
  lineBytes_.clear();
  lineBytes_.reserve(static_cast<size_t>(line.size()));
  for (const QChar c : line) {
    const char16_t u = c.unicode();
    lineBytes_.push_back(u < 0x80 ? static_cast<char>(u) : static_cast<char>(0x80));
  }
  if (const auto progress = burnjob::ReadProgressLine(lineBytes_, fixating_))
    SetBar(progress->maximum, progress->position);
}

void TForm4::SetBar(int maximum, int position) {
  barMaximum_ = maximum;
  // A bar over an empty range would turn into a busy indicator: a total of 0
  // shows over the range 0..1 instead, empty at 0 and full above. A position
  // above the maximum shows as a full bar.
  const int shownMaximum = std::max(maximum, 1);
  ProgressBar1->setRange(0, shownMaximum);
  ProgressBar1->setValue(std::min(position, shownMaximum));
}
