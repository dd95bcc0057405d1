#include "Unit1.h"

#include <QDir>
#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>
#include <QPointer>
#include <QResizeEvent>
#include <QMoveEvent>
#include <QShowEvent>
#include <QWindow>
#include <string>

#include "ImageJob.h"
#include "app/Access.h"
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

}  // namespace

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
  setWindowTitle(QStringLiteral("Torvane 1.02"));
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

  app::BindClick(Button1, this, [this] { Button1Click(); });
  app::BindClick(Button2, this, [this] { Button2Click(); });
  app::BindClick(Button3, this, [this] { Button3Click(); });
  app::BindClick(Button4, this, [this] { Button4Click(); });
  app::BindClick(Button5, this, [this] { Button5Click(); });
}

// The runner goes first, so that a running vcdimager is killed and nothing
// of it reaches the controls being destroyed.
TForm1::~TForm1() {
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
  const std::string commandLine = imagejob::ImageCommandLine(choices);

  Button3->setEnabled(false);
  DosCommand1->CommandLine = QString::fromStdString(commandLine);
  DosCommand1->Execute();
}

void TForm1::DosCommand1NewLine(QObject* /*Sender*/, const QString& NewLine, TOutputType /*OutputType*/) {
  // Every delivery is a line of its own, also the beginning of an unfinished
  // line; the log is never rewritten.
  Memo1->appendPlainText(NewLine);
}

void TForm1::DosCommand1Terminated(QObject* /*Sender*/, quint32 ExitCode, TJobEnd How) {
  Button3->setEnabled(true);
  // Only a tool that ended by itself has a code of its own, whatever its
  // value; a failed start (the runner shows its message next) and a stopped
  // job get no failure line.
  if (How == jeEndedByItself && ExitCode != 0) {
    Memo1->appendPlainText(tr("Failed with exit code %1").arg(ExitCode));
  }
  //: Last line of the log when the tool has ended
  Memo1->appendPlainText(tr("Finish"));
}
