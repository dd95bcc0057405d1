#pragma once
// The main window: the input list, the output file, the disc format, the
// volume label and the options of an image job, and the buttons that pick the
// files, make the image, open the burn window and end the program.

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

#include "convert/steps.h"
#include "convert/target.h"
#include "app/BatchedLog.h"
#include "app/Dialogs.h"
#include "runner/TDosCommand.h"

// A group box of radio buttons laid out in columns, one of them selected.
class TRadioGroup : public QGroupBox {
  Q_OBJECT
 public:
  TRadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent);

  int ItemIndex() const;
  void SetItemIndex(int index);
  QRadioButton* Item(int index) const { return buttons_.at(static_cast<size_t>(index)); }
  int Count() const { return static_cast<int>(buttons_.size()); }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void ArrangeButtons();
  void UpdateTabStop();
  std::vector<QRadioButton*> buttons_;
  int columns_;
};

// The question before files are converted: which files, into what and where
// to, what becomes of files converted before, and the disc time of the whole
// list; the TV system can be switched unless files on the disc decide it.
// Convert is the default button; "Use as they are" is offered for files
// that vcdimager takes as they are.
class TConvertQuestion : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kAsTheyAre = 2;  // the result of "Use as they are"
  TConvertQuestion(const convertsteps::Question& question, const QString& folder, imagejob::DiscFormat format,
                   QWidget* parent);

  convertjob::TvSystem System() const;

  QLabel* FilesLabel;
  QLabel* TargetLabel;
  QLabel* FolderLabel;
  QLabel* SystemLabel;  // why the switch is fixed; hidden otherwise
  QLabel* DiscLabel;
  QRadioButton* PalButton;
  QRadioButton* NtscButton;
  QPushButton* ConvertButton;
  QPushButton* AsTheyAreButton;  // null unless offered
  QPushButton* CancelButton;

 private:
  void ShowTarget();
  convertsteps::Question question_;
  imagejob::DiscFormat format_;
};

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

 protected:
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void ApplyOuterGeometry();
  bool framed_ = false;

  // Make bin's steps, carried out.
  struct Job;
  std::unique_ptr<Job> job_;
  void Run(const std::vector<convertsteps::Action>& actions);
  void StartTool(const QString& commandLine, bool converting);
  bool PutInPlace(const convertsteps::Action& action);
  QString NoteText(const convertsteps::Action& action) const;
  QString ProblemText(const convertsteps::Action& action) const;
  Q_INVOKABLE void AskAndConvert();
  Q_INVOKABLE void ShowPendingMessage();
  std::string pendingMessage_;
  void ShowProgress();
  void EndProgress();
  void EndJob(bool finishLine);
  void ReportLater(const std::string& message);
  int extraWidth_ = 0;  // room that translated texts need beyond the classic size
};

extern TForm1* Form1;
