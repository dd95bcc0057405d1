#pragma once
// The question that Make bin asks before it converts files, or before it
// makes the images of a list that does not fit one disc.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "convert/discplan.h"
#include "convert/formats.h"
#include "convert/menu.h"
#include "convert/steps.h"
#include "convert/target.h"

// The question before files are converted: which files, into what and where
// to, what becomes of files converted before, and the disc time of the whole
// list; the TV system can be switched unless files on the disc decide it,
// and the disc size chosen. Convert is the default button; "Use as they
// are" is offered for files that vcdimager takes as they are.
// Where the list takes more than one disc of the chosen size, the question
// offers what to do (split onto discs, the default; fit on one disc, for
// SVCD and HQVCD; one image anyway) and shows the plan of the answer chosen
// as a table: each disc, its files or parts with their times and what
// becomes of each. A ready list that does not fit one disc is asked too,
// with nothing to convert: then its title and button say that the images
// are made. For VCD 2.0, SVCD and HQVCD the question also offers a menu and
// chapters (both off unless chosen); VCD 1.1 has neither.
class TConvertQuestion : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kAsTheyAre = 2;  // the result of "Use as they are"
  TConvertQuestion(const convertsteps::Question& question, const QString& folder, imagejob::DiscFormat format,
                   QWidget* parent);

  convertjob::TvSystem System() const;
  discplan::DiscSize Size() const;
  discplan::Answer PlanAnswer() const;
  // The menu and chapters chosen; none for a format that takes neither.
  discmenu::Extras Extras() const;

  QLabel* FilesLabel;
  QLabel* TargetLabel;
  QLabel* FolderLabel;
  QLabel* SystemLabel;  // why the switch is fixed; hidden otherwise
  QLabel* DiscLabel;
  QRadioButton* PalButton;
  QRadioButton* NtscButton;
  QLabel* SizeLabel;
  QComboBox* SizeBox;  // 74, 80, 90, 99 minutes, in this order
  // The menu and chapters: null unless the format takes them.
  QCheckBox* MenuBox = nullptr;
  QLabel* MenuNote = nullptr;
  QLabel* ChaptersLabel = nullptr;
  QComboBox* ChaptersBox = nullptr;  // discmenu::kChapterChoices, in this order
  // What to do with a list that takes more than one disc: made the first
  // time it does, hidden while it fits one.
  QGroupBox* AnswerBox = nullptr;
  QRadioButton* SplitButton = nullptr;
  QRadioButton* FitButton = nullptr;  // null unless the format can be fitted
  QRadioButton* OneImageButton = nullptr;
  QLabel* SplitNote = nullptr;
  QLabel* FitNote = nullptr;  // null with FitButton
  QLabel* OneImageNote = nullptr;
  QTreeWidget* PlanTable = nullptr;  // the plan of the answer chosen; made and hidden with AnswerBox
  QPushButton* ConvertButton;
  QPushButton* AsTheyAreButton;  // null unless offered
  QPushButton* CancelButton;

 private:
  void ShowTarget();
  void ShowPlan();
  void MakePlanWidgets();
  void FillTable(const discplan::Plan& plan);
  discplan::Request RequestFor(discplan::Answer answer) const;
  convertsteps::Question question_;
  imagejob::DiscFormat format_;
  QVBoxLayout* planLayout_ = nullptr;
  bool planShown_ = false;
};
