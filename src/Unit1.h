#pragma once
// The main window: the input list, the output file, the disc format, the
// volume label and the options of an image job, and the buttons that pick the
// files, make the image, open the burn window and end the program.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

#include "app/BatchedLog.h"
#include "app/Dialogs.h"
#include "makebin/MakeBin.h"
#include "runner/TDosCommand.h"
#include "widgets/ConvertQuestion.h"
#include "widgets/RadioGroup.h"

class TForm1 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  TRadioGroup* RadioGroup1;
  QLabel* Label1;
  QLineEdit* Edit1;
  QPushButton* Button1;
  QLabel* Label2;
  QLabel* Label3;
  QLineEdit* Edit2;
  QPushButton* Button2;
  QCheckBox* CheckBox1;
  QLabel* Label4;
  QLineEdit* Edit3;
  QCheckBox* CheckBox2;
  QLabel* Label5;
  QPlainTextEdit* Memo1;
  QPushButton* Button3;
  QPushButton* Button5;
  QPushButton* Button4;

  app::TOpenDialog* OpenDialog1;
  app::TSaveDialog* SaveDialog1;
  TDosCommand* DosCommand1;
  app::BatchedLog* Log1;  // DosCommand1's lines on their way into Memo1
  // Looks at the inputs (ffprobe) and converts them (ffmpeg) before the
  // image job.
  TDosCommand* DosCommand2;
  // The conversion's progress, in the free space under the buttons; shown
  // only while a file is converted.
  QProgressBar* ProgressBar1;

  void Button1Click();  // Add
  void Button2Click();  // Out
  void Button3Click();  // Make bin
  void Button4Click();  // Close
  void Button5Click();  // Burn the bin
  void DosCommand1NewLine(QObject* Sender, const QString& NewLine, TOutputType OutputType);
  void DosCommand1Terminated(QObject* Sender, quint32 ExitCode, TJobEnd How);
  void DosCommand2NewLine(QObject* Sender, const QString& NewLine, TOutputType OutputType);
  void DosCommand2Terminated(QObject* Sender, quint32 ExitCode, TJobEnd How);

  // Make bin plans for discs of this many sectors instead of the disc size
  // chosen: tests use a small disc.
  void SetDiscCapacity(std::uint64_t sectors);

 protected:
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void ApplyOuterGeometry();
  bool framed_ = false;

  // Make bin's run: it carries out the steps with DosCommand1 and
  // DosCommand2; the window shows what it reports.
  makebin::TMakeBin* MakeBin1;
  void ShowProgress();
  void EndJob(bool finishLine);
  int extraWidth_ = 0;  // room that translated texts need beyond the classic size
};

extern TForm1* Form1;
