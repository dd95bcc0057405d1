#pragma once
// The burn window: lists the recorders that cdrecord finds, burns a cue sheet,
// blanks a rewritable disc, shows every line of the recorder in its log and
// follows a burn's progress lines with its progress bar.

#include <QDialog>
#include <QString>
#include <string>

#include "app/Dialogs.h"
#include "runner/TDosCommand.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class TForm4 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm4(QWidget* parent = nullptr);
  // Ends the tools of both runners; none of their events arrives afterwards.
  ~TForm4() override;

  QLabel* Label1;
  QComboBox* ComboBox1;   // the recorder list
  QPlainTextEdit* Memo1;  // the log
  QProgressBar* ProgressBar1;
  QCheckBox* CheckBox1;      // Overburn
  QPushButton* Button1;      // Open and Burn
  QPushButton* Button2;      // Erase the CD
  QPushButton* Button3;      // Close
  TDosCommand* DosCommand1;  // the scan job
  TDosCommand* DosCommand2;  // the burn and erase jobs
  app::TOpenDialog* OpenDialog1;

  void FormShow();
  void DosCommand1NewLine(QObject* Sender, const QString& NewLine, TOutputType OutputType);
  void DosCommand1Terminated(QObject* Sender, quint32 ExitCode, TJobEnd How);
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void DosCommand2NewLine(QObject* Sender, const QString& NewLine, TOutputType OutputType);
  void DosCommand2Terminated(QObject* Sender, quint32 ExitCode, TJobEnd How);
  void Memo1Change();

  // The selected recorder's address; empty while no entry is selected.
  QString DeviceAddress() const;
  // Set by a "Fixating" line of the log, cleared by Open and Burn.
  bool FixatingFlag() const { return fixating_; }

  // The folder of the program's executable with a trailing separator; the
  // recorder is looked for there. Tests put their stand-in elsewhere with
  // SetProgramFolder; an empty text restores the executable's folder.
  static QString ProgramFolder();
  static void SetProgramFolder(const QString& folder);

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // The title bar's close button and Alt+F4: while a burn runs, the user is
  // asked first, since stopping it ruins a write-once disc.
  void closeEvent(QCloseEvent* event) override;

 private:
  void SetButtonsEnabled(bool enabled);
  // readProgress false: a line of the window's own that names a file, which
  // the progress parser does not read (a path may hold "written").
  void AppendLog(const QString& line, bool readProgress = true);
  // After a good burn of disc k of a set: names the cue sheet of disc k + 1
  // when it is there.
  void TellNextDisc();
  void ReadProgress(const QString& line);
  void SetBar(int maximum, int position);
  void PlaceWindow();
  // The job that starts now on DosCommand2 is guarded against the termination
  // signals (app::GuardJob) until its end.
  void GuardTheJob();
  // Asks whether to stop the running job; false while such a question is
  // open already, which decides.
  bool AskToStop(const QString& question);
  QString BurnQuestion() const;

  bool fixating_ = false;
  // The buttons follow the job that runs now on DosCommand2: held while Open
  // and Burn asks for the cue sheet and while the burn it started runs, free
  // during an erase. The end of a job that a newer one replaced does not
  // change them.
  bool choosingCue_ = false;
  bool burning_ = false;  // the job running on DosCommand2 is a burn
  QString burntCue_;      // the cue sheet of the latest burn
  bool shown_ = false;
  bool asking_ = false;      // a question about stopping the job is open
  bool stopAgreed_ = false;  // the running job may be stopped: closing asks no more
  // The line being added to the log while its change event runs.
  const QString* adding_ = nullptr;
  bool readAdded_ = true;  // the parser reads the line being added
  std::string lineBytes_;  // reused for every line the parser reads
  int barMaximum_ = 100;
  int extraWidth_ = 0;  // room that translated texts need beyond the classic size
};

extern TForm4* Form4;
