#pragma once
// The question that Make bin asks before it converts files.

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

#include "convert/formats.h"
#include "convert/steps.h"
#include "convert/target.h"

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
  discplan::DiscSize Size() const;
  discplan::Answer PlanAnswer() const;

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
