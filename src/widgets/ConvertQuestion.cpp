#include "widgets/ConvertQuestion.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QStringList>
#include <QVBoxLayout>

#include "convert/disctime.h"

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

QString Latin1(std::string_view text) { return QLatin1String(text.data(), static_cast<qsizetype>(text.size())); }

QString SystemText(convertjob::TvSystem system) {
  return system == convertjob::TvSystem::Pal ? TConvertQuestion::tr("PAL") : TConvertQuestion::tr("NTSC");
}

}  // namespace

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

discplan::DiscSize TConvertQuestion::Size() const { return question_.plan.size; }

discplan::Answer TConvertQuestion::PlanAnswer() const { return question_.plan.answer; }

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
  QString text = tr("These files are not ready for the disc and will be converted first:");
  if (takesSome)
    text += QLatin1Char(' ') + tr("or, with \"Use as they are\", those that vcdimager takes go on the disc unchanged.");
  FilesLabel->setText(text + QLatin1Char('\n') + files.join(QLatin1Char('\n')));
}
