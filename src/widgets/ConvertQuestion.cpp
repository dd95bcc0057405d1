#include "widgets/ConvertQuestion.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <iterator>

#include "app/Access.h"
#include "app/Language.h"
#include "convert/disctime.h"

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

QString Latin1(std::string_view text) { return QLatin1String(text.data(), static_cast<qsizetype>(text.size())); }

QString SystemText(convertjob::TvSystem system) {
  return system == convertjob::TvSystem::Pal ? TConvertQuestion::tr("PAL") : TConvertQuestion::tr("NTSC");
}

constexpr std::array<discplan::DiscSize, 4> kSizes{discplan::DiscSize::Minutes74, discplan::DiscSize::Minutes80,
                                                   discplan::DiscSize::Minutes90, discplan::DiscSize::Minutes99};

// A number with the digit grouping of the language shown (English without
// a catalogue), whatever the system's regional format.
QString Number(std::uint64_t n) {
  const QString language = app::CurrentLanguage();
  const QLocale locale = language.isEmpty() ? QLocale(QLocale::English) : QLocale(language);
  return locale.toString(static_cast<qulonglong>(n));
}

QString SizeText(discplan::DiscSize size) {
  const QString sectors = Number(discplan::Capacity(size));
  switch (size) {
    case discplan::DiscSize::Minutes74:
      //: A disc size to choose; %1 its capacity in CD sectors
      return TConvertQuestion::tr("74 minutes (%1 sectors)").arg(sectors);
    case discplan::DiscSize::Minutes80:
      //: A disc size to choose; %1 its capacity in CD sectors
      return TConvertQuestion::tr("80 minutes (%1 sectors)").arg(sectors);
    case discplan::DiscSize::Minutes90:
      //: A disc size to choose; %1 its capacity in CD sectors. Few recorders and blanks take it.
      return TConvertQuestion::tr("90 minutes (%1 sectors), needs a recorder and blanks that take them").arg(sectors);
    case discplan::DiscSize::Minutes99:
      //: A disc size to choose; %1 its capacity in CD sectors. Few recorders and blanks take it.
      return TConvertQuestion::tr("99 minutes (%1 sectors), needs a recorder and blanks that take them").arg(sectors);
  }
  return {};
}

QString TimeOfMs(std::int64_t ms) { return Text(convertplan::Clock(static_cast<double>(ms) / 1000)); }

// A disc's time from its sectors, as the disc time is told.
QString TimeOfSectors(std::uint64_t sectors) {
  const convertjob::DiscTime time = convertjob::DiscTimeOfSectors(sectors);
  return Text(convertplan::Clock(static_cast<double>(time.minutes) * 60 + time.seconds));
}

}  // namespace

TConvertQuestion::TConvertQuestion(const convertsteps::Question& question, const QString& folder,
                                   imagejob::DiscFormat format, QWidget* parent)
    : QDialog(parent),
      FitButton(nullptr),
      FitNote(nullptr),
      AsTheyAreButton(nullptr),
      question_(question),
      format_(format) {
  setObjectName(QStringLiteral("ConvertQuestion"));
  const bool converts = !question.files.empty();
  //: Title of the question asked before video files are converted for the disc
  if (converts) setWindowTitle(tr("Convert videos"));
  //: Title of the question asked when files that are ready for the disc do not fit one disc
  else setWindowTitle(tr("Make the disc images"));
  setWindowModality(Qt::WindowModal);
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  FilesLabel = new QLabel(this);
  FilesLabel->setObjectName(QStringLiteral("FilesLabel"));
  TargetLabel = new QLabel(this);
  TargetLabel->setObjectName(QStringLiteral("TargetLabel"));
  FolderLabel =
      new QLabel(converts ? tr("The new files go into %1, named after their sources (name.vcd.mpg or name.svcd.mpg).")
                                .arg(folder)
                          //: %1 the folder of the .cue and .bin files
                          : tr("The images go into %1.").arg(folder),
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
  }
  // A long list of files scrolls rather than making the box taller than
  // the screen.
  auto* files = new QScrollArea(this);
  files->setObjectName(QStringLiteral("FilesArea"));
  files->setFrameShape(QFrame::NoFrame);
  files->setWidgetResizable(true);
  files->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  files->setFocusPolicy(Qt::NoFocus);
  files->setWidget(FilesLabel);
  FilesLabel->setAutoFillBackground(false);
  files->viewport()->setAutoFillBackground(false);
  layout->addWidget(files);
  for (QLabel* label : {TargetLabel, FolderLabel, DiscLabel}) layout->addWidget(label);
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
  systemsLayout->addStretch();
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

  // The disc size, 80 minutes unless the request says otherwise.
  auto* sizeRow = new QHBoxLayout;
  //: Label of the choice of the CD-R size (74, 80, 90 or 99 minutes)
  SizeLabel = new QLabel(tr("Disc size:"), this);
  SizeLabel->setObjectName(QStringLiteral("SizeLabel"));
  SizeBox = new QComboBox(this);
  SizeBox->setObjectName(QStringLiteral("SizeBox"));
  SizeBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  for (const discplan::DiscSize size : kSizes) SizeBox->addItem(SizeText(size));
  SizeBox->setCurrentIndex(
      static_cast<int>(std::find(kSizes.begin(), kSizes.end(), question.plan.size) - kSizes.begin()));
  app::NameBy(SizeLabel, SizeBox);
  sizeRow->addWidget(SizeLabel);
  sizeRow->addWidget(SizeBox);
  sizeRow->addStretch();
  layout->addLayout(sizeRow);

  // A menu and chapters, for the formats that take them; both off.
  if (discmenu::TakesExtras(format)) {
    //: Check box: the disc gets a menu to choose its tracks from
    MenuBox = new QCheckBox(tr("Menu"), this);
    MenuBox->setObjectName(QStringLiteral("MenuBox"));
    //: The note under the Menu check box: the menu is a still picture; the remote's number keys play a track
    MenuNote = new QLabel(tr("A still picture of the tracks; the number keys play one."), this);
    MenuNote->setObjectName(QStringLiteral("MenuNote"));
    MenuNote->setWordWrap(true);
    MenuNote->setContentsMargins(MenuBox->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                                     MenuBox->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing),
                                 0, 0, 0);
    MenuBox->setAccessibleDescription(MenuNote->text());
    layout->addWidget(MenuBox);
    layout->addWidget(MenuNote);
    auto* chaptersRow = new QHBoxLayout;
    //: Label of the choice of chapters: points in each track that the remote's Next and Previous keys skip to
    ChaptersLabel = new QLabel(tr("Chapters:"), this);
    ChaptersLabel->setObjectName(QStringLiteral("ChaptersLabel"));
    ChaptersBox = new QComboBox(this);
    ChaptersBox->setObjectName(QStringLiteral("ChaptersBox"));
    ChaptersBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const int minutes : discmenu::kChapterChoices) {
      //: A choice of chapters: none
      if (minutes == 0) ChaptersBox->addItem(tr("None"));
      //: A choice of chapters: a chapter every %1 minutes (5 or 10) of each track
      else ChaptersBox->addItem(tr("Every %1 minutes").arg(minutes));
    }
    ChaptersBox->setCurrentIndex(0);
    app::NameBy(ChaptersLabel, ChaptersBox);
    chaptersRow->addWidget(ChaptersLabel);
    chaptersRow->addWidget(ChaptersBox);
    chaptersRow->addStretch();
    layout->addLayout(chaptersRow);
  }

  // What to do with a list that does not fit one disc of that size, and
  // its plan: made when the list first takes more than one disc.
  planLayout_ = new QVBoxLayout;
  layout->addLayout(planLayout_, 1);

  connect(PalButton, &QRadioButton::toggled, this, [this] {
    ShowTarget();
    ShowPlan();
  });
  connect(SizeBox, &QComboBox::currentIndexChanged, this, [this] { ShowPlan(); });

  auto* buttons = new QDialogButtonBox(this);
  //: Button: converts the listed videos, then makes the image
  if (converts) ConvertButton = buttons->addButton(tr("Convert"), QDialogButtonBox::AcceptRole);
  //: Button: makes the disc images of files that are ready for the disc
  else ConvertButton = buttons->addButton(tr("Make images"), QDialogButtonBox::AcceptRole);
  ConvertButton->setObjectName(QStringLiteral("ConvertButton"));
  if (question.offerAsTheyAre) {
    //: Button: makes the image with the files that vcdimager takes as they are, unconverted
    AsTheyAreButton = buttons->addButton(tr("Use as they are"), QDialogButtonBox::ActionRole);
    AsTheyAreButton->setObjectName(QStringLiteral("AsTheyAreButton"));
    connect(AsTheyAreButton, &QPushButton::clicked, this, [this] { done(kAsTheyAre); });
  }
  CancelButton = buttons->addButton(QDialogButtonBox::Cancel);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  const bool canGo = question.canConvert || !converts;
  ConvertButton->setDefault(canGo);
  if (!canGo) {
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
  // A width for sentences rather than a narrow box that wraps every few
  // words; the list of files scrolls where it would make the box taller
  // than most of the screen.
  const QRect screen = this->screen() != nullptr ? this->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
  const int width = std::min(std::max(minimumSizeHint().width(), fontMetrics().averageCharWidth() * 96),
                             std::max(minimumSizeHint().width(), screen.width() * 9 / 10));
  const int inner = width - layout->contentsMargins().left() - layout->contentsMargins().right();
  files->setMinimumHeight(std::min(FilesLabel->heightForWidth(inner), screen.height() / 4));
  resize(width, height());
  ShowPlan();
  (canGo || AsTheyAreButton == nullptr ? ConvertButton : AsTheyAreButton)->setFocus();
}

convertjob::TvSystem TConvertQuestion::System() const {
  return PalButton->isChecked() ? convertjob::TvSystem::Pal : question_.ntsc;
}

discplan::DiscSize TConvertQuestion::Size() const {
  const int at = SizeBox->currentIndex();
  return at >= 0 && at < static_cast<int>(kSizes.size()) ? kSizes[static_cast<std::size_t>(at)] : question_.plan.size;
}

discplan::Answer TConvertQuestion::PlanAnswer() const {
  if (OneImageButton == nullptr) return question_.plan.answer;
  if (FitButton != nullptr && FitButton->isChecked()) return discplan::Answer::Fit;
  if (OneImageButton->isChecked()) return discplan::Answer::OneImage;
  return discplan::Answer::Split;
}

discmenu::Extras TConvertQuestion::Extras() const {
  discmenu::Extras extras;
  if (MenuBox == nullptr) return extras;
  extras.menu = MenuBox->isChecked();
  const int at = ChaptersBox->currentIndex();
  if (at >= 0 && at < static_cast<int>(std::size(discmenu::kChapterChoices)))
    extras.chapterMinutes = discmenu::kChapterChoices[static_cast<std::size_t>(at)];
  return extras;
}

discplan::Request TConvertQuestion::RequestFor(discplan::Answer answer) const {
  discplan::Request request = question_.plan;  // its capacity kept: tests set a small one
  request.size = Size();
  request.system = convertjob::TargetFor(format_, System()).system;
  request.answer = answer;
  return request;
}

// The answers and the table, the first time the list takes more than one
// disc of the size chosen.
void TConvertQuestion::MakePlanWidgets() {
  if (AnswerBox != nullptr) return;
  //: Group of the choices for a list that takes more than one disc
  AnswerBox = new QGroupBox(tr("The list does not fit one disc"), this);
  AnswerBox->setObjectName(QStringLiteral("AnswerBox"));
  auto* answers = new QVBoxLayout(AnswerBox);
  const auto addAnswer = [&](const QString& text, const char* name, const char* noteName, QLabel** note) {
    auto* button = new QRadioButton(text, AnswerBox);
    button->setObjectName(QLatin1String(name));
    *note = new QLabel(AnswerBox);
    (*note)->setObjectName(QLatin1String(noteName));
    (*note)->setWordWrap(true);
    (*note)->setContentsMargins(button->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                                    button->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing),
                                0, 0, 0);
    answers->addWidget(button);
    answers->addWidget(*note);
    return button;
  };
  //: A choice for a list that does not fit one disc: several discs, files cut where needed
  SplitButton = addAnswer(tr("Split onto discs"), "SplitButton", "SplitNote", &SplitNote);
  if (imagejob::Traits(format_).svcdLike) {
    //: A choice for a list that does not fit one disc: a lower video bit rate so that it fits
    FitButton = addAnswer(tr("Fit on one disc"), "FitButton", "FitNote", &FitNote);
  }
  //: A choice for a list that does not fit one disc: one image all the same, for overburning
  OneImageButton = addAnswer(tr("One image anyway"), "OneImageButton", "OneImageNote", &OneImageNote);
  (question_.plan.answer == discplan::Answer::Fit && FitButton != nullptr ? FitButton
   : question_.plan.answer == discplan::Answer::OneImage                  ? OneImageButton
                                                                          : SplitButton)
      ->setChecked(true);
  planLayout_->addWidget(AnswerBox);

  PlanTable = new QTreeWidget(this);
  PlanTable->setObjectName(QStringLiteral("PlanTable"));
  //: Accessible name of the table of the discs, their files and what becomes of each
  PlanTable->setAccessibleName(tr("Plan of the discs"));
  //: Column headers of the table of the discs: the disc or file, its time, what happens to it
  PlanTable->setHeaderLabels({tr("Disc and files"), tr("Time"), tr("What happens")});
  PlanTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  PlanTable->setSelectionMode(QAbstractItemView::SingleSelection);
  PlanTable->setUniformRowHeights(true);
  PlanTable->setAllColumnsShowFocus(true);
  PlanTable->header()->setStretchLastSection(true);
  PlanTable->setMinimumHeight(PlanTable->fontMetrics().height() * 10);
  planLayout_->addWidget(PlanTable, 1);
  // In the order shown: after the disc size and the chapters, before the
  // buttons.
  QWidget* previous = ChaptersBox != nullptr ? static_cast<QWidget*>(ChaptersBox) : SizeBox;
  for (QWidget* next : std::initializer_list<QWidget*>{SplitButton, FitButton, OneImageButton, PlanTable}) {
    if (next == nullptr) continue;
    setTabOrder(previous, next);
    previous = next;
  }

  for (QRadioButton* button : {SplitButton, FitButton, OneImageButton}) {
    if (button == nullptr) continue;
    connect(button, &QRadioButton::toggled, this, [this](bool on) {
      if (on) ShowPlan();
    });
  }
}

// Plans the list for the size and system chosen: where it takes more than
// one disc, the answers and the plan of the one chosen; otherwise neither.
void TConvertQuestion::ShowPlan() {
  const discplan::Plan split = discplan::PlanDiscs(RequestFor(discplan::Answer::Split));
  const bool many = split.kind != discplan::Plan::Kind::Discs || split.discs.size() > 1;
  if (many) {
    MakePlanWidgets();
    const bool splits = split.kind == discplan::Plan::Kind::Discs;
    SplitButton->setEnabled(splits);
    if (splits) {
      //: %1 how many discs (2 or more)
      SplitNote->setText(tr("%1 discs of this size, the files in the list's order; a file that does not fit is cut "
                            "near a change of scene.")
                             .arg(split.discs.size()));
    } else {
      const QString name = split.file < question_.list.size()
                               ? QFileInfo(Text(question_.list[split.file].path)).fileName()
                               : QString::number(split.file + 1);
      //: %1 a file whose playing time ffprobe could not tell
      SplitNote->setText(
          tr("Not possible: the length of %1 is not known, so it cannot be cut to fit a disc.").arg(name));
    }
    if (FitButton != nullptr) {
      const discplan::Plan fit = discplan::PlanDiscs(RequestFor(discplan::Answer::Fit));
      const bool fits = fit.kind == discplan::Plan::Kind::Discs;
      FitButton->setEnabled(fits);
      if (fits) {
        //: %1 the video bit rate that makes the list fit one disc, %2 the lowest bit rate offered
        FitNote->setText(tr("The converted videos' picture at %1 kbit/s instead of the usual rate, so that the list "
                            "fits (the lowest taken is %2 kbit/s).")
                             .arg(Number(static_cast<std::uint64_t>(fit.videoBitRate / 1000)),
                                  Number(static_cast<std::uint64_t>(fit.floorBitRate / 1000))));
      } else if (question_.files.empty()) {
        FitNote->setText(tr("Not possible: files used as they are keep their size, and they take more than one disc."));
      } else {
        //: %1 the lowest video bit rate offered
        FitNote->setText(tr("Not possible: even at %1 kbit/s, the lowest bit rate taken, the list does not fit one "
                            "disc.")
                             .arg(Number(static_cast<std::uint64_t>(fit.floorBitRate / 1000))));
      }
    }
    const discplan::Plan one = discplan::PlanDiscs(RequestFor(discplan::Answer::OneImage));
    const std::uint64_t sectors = one.discs.empty() ? 0 : one.discs.front().sectors;
    //: %1 the sectors of the whole list, %2 the disc's capacity in sectors
    OneImageNote->setText(tr("One image of %1 sectors: it does not fit the disc (%2 sectors) and can only be written "
                             "by overburning.")
                              .arg(Number(sectors), Number(one.capacity)));
    // An answer that cannot be carried out gives way to the first that can.
    const bool checkedUsable = (SplitButton->isChecked() && splits) ||
                               (FitButton != nullptr && FitButton->isChecked() && FitButton->isEnabled()) ||
                               OneImageButton->isChecked();
    if (!checkedUsable) {
      QRadioButton* next = splits                                           ? SplitButton
                           : FitButton != nullptr && FitButton->isEnabled() ? FitButton
                                                                            : OneImageButton;
      const QSignalBlocker block(next);
      next->setChecked(true);
    }
    for (QRadioButton* button : {SplitButton, FitButton, OneImageButton}) {
      if (button == nullptr) continue;
      const QLabel* note = button == SplitButton ? SplitNote : button == FitButton ? FitNote : OneImageNote;
      button->setAccessibleDescription(note->text());
    }
    FillTable(discplan::PlanDiscs(RequestFor(PlanAnswer())));
  }
  if (AnswerBox != nullptr) {
    AnswerBox->setVisible(many);
    PlanTable->setVisible(many);
  }
  // The box takes the room the plan needs, and gives it back.
  const bool was = planShown_;
  planShown_ = many;
  if (many != was || !isVisible()) {
    layout()->activate();
    const QRect screen = this->screen() != nullptr ? this->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    int h = std::max(minimumSizeHint().height(), heightForWidth(width()));
    if (many) h = std::max(h, std::min(h + PlanTable->fontMetrics().height() * 12, screen.height() * 9 / 10));
    resize(width(), h);
  }
}

// The plan as a table: each disc with its time and the image made, then
// its files or parts with their times and what becomes of each.
void TConvertQuestion::FillTable(const discplan::Plan& plan) {
  PlanTable->clear();
  const bool pal = PalButton->isChecked();
  const std::size_t count = plan.discs.size();
  for (std::size_t k = 0; k < count; ++k) {
    const discplan::Disc& d = plan.discs[k];
    auto* disc = new QTreeWidgetItem(PlanTable);
    //: A disc of a set in the table of the plan: %1 its number, %2 how many discs
    disc->setText(0, tr("Disc %1 of %2").arg(k + 1).arg(count));
    disc->setText(1, TimeOfSectors(d.sectors));
    QString what = Text(d.base) + QStringLiteral(".cue");
    if (plan.videoBitRate > 0 && PlanAnswer() == discplan::Answer::Fit)
      //: %1 the image's cue sheet, %2 the converted videos' bit rate
      what = tr("%1, the videos at %2 kbit/s").arg(what, Number(static_cast<std::uint64_t>(plan.videoBitRate / 1000)));
    if (d.sectors > plan.capacity)
      //: %1 the image's cue sheet; the image is larger than the disc
      what = tr("%1, larger than the disc").arg(what);
    disc->setText(2, what);
    for (const discplan::Part& part : d.parts) {
      auto* row = new QTreeWidgetItem(disc);
      const convertsteps::ListedFile* listed = part.file < question_.list.size() ? &question_.list[part.file] : nullptr;
      row->setText(0, listed != nullptr ? QFileInfo(Text(listed->path)).fileName() : QString::number(part.file + 1));
      row->setToolTip(0, listed != nullptr ? Text(listed->path) : QString());
      row->setText(1, QStringLiteral("%1\u2013%2").arg(TimeOfMs(part.startMs), TimeOfMs(part.endMs)));
      enum class Becomes { AsItIs, Converted, UsedAgain } becomes = Becomes::AsItIs;
      if (listed != nullptr && listed->asked && *listed->asked < question_.files.size()) {
        const convertsteps::AskedFile& f = question_.files[*listed->asked];
        becomes =
            (pal ? f.foundPal : f.foundNtsc) == convertsteps::Found::Reuse ? Becomes::UsedAgain : Becomes::Converted;
      } else if (part.file < question_.plan.files.size() && question_.plan.files[part.file].convert) {
        becomes = Becomes::Converted;
      }
      QString text;
      switch (becomes) {
        case Becomes::AsItIs:
          //: What becomes of a file on the disc
          text = part.whole ? tr("used as it is") : tr("used as it is, cut");
          break;
        case Becomes::Converted:
          //: What becomes of a file on the disc
          text = part.whole ? tr("converted") : tr("converted, cut");
          break;
        case Becomes::UsedAgain:
          //: What becomes of a file on the disc: the file converted from it before is used
          text = part.whole ? tr("used again") : tr("used again, cut");
          break;
      }
      row->setText(2, text);
    }
  }
  PlanTable->expandAll();
  for (int c = 0; c < 2; ++c) PlanTable->resizeColumnToContents(c);
  if (PlanTable->topLevelItemCount() > 0) PlanTable->setCurrentItem(PlanTable->topLevelItem(0));
}

// The files and what they become, for the system chosen now.
void TConvertQuestion::ShowTarget() {
  const convertjob::Target target = convertjob::TargetFor(format_, System());
  const imagejob::FormatTraits& traits = imagejob::Traits(format_);
  const QString rate = target.rate == "25"           ? QStringLiteral("25")
                       : target.rate == "24000/1001" ? QStringLiteral("23.976")
                                                     : QStringLiteral("29.97");
  //: %1 disc format (VCD 2.0, SVCD...), %2 PAL or NTSC, %3x%4 picture size in pixels, %5 frame rate,
  //: %6 MPEG-1 or MPEG-2
  TargetLabel->setText(tr("Into: %1, %2, %3x%4 at %5 frames/s, %6 video with MP2 sound, 44.1 kHz stereo.")
                           .arg(Latin1(traits.name), SystemText(target.system))
                           .arg(target.width)
                           .arg(target.height)
                           .arg(rate, Latin1(traits.mpeg)));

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
  if (question_.files.empty()) {
    //: A list of files that are ready for the disc, asked about because they do not fit one disc
    FilesLabel->setText(tr("The listed files are ready for the disc and go on it as they are."));
    //: %1 disc format (VCD 2.0, SVCD...), %2 PAL or NTSC
    TargetLabel->setText(tr("The discs: %1, %2.").arg(Latin1(traits.name), SystemText(target.system)));
    return;
  }
  QString text = tr("These files are not ready for the disc and will be converted first:");
  if (takesSome)
    text += QLatin1Char(' ') + tr("or, with \"Use as they are\", those that vcdimager takes go on the disc unchanged.");
  FilesLabel->setText(text + QLatin1Char('\n') + files.join(QLatin1Char('\n')));
}
