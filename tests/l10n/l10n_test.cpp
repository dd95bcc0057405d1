// The windows and the question before a conversion in every language Torvane
// carries, and in a pseudo-language made here (every text longer, with
// accented letters): which catalogue a locale gets, texts that fit their
// controls, accelerators that do not collide, translated texts in the
// windows, the log and the title during a conversion, and no text left
// unmarked for translation.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QKeySequence>
#include <QLibraryInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QTreeWidget>
#include <QHeaderView>
#include <QXmlStreamReader>
#include <map>
#include <memory>
#include <regex>
#include <system_error>
#include <set>
#include <string>
#include <vector>

#include "Unit1.h"
#include "Unit4.h"
#include "app/Application.h"
#include "app/Dialogs.h"
#include "app/Language.h"
#include "faults.h"
#include "runner/TDosCommand.h"

#include "../qt_print.h"

namespace {

const QString kPseudo = QStringLiteral("pseudo");
const QString kEnglish = QStringLiteral("en");

// Every source text becomes about 40% longer, its letters accented, its
// placeholders (%1) and a leading space kept: a text that shows unchanged
// was never looked up.
class PseudoTranslator : public QTranslator {
 public:
  QString translate(const char* context, const char* source, const char* disambiguation, int n) const override {
    Q_UNUSED(context);
    Q_UNUSED(disambiguation);
    Q_UNUSED(n);
    QString text = QString::fromUtf8(source);
    if (text.isEmpty()) return text;
    static const QString plain = QStringLiteral("aeiouyAEIOUYcnCN");
    static const QString accented = QStringLiteral("áéíóúýÁÉÍÓÚÝçñÇÑ");
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
      const qsizetype at = plain.indexOf(text[i]);
      // Not inside a placeholder such as %1.
      const bool placeholder = i > 0 && text[i - 1] == QLatin1Char('%');
      out += at >= 0 && !placeholder ? accented[at] : text[i];
    }
    const qsizetype extra = std::max<qsizetype>(2, (text.size() * 4 + 9) / 10);
    return out + QStringLiteral(" ") + QString(extra - 1, QChar(0x00B7));
  }
  bool isEmpty() const override { return false; }
};

void UseLanguage(const QString& language) {
  if (language == kPseudo) {
    app::UseTranslator(std::make_unique<PseudoTranslator>(), kPseudo);
  } else if (language == kEnglish) {
    app::UseTranslator(nullptr, QString());
  } else {
    ASSERT_EQ(app::InstallTranslations(QLocale(language)), language);
  }
}

// Both windows, made as the program makes them, the main window shown.
struct Windows {
  Windows() : form1(std::make_unique<TForm1>()), form4(std::make_unique<TForm4>(form1.get())) { form1->show(); }
  std::unique_ptr<TForm1> form1;
  std::unique_ptr<TForm4> form4;
  std::vector<QWidget*> All() const { return {form1.get(), form4.get()}; }
};

// The windows and, shown over the main window, the question before a
// conversion as the main window asks it: a file with the reason it is not
// ready and an outdated earlier conversion, one without a reason that
// vcdimager would take as it is, and a long output folder.
struct WindowsAndQuestion : Windows {
  WindowsAndQuestion() {
    const QString folder = QStringLiteral("/home/user/Videos/holiday 2026/for the disc");
    convertsteps::Question asked;
    convertsteps::AskedFile beach;
    beach.source = (folder + QStringLiteral("/beach.mp4")).toStdString();
    beach.reason = "not an MPEG program stream (mov,mp4,m4a,3gp)";
    beach.converted = (folder + QStringLiteral("/beach.vcd.mpg")).toStdString();
    beach.foundPal = convertsteps::Found::Outdated;
    convertsteps::AskedFile party;
    party.source = (folder + QStringLiteral("/birthday party.mpg")).toStdString();
    party.converted = (folder + QStringLiteral("/birthday party.vcd.mpg")).toStdString();
    party.imagerTakesIt = true;
    asked.files = {beach, party};
    asked.system = convertjob::TvSystem::Pal;
    asked.systemFixed = true;
    asked.offerAsTheyAre = true;
    asked.discSectors = 340000;
    question = std::make_unique<TConvertQuestion>(asked, folder, imagejob::DiscFormat::Vcd2, form1.get());
    question->show();
    // A list that takes two discs: an 80-minute film to convert for an
    // SVCD (which fits one disc at a lower bit rate) and a ready file, with
    // the answers and the plan shown.
    convertsteps::Question svcd;
    convertsteps::AskedFile film;
    film.source = (folder + QStringLiteral("/film.mp4")).toStdString();
    film.reason = beach.reason;
    film.converted = (folder + QStringLiteral("/film.svcd.mpg")).toStdString();
    svcd.files = {film};
    svcd.list = {{film.source, 0}, {(folder + QStringLiteral("/intro.mpg")).toStdString(), std::nullopt}};
    svcd.systemFixed = true;  // by the ready file
    svcd.plan.format = imagejob::DiscFormat::Svcd;
    svcd.plan.outputBase = "holiday";
    svcd.plan.files = {{.convert = true, .seconds = 4800, .bytes = 0},
                       {.convert = false, .seconds = 600, .bytes = 600ull * 125 * 2324}};
    svcd.discSectors = 680000;
    plan = std::make_unique<TConvertQuestion>(svcd, folder, imagejob::DiscFormat::Svcd, form1.get());
    plan->setObjectName(QStringLiteral("PlanQuestion"));
    plan->show();
    // A ready list that does not fit, one file of unknown length: nothing
    // to convert, Split not possible.
    convertsteps::Question ready;
    ready.systemFixed = true;
    ready.list = {{(folder + QStringLiteral("/concert.mpg")).toStdString(), std::nullopt}};
    ready.plan.outputBase = "concert";
    ready.plan.files = {{.convert = false, .seconds = 0, .bytes = 400000ull * 2324}};
    ready.discSectors = 400825;
    readyQuestion = std::make_unique<TConvertQuestion>(ready, folder, imagejob::DiscFormat::Vcd2, form1.get());
    readyQuestion->setObjectName(QStringLiteral("ReadyQuestion"));
    readyQuestion->show();
    QCoreApplication::processEvents();
  }
  std::unique_ptr<TConvertQuestion> question, plan, readyQuestion;
  std::vector<QWidget*> All() const {
    return {form1.get(), form4.get(), question.get(), plan.get(), readyQuestion.get()};
  }
};

// The visible texts of a window by the name of the widget that shows them:
// captions of labels, buttons, group boxes, the title and accessible names.
std::map<std::string, QString> TextsOf(QWidget* window) {
  std::map<std::string, QString> texts;
  texts[window->objectName().toStdString() + ".windowTitle"] = window->windowTitle();
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (widget->window() != window) continue;
    QString name;
    for (QObject* at = widget; at != window && at != nullptr; at = at->parent()) {
      const QString part = at->objectName().isEmpty() ? QString::fromLatin1(at->metaObject()->className()) + "#" +
                                                            QString::number(at->parent()->children().indexOf(at))
                                                      : at->objectName();
      name = name.isEmpty() ? part : part + "/" + name;
    }
    const std::string key = name.toStdString();
    if (const auto* label = qobject_cast<QLabel*>(widget)) texts[key] = label->text();
    if (const auto* button = qobject_cast<QAbstractButton*>(widget)) texts[key] = button->text();
    if (const auto* group = qobject_cast<QGroupBox*>(widget)) texts[key] = group->title();
    if (!widget->accessibleName().isEmpty()) texts[key + ".accessibleName"] = widget->accessibleName();
    if (const auto* combo = qobject_cast<QComboBox*>(widget))
      for (int i = 0; i < combo->count(); ++i) texts[key + ".item" + std::to_string(i)] = combo->itemText(i);
    if (const auto* tree = qobject_cast<QTreeWidget*>(widget))
      for (int c = 0; c < tree->columnCount(); ++c)
        texts[key + ".header" + std::to_string(c)] = tree->headerItem()->text(c);
  }
  // The names of the file types that the file dialogs offer.
  for (const app::TFileDialog* dialog : window->findChildren<app::TFileDialog*>())
    texts[dialog->objectName().toStdString() + ".Filter"] = dialog->Filter;
  return texts;
}

// Names, numbers and the default volume label are the same in every language.
bool IsName(const QString& text) {
  static const std::set<QString> names{QStringLiteral("VCD 1.1"),      QStringLiteral("VCD 2.0"),
                                       QStringLiteral("SVCD"),         QStringLiteral("HQVCD"),
                                       QStringLiteral("Torvane 1.02"), QStringLiteral("BIN|*.bin"),
                                       QStringLiteral("CUE/BIN|*.cue")};
  return names.count(text) > 0;
}

// The controls of this window, not of the windows it owns.
std::vector<QWidget*> TextControls(QWidget* window) {
  std::vector<QWidget*> controls;
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (widget->window() != window) continue;
    if (qobject_cast<QLabel*>(widget) || qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget) ||
        qobject_cast<QPushButton*>(widget))
      controls.push_back(widget);
  }
  return controls;
}

class LanguageTest : public ::testing::TestWithParam<QString> {
 protected:
  void SetUp() override { UseLanguage(GetParam()); }
  void TearDown() override { app::UseTranslator(nullptr, QString()); }
};

std::string Describe(const QWidget* control, const QString& text) {
  return (control->objectName() + " \"" + text + "\"").toStdString();
}

// A label that wraps its words must be tall enough for all its lines; any
// other text must fit on its one line. A group box in a layout is at least as
// wide as its title needs.
TEST_P(LanguageTest, TextsFitTheirControlsInsideTheWindow) {
  const WindowsAndQuestion windows;
  // The menu and chapters of a VCD 2.0 and an SVCD are among the controls.
  for (const TConvertQuestion* question : {windows.question.get(), windows.plan.get()}) {
    ASSERT_NE(question->MenuBox, nullptr);
    EXPECT_TRUE(question->MenuBox->isVisible());
    EXPECT_TRUE(question->MenuNote->isVisible());
    EXPECT_TRUE(question->ChaptersBox->isVisible());
  }
  for (QWidget* window : windows.All()) {
    for (QWidget* control : TextControls(window)) {
      const auto* label = qobject_cast<QLabel*>(control);
      const QString text = label ? label->text() : qobject_cast<QAbstractButton*>(control)->text();
      if (label != nullptr && label->wordWrap()) {
        EXPECT_GE(label->height(), label->heightForWidth(label->width()))
            << "lines cut off: " << Describe(control, text);
      } else {
        EXPECT_LE(app::TextWidth(control), app::TextRoom(control)) << "cut off: " << Describe(control, text);
      }
      const QRect inWindow(control->mapTo(window, QPoint(0, 0)), control->size());
      EXPECT_TRUE(QRect(QPoint(0, 0), window->size()).contains(inWindow))
          << "outside the window: " << Describe(control, text);
    }
    for (const QGroupBox* group : window->findChildren<QGroupBox*>()) {
      if (group->window() != window || group->parentWidget()->layout() == nullptr) continue;
      EXPECT_GE(group->width(), group->minimumSizeHint().width()) << "title cut off: " << group->title().toStdString();
    }
    // The disc size shows its whole text; the plan's headers theirs.
    for (const QComboBox* combo : window->findChildren<QComboBox*>()) {
      if (combo->window() != window || !combo->isVisibleTo(window)) continue;
      EXPECT_GE(combo->width(), combo->sizeHint().width()) << "cut off: " << combo->currentText().toStdString();
      const QRect inWindow(combo->mapTo(window, QPoint(0, 0)), combo->size());
      EXPECT_TRUE(QRect(QPoint(0, 0), window->size()).contains(inWindow))
          << "outside the window: " << combo->currentText().toStdString();
    }
    for (const QTreeWidget* tree : window->findChildren<QTreeWidget*>()) {
      if (tree->window() != window || !tree->isVisibleTo(window)) continue;
      for (int c = 0; c + 1 < tree->columnCount(); ++c)
        EXPECT_GE(tree->header()->sectionSize(c), tree->header()->sectionSizeHint(c))
            << "header cut off: " << tree->headerItem()->text(c).toStdString();
    }
  }
}

TEST_P(LanguageTest, AcceleratorsDoNotCollide) {
  const WindowsAndQuestion windows;
  for (QWidget* window : windows.All()) {
    std::map<int, QString> seen;
    for (QWidget* control : TextControls(window)) {
      const auto* label = qobject_cast<QLabel*>(control);
      const QString text = label ? label->text() : qobject_cast<QAbstractButton*>(control)->text();
      const QKeySequence key = QKeySequence::mnemonic(text);
      if (key.isEmpty()) continue;
      const auto [at, added] = seen.emplace(key[0].toCombined(), text);
      EXPECT_TRUE(added) << "\"" << text.toStdString() << "\" and \"" << at->second.toStdString() << "\" in "
                         << window->objectName().toStdString();
    }
  }
}

// Every text differs from the English one, unless it is a name or the
// catalogue itself gives the English word (such as "Format" in Indonesian).
TEST_P(LanguageTest, WindowsShowTranslatedTexts) {
  std::vector<std::map<std::string, QString>> english;
  {
    UseLanguage(kEnglish);
    const WindowsAndQuestion windows;
    for (QWidget* window : windows.All()) english.push_back(TextsOf(window));
  }
  UseLanguage(GetParam());
  const WindowsAndQuestion windows;
  const std::vector<QWidget*> all = windows.All();
  for (size_t w = 0; w < all.size(); ++w) {
    const auto translated = TextsOf(all[w]);
    ASSERT_EQ(translated.size(), english[w].size());
    for (const auto& [name, source] : english[w]) {
      const QString& shown = translated.at(name);
      if (IsName(source) || GetParam() == kEnglish) {
        EXPECT_EQ(shown, source) << name;
        continue;
      }
      if (shown != source) continue;
      // The same text: only where the catalogue says so.
      const QString context = QString::fromLatin1(all[w]->metaObject()->className());
      EXPECT_TRUE(GetParam() != kPseudo &&
                  QCoreApplication::translate(context.toLatin1().constData(), source.toUtf8().constData()) == source &&
                  !app::CurrentLanguage().isEmpty())
          << name << " shows the English \"" << source.toStdString() << "\"";
    }
  }
}

// Make bin with no vcdimager to be found: the runner's message and the last
// line of the log, as the user sees them, in the language and in English.
TEST_P(LanguageTest, MessageAndLogOfAJobAreTranslated) {
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", "");
  QTemporaryDir out;
  ASSERT_TRUE(out.isValid());
  QStringList messages;
  app::SetErrorPresenter([&](const QString&, const QString& text) { messages << text; });
  QStringList lines;
  {
    const Windows windows;
    windows.form1->Edit1->setText(QStringLiteral("\"a.mpg\""));
    windows.form1->Edit2->setText(out.filePath(QStringLiteral("job.bin")));
    windows.form1->Button3->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return windows.form1->Button3->isEnabled() && !messages.isEmpty(); }, 30000));
    lines = windows.form1->Memo1->toPlainText().split(QLatin1Char('\n'));
  }
  app::SetErrorPresenter(nullptr);
  qputenv("PATH", path);
  ASSERT_FALSE(lines.isEmpty());
  ASSERT_EQ(messages.size(), 1);
  const std::map<QString, std::pair<QString, QString>> expected{
      {kEnglish, {QStringLiteral("Finish"), QStringLiteral("A required Program doesn't exist.")}},
      {QStringLiteral("zh_CN"), {QStringLiteral("完成"), QStringLiteral("所需的程序不存在。")}},
      {QStringLiteral("zh_TW"), {QStringLiteral("完成"), QStringLiteral("所需的程式不存在。")}},
      {QStringLiteral("vi"), {QStringLiteral("Hoàn tất"), QStringLiteral("Chương trình cần thiết không tồn tại.")}},
      {QStringLiteral("id"), {QStringLiteral("Selesai"), QStringLiteral("Program yang diperlukan tidak ada.")}},
      {QStringLiteral("th"), {QStringLiteral("เสร็จสิ้น"), QStringLiteral("โปรแกรมที่จำเป็นไม่มีอยู่.")}},
      {QStringLiteral("ms"), {QStringLiteral("Selesai"), QStringLiteral("Program yang diperlukan tidak wujud.")}},
  };
  if (GetParam() == kPseudo) {
    // The box adds the (pseudo-)language's full stop where the text has none.
    const PseudoTranslator pseudo;
    EXPECT_EQ(lines.last(), pseudo.translate("TForm1", "Finish", nullptr, -1));
    EXPECT_EQ(messages.first(), pseudo.translate("TDosCommand", "A required Program doesn't exist.", nullptr, -1) +
                                    pseudo.translate("app::Application", ".", nullptr, -1));
    return;
  }
  const auto& [finish, message] = expected.at(GetParam());
  EXPECT_EQ(lines.last(), finish);
  // The box adds a full stop where the text has none.
  EXPECT_EQ(messages.first(), message);
}

// A video added while ffprobe cannot be found: the box says, in the
// language, which file needs ffprobe and that it cannot be found.
TEST_P(LanguageTest, VideoWithoutTheProbeToolGivesTheMessageInTheLanguage) {
  QTemporaryDir work;
  ASSERT_TRUE(work.isValid());
  // An AVI file's first bytes are enough: without ffprobe the header decides.
  QFile clip(work.filePath(QStringLiteral("clip.avi")));
  ASSERT_TRUE(clip.open(QIODevice::WriteOnly));
  clip.write(QByteArray("RIFF\x10\0\0\0AVI LIST", 16) + QByteArray(4096, '\0'));
  clip.close();
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", "");
  QStringList messages;
  app::SetErrorPresenter([&](const QString&, const QString& text) { messages << text; });
  {
    const Windows windows;
    windows.form1->Edit1->setText(QLatin1Char('"') + clip.fileName() + QLatin1Char('"'));
    windows.form1->Edit2->setText(work.filePath(QStringLiteral("disc")));
    windows.form1->Button3->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 30000));
  }
  app::SetErrorPresenter(nullptr);
  qputenv("PATH", path);
  ASSERT_EQ(messages.size(), 1);
  const char* const source =
      "\"%1\" must be converted for the disc, which needs ffprobe and ffmpeg, and ffprobe cannot be found. Install "
      "ffmpeg, then make the image again";
  if (GetParam() == kPseudo) {
    const PseudoTranslator pseudo;
    EXPECT_EQ(messages.first(), pseudo.translate("TForm1", source, nullptr, -1).arg(clip.fileName()) +
                                    pseudo.translate("app::Application", ".", nullptr, -1));
  } else {
    // The box adds the language's full stop where the text has none.
    QString text = QCoreApplication::translate("TForm1", source).arg(clip.fileName());
    if (!text.endsWith(QLatin1Char('.')) && !text.endsWith(QChar(0x3002)))
      text += QCoreApplication::translate("app::Application", ".");
    EXPECT_EQ(messages.first(), text);
    EXPECT_EQ(GetParam() == kEnglish,
              messages.first() == QString::fromUtf8(source).arg(clip.fileName()) + QLatin1Char('.'));
  }
}

// Every text of a failed start that the runner gives the box, with what the
// runner names in it (a character the code page lacks, the system's error
// text): in English word for word the runner's own text, in every other
// language translated, the name kept.
TEST_P(LanguageTest, EveryStartFailureTextIsTranslated) {
  const std::string character = "\"\xe1\xbb\x87\" (U+1EC7)";
  const std::string error = "Function not implemented";
  struct Row {
    runner::StartFailure failure;
    std::string subject;
    std::string english;
  };
  const std::vector<Row> rows{
      {runner::StartFailure::Process, {}, "A required Program doesn't exist."},
      {runner::StartFailure::Pipe, {}, "The pipes to a required program could not be created."},
      {runner::StartFailure::Argument, character,
       "The character " + character +
           " cannot be passed to the program in this system's code page, so the program was not started"},
      {runner::StartFailure::Unsupported, error,
       "Tools cannot be run on this system: pidfd_open is not available (" + error +
           "). It is needed to see a tool's end; it came with Linux 5.3, and a sandbox such as a container's seccomp "
           "profile must allow it. No tool was started."},
  };
  for (const Row& row : rows) {
    const QString text = StartFailureText(row.failure, row.subject, row.english);
    const QString english = QString::fromStdString(row.english);
    SCOPED_TRACE(row.english);
    if (GetParam() == kEnglish) {
      EXPECT_EQ(text, english);
      continue;
    }
    EXPECT_NE(text, english);
    EXPECT_TRUE(text.contains(QString::fromStdString(row.subject))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("%1"))) << text.toStdString();
  }
  EXPECT_EQ(StartFailureText(runner::StartFailure::None, {}, {}), QString());
#ifndef _WIN32
  // The runner's own English text for an unavailable pidfd_open is the one
  // the catalogue's source holds.
  {
    runner::faults::SetPidfdOpenError(ENOSYS);
    runner::Process process;
    EXPECT_EQ(process.Start({"true", {}}), runner::StartFailure::Unsupported);
    runner::faults::SetPidfdOpenError(0);
    const Row& unsupported = rows.back();
    EXPECT_EQ(process.FailureSubject(), std::generic_category().message(ENOSYS));
    EXPECT_EQ(process.FailureMessage(),
              std::regex_replace(unsupported.english, std::regex(error), process.FailureSubject()));
  }
#endif
}

// A conversion with a stand-in for ffmpeg that reports a quarter done and
// waits: the title shows the progress in the language's own words.
TEST_P(LanguageTest, TitleDuringAConversionIsTranslated) {
  QTemporaryDir work;
  QTemporaryDir tools;
  ASSERT_TRUE(work.isValid() && tools.isValid());
  const QString clip = work.filePath(QStringLiteral("clip.avi"));
  QProcess ffmpeg;
  ffmpeg.start(QStringLiteral("/usr/bin/ffmpeg"), {"-nostdin", "-v", "error", "-f", "lavfi", "-i",
                                                   "testsrc=size=160x120:rate=25", "-t", "1", "-c:v", "mpeg4", clip});
  ASSERT_TRUE(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0);
  const QString fake = tools.filePath(QStringLiteral("ffmpeg"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(L10N_FAKE_TOOL), fake));
  ASSERT_TRUE(QFile::setPermissions(fake, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  ASSERT_TRUE(QFile::link(QStringLiteral("/usr/bin/ffprobe"), tools.filePath(QStringLiteral("ffprobe"))));
  QFile script(tools.filePath(QStringLiteral("script")));
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.write("out out_time_us=250000\\n\nout progress=continue\\n\nhang\n");
  script.close();
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", QFile::encodeName(tools.path()) + ':' + path);
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [] {
    if (auto* question = qobject_cast<TConvertQuestion*>(QApplication::activeModalWidget()))
      question->ConvertButton->click();
  });
  answer.start(10);
  QString title;
  {
    const Windows windows;
    windows.form1->Edit1->setText(QLatin1Char('"') + clip + QLatin1Char('"'));
    windows.form1->Edit2->setText(work.filePath(QStringLiteral("disc")));
    windows.form1->Button3->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return windows.form1->ProgressBar1->value() == 25; }, 30000));
    title = windows.form1->windowTitle();
  }
  answer.stop();
  qputenv("PATH", path);
  // With or without the time left, which depends on the machine's speed.
  const QString left = QStringLiteral("@LEFT@");
  QStringList forms;
  for (const char* source : {"%1 - converting %2: %3% done, %4 left", "%1 - converting %2: %3% done"}) {
    QString text =
        QCoreApplication::translate("TForm1", source).arg(QStringLiteral("Torvane 1.02"), QStringLiteral("clip.avi"));
    text = text.arg(25);
    if (text.contains(QStringLiteral("%4"))) text = text.arg(left);
    forms << QRegularExpression::escape(text).replace(QRegularExpression::escape(left), QStringLiteral("[0-9:]+"));
  }
  const QRegularExpression expected(QRegularExpression::anchoredPattern(forms.join(QLatin1Char('|'))));
  EXPECT_TRUE(expected.match(title).hasMatch()) << title.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageTest,
                         ::testing::Values(kEnglish, QStringLiteral("zh_CN"), QStringLiteral("zh_TW"),
                                           QStringLiteral("vi"), QStringLiteral("id"), QStringLiteral("th"),
                                           QStringLiteral("ms"), kPseudo),
                         [](const ::testing::TestParamInfo<QString>& row) { return row.param.toStdString(); });

struct CatalogueCase {
  const char* locale;
  const char* catalogue;  // empty: English
};

class CatalogueTest : public ::testing::TestWithParam<CatalogueCase> {};

TEST_P(CatalogueTest, LocaleGetsItsCatalogue) {
  const QLocale locale(QString::fromLatin1(GetParam().locale));
  EXPECT_EQ(app::CatalogueFor(locale).toStdString(), std::string(GetParam().catalogue));
  // Installing gives the same answer, and English installs nothing.
  EXPECT_EQ(app::InstallTranslations(locale).toStdString(), std::string(GetParam().catalogue));
  EXPECT_EQ(app::CurrentLanguage().toStdString(), std::string(GetParam().catalogue));
  app::UseTranslator(nullptr, QString());
}

INSTANTIATE_TEST_SUITE_P(
    Locales, CatalogueTest,
    ::testing::Values(CatalogueCase{"zh_CN", "zh_CN"}, CatalogueCase{"zh_SG", "zh_CN"}, CatalogueCase{"zh_TW", "zh_TW"},
                      CatalogueCase{"zh_HK", "zh_TW"}, CatalogueCase{"zh_MO", "zh_TW"},
                      CatalogueCase{"zh_Hant_CN", "zh_TW"}, CatalogueCase{"vi_VN", "vi"}, CatalogueCase{"id_ID", "id"},
                      CatalogueCase{"th_TH", "th"}, CatalogueCase{"ms_MY", "ms"}, CatalogueCase{"ms_SG", "ms"},
                      CatalogueCase{"ms_BN", "ms"}, CatalogueCase{"en_US", ""}, CatalogueCase{"C", ""},
                      CatalogueCase{"de_DE", ""}, CatalogueCase{"fil_PH", ""}),
    [](const ::testing::TestParamInfo<CatalogueCase>& row) { return std::string(row.param.locale); });

// The catalogue for the user's display languages, most wanted first, as
// QLocale::system().uiLanguages() gives them: on Windows the display
// languages (not the regional format), on Linux LANGUAGE's entries.
struct UiLanguagesCase {
  const char* name;
  std::vector<const char*> uiLanguages;
  const char* catalogue;  // empty: English
};

class UiLanguagesTest : public ::testing::TestWithParam<UiLanguagesCase> {};

TEST_P(UiLanguagesTest, FirstLanguageWithTextsIsTaken) {
  QStringList list;
  for (const char* tag : GetParam().uiLanguages) list << QString::fromLatin1(tag);
  EXPECT_EQ(app::CatalogueForUiLanguages(list).toStdString(), std::string(GetParam().catalogue));
  EXPECT_EQ(app::InstallTranslationsFor(list).toStdString(), std::string(GetParam().catalogue));
  EXPECT_EQ(app::CurrentLanguage().toStdString(), std::string(GetParam().catalogue));
  app::UseTranslator(nullptr, QString());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    UiLanguages, UiLanguagesTest,
    ::testing::Values(
        // Windows: the display language decides, whatever the formats.
        UiLanguagesCase{"EnglishDisplayMalayFormats",    {"en-US", "ms-MY"},              ""},
        UiLanguagesCase{"ChineseDisplayUSFormats",       {"zh-CN", "en-US"},              "zh_CN"},
        UiLanguagesCase{"TraditionalChineseDisplay",     {"zh-Hant-TW", "en-US"},         "zh_TW"},
        UiLanguagesCase{"HongKongDisplay",               {"zh-HK"},                       "zh_TW"},
        UiLanguagesCase{"VietnameseDisplay",             {"vi-VN", "en-US"},              "vi"},
        UiLanguagesCase{"MalayBruneiDisplay",            {"ms-BN"},                       "ms"},
        // Linux: every entry of LANGUAGE, in its order.
        UiLanguagesCase{"LanguagesWithoutTextsSkipped",  {"de-DE", "fr", "th-TH", "en"},  "th"},
        UiLanguagesCase{"EnglishBeforeATranslation",     {"de", "en-GB", "vi"},           ""},
        UiLanguagesCase{"FilipinoThenIndonesian",        {"fil-PH", "id-ID"},             "id"},
        UiLanguagesCase{"UnknownTagsSkipped",            {"xx", "C", "und", "ms"},        "ms"},
        UiLanguagesCase{"NothingWithTexts",              {"de-DE", "ja-JP"},              ""},
        UiLanguagesCase{"EmptyList",                     {},                              ""}),
    [](const ::testing::TestParamInfo<UiLanguagesCase>& row) { return std::string(row.param.name); });
// clang-format on

// Qt's own texts in the file dialogs and message boxes, for the languages
// that Qt has no catalogue for too.
class QtTextsTest : public ::testing::TestWithParam<const char*> {};

TEST_P(QtTextsTest, QtTextsAreTranslated) {
  ASSERT_FALSE(app::InstallTranslations(QLocale(QString::fromLatin1(GetParam()))).isEmpty());
  for (const auto& [context, source] :
       std::vector<std::pair<const char*, const char*>>{{"QPlatformTheme", "Cancel"},
                                                        {"QPlatformTheme", "&Yes"},
                                                        {"QPlatformTheme", "&No"},
                                                        {"QPlatformTheme", "Save"},
                                                        {"QFileDialog", "File &name:"},
                                                        {"QFileDialog", "Files of type:"},
                                                        {"QFileDialog", "&Open"},
                                                        {"QFileDialog", "Look in:"},
                                                        {"QFileSystemModel", "Name"},
                                                        {"QMessageBox", "Show Details..."}}) {
    EXPECT_NE(QCoreApplication::translate(context, source), QString::fromLatin1(source)) << context << " " << source;
  }
  app::UseTranslator(nullptr, QString());
}

INSTANTIATE_TEST_SUITE_P(Languages, QtTextsTest, ::testing::Values("zh_CN", "zh_TW", "vi", "id", "th", "ms"));

// Qt's texts of the file dialog and the message boxes in the languages Qt
// has no catalogue for: every text of QFileDialog, QFileSystemModel,
// QMessageBox and QDialogButtonBox that Qt 6.4's own Simplified Chinese
// catalogue translates is translated in Torvane's catalogue too (read with
// lconvert from Qt's qtbase_zh_CN.qm), with its placeholders and mnemonic
// kept; key sequences still read as the same keys.
struct QtMessage {
  QString context;
  QString source;
};

std::vector<QtMessage> FinishedMessagesOf(const QString& qm, const std::set<QString>& contexts) {
  QTemporaryDir dir;
  const QString ts = dir.filePath(QStringLiteral("messages.ts"));
  QProcess lconvert;
  lconvert.start(QStringLiteral(L10N_LCONVERT), {QStringLiteral("-i"), qm, QStringLiteral("-o"), ts});
  if (!lconvert.waitForFinished(60000) || lconvert.exitCode() != 0) return {};
  QFile file(ts);
  if (!file.open(QIODevice::ReadOnly)) return {};
  std::vector<QtMessage> messages;
  QXmlStreamReader xml(&file);
  QString context;
  QString source;
  while (!xml.atEnd()) {
    if (!xml.readNextStartElement()) continue;
    if (xml.name() == QLatin1String("name")) {
      context = xml.readElementText();
    } else if (xml.name() == QLatin1String("source")) {
      source = xml.readElementText();
    } else if (xml.name() == QLatin1String("translation")) {
      const QString type = xml.attributes().value(QLatin1String("type")).toString();
      const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
      if (contexts.count(context) > 0 && type.isEmpty() && !text.isEmpty()) messages.push_back({context, source});
    }
  }
  return messages;
}

// A single & marks a mnemonic; && is an & of its own.
bool HasMnemonic(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    if (text[i + 1] != QLatin1Char('&')) return true;
    ++i;
  }
  return false;
}

class QtTextsCoverageTest : public ::testing::TestWithParam<const char*> {};

TEST_P(QtTextsCoverageTest, CoversWhatQtsChineseCatalogueCovers) {
  const QString chinese = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_zh_CN.qm");
  ASSERT_TRUE(QFile::exists(chinese)) << chinese.toStdString() << " (qt6-translations-l10n) is needed";
  const std::vector<QtMessage> wanted =
      FinishedMessagesOf(chinese, {QStringLiteral("QFileDialog"), QStringLiteral("QFileSystemModel"),
                                   QStringLiteral("QMessageBox"), QStringLiteral("QDialogButtonBox")});
  // Qt 6.4's catalogue holds 70 of them; fewer means it was not read.
  ASSERT_GE(wanted.size(), 60u);
  QTranslator ours;
  ASSERT_TRUE(ours.load(QStringLiteral(":/i18n/qtbase_%1.qm").arg(QString::fromLatin1(GetParam()))));
  QStringList missing;
  static const QRegularExpression placeholder(QStringLiteral("%[0-9]"));
  for (const QtMessage& message : wanted) {
    const QByteArray context = message.context.toUtf8();
    const QByteArray source = message.source.toUtf8();
    const QString text = ours.translate(context.constData(), source.constData());
    const QString name = message.context + QStringLiteral(" \"") + message.source.left(60) + QLatin1Char('"');
    if (text.isEmpty()) {
      missing << name;
      continue;
    }
    QStringList wantedMarks;
    QStringList givenMarks;
    for (auto it = placeholder.globalMatch(message.source); it.hasNext();) wantedMarks << it.next().captured();
    for (auto it = placeholder.globalMatch(text); it.hasNext();) givenMarks << it.next().captured();
    wantedMarks.sort();
    givenMarks.sort();
    EXPECT_EQ(givenMarks, wantedMarks) << name.toStdString() << ": " << text.toStdString();
    EXPECT_EQ(HasMnemonic(message.source), HasMnemonic(text))
        << name.toStdString() << " keeps no mnemonic: " << text.toStdString();
  }
  EXPECT_TRUE(missing.isEmpty()) << missing.size() << " of " << wanted.size() << " not translated:\n"
                                 << missing.join(QLatin1Char('\n')).toStdString();
  // The dialog reads its shortcuts from these texts.
  ASSERT_FALSE(app::InstallTranslations(QLocale(QString::fromLatin1(GetParam()))).isEmpty());
  for (const auto& [source, keys] :
       std::vector<std::pair<const char*, QKeySequence>>{{"Alt+Left", QKeySequence(Qt::ALT | Qt::Key_Left)},
                                                         {"Alt+Right", QKeySequence(Qt::ALT | Qt::Key_Right)},
                                                         {"Alt+Up", QKeySequence(Qt::ALT | Qt::Key_Up)}}) {
    EXPECT_EQ(QKeySequence(QCoreApplication::translate("QFileDialog", source)), keys) << source;
  }
  app::UseTranslator(nullptr, QString());
}

INSTANTIATE_TEST_SUITE_P(Languages, QtTextsCoverageTest, ::testing::Values("vi", "id", "th", "ms"));

}  // namespace
