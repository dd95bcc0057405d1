/*
 * Picks a translation catalogue for a locale or a list of preferred languages, installs it
 * together with Qt's own, and widens controls whose translated text no longer fits. Both ways of
 * choosing end in InstallCatalogue, which replaces whatever Current() holds. MakeRoomForTexts does
 * nothing while the current language is empty, so it has to run after a catalogue is installed and
 * after the controls have their translated texts.
 */
#include "Language.h"

#include "LanguageList.h"  // generated from translations/languages
#include "Look.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTranslator>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace app {
namespace {

// Owns the translators in use: QCoreApplication keeps only pointers to them, so they have to live
// here for as long as they are installed.
struct Installed {
  std::unique_ptr<QTranslator> qt;
  std::unique_ptr<QTranslator> own;
  QString language;
};

Installed& Current() {
  static Installed installed;
  return installed;
}

QString ResourceCatalogue(const QString& base, const QString& language) {
  return QStringLiteral(":/i18n/%1_%2.qm").arg(base, language);
}

// Qt's catalogue of a language: the program's own copy where it carries one
// (for languages Qt has none for), else the one that came with Qt.
std::unique_ptr<QTranslator> QtCatalogue(const QString& language) {
  auto translator = std::make_unique<QTranslator>();
  // The first catalogue that loads wins. When none does, the null result is no failure: the caller
  // then installs the program's own catalogue alone.
  if (translator->load(ResourceCatalogue(QStringLiteral("qtbase"), language))) return translator;
  QStringList folders;
#ifdef Q_OS_WIN
  folders << QCoreApplication::applicationDirPath() << QCoreApplication::applicationDirPath() + "/translations";
#endif
  folders << QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  for (const QString& folder : folders) {
    if (translator->load(QStringLiteral("qtbase_") + language, folder)) return translator;
  }
  return nullptr;
}

// The text as drawn: a single & marks the mnemonic, && is one &.
QString Drawn(const QString& text) {
  QString drawn;
  drawn.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Skips the marker and takes the character after it: "&Save" gives "Save", "A && B" gives "A &
    // B". An & at the very end has nothing to mark and is kept.
    if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
    drawn += text[i];
  }
  return drawn;
}

// Tells whether two controls share a row. QRect::bottom() is the last row inside, hence <=: rows
// 10 to 29 and 29 to 48 overlap, 10 to 29 and 30 to 49 do not.
bool Overlaps(const QRect& a, const QRect& b) { return a.top() <= b.bottom() && b.top() <= a.bottom(); }

bool Flexible(const QWidget* widget) {
  return qobject_cast<const QLineEdit*>(widget) != nullptr || qobject_cast<const QComboBox*>(widget) != nullptr;
}

void Uninstall() {
  Installed& current = Current();
  for (auto* translator : {current.own.get(), current.qt.get()}) {
    if (translator != nullptr) QCoreApplication::removeTranslator(translator);
  }
  // Destroys the translators, which were taken out of the application above, and clears the
  // language name.
  current = Installed{};
}

}  // namespace

QStringList Languages() {
  QStringList languages;
  for (const char* name : kLanguageNames) languages << QString::fromLatin1(name);
  return languages;
}

QString CatalogueFor(const QLocale& locale) {
  const QStringList known = Languages();
  if (locale.language() == QLocale::Chinese) {
    const bool traditional = locale.script() == QLocale::TraditionalChineseScript ||
                             locale.territory() == QLocale::Taiwan || locale.territory() == QLocale::HongKong ||
                             locale.territory() == QLocale::Macau;
    // Chinese is settled by script or territory and returned without a look at the list of known
    // languages.
    return traditional ? QStringLiteral("zh_TW") : QStringLiteral("zh_CN");
  }
  QString name = locale.name();  // language_TERRITORY
  // The exact name goes first, so that a regional catalogue such as pt_BR is preferred to a plain
  // pt.
  if (known.contains(name)) return name;
  QString language = name.section(QLatin1Char('_'), 0, 0);
  if (known.contains(language)) return language;
  return QString();
}

QString CatalogueForUiLanguages(const QStringList& uiLanguages) {
  for (const QString& tag : uiLanguages) {
    // A tag Qt does not know gives the C locale, which has no catalogue; the
    // next language is tried then. "C" and "POSIX" name no language either.
    const QLocale locale(tag);
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage) continue;
    // English ends the search instead of being skipped: for en-US followed by de-DE the result is
    // empty, and the German entry is not reached.
    if (locale.language() == QLocale::English) return QString();
    QString catalogue = CatalogueFor(locale);
    if (!catalogue.isEmpty()) return catalogue;
  }
  return QString();
}

namespace {

QString InstallCatalogue(const QString& language) {
  // Comes before any check, so an empty name or a catalogue that fails to load leaves no
  // translation installed.
  Uninstall();
  Installed& current = Current();
  if (language.isEmpty()) return QString();
  auto own = std::make_unique<QTranslator>();
  if (!own->load(ResourceCatalogue(QStringLiteral("torvane"), language))) return QString();
  current.qt = QtCatalogue(language);
  if (current.qt) QCoreApplication::installTranslator(current.qt.get());
  current.own = std::move(own);
  // Installed last because Qt asks the latest translator first; the program's own texts therefore
  // win over Qt's.
  QCoreApplication::installTranslator(current.own.get());
  current.language = language;
  return language;
}

}  // namespace

QString InstallTranslations(const QLocale& locale) { return InstallCatalogue(CatalogueFor(locale)); }

QString InstallTranslationsFor(const QStringList& uiLanguages) {
  return InstallCatalogue(CatalogueForUiLanguages(uiLanguages));
}

// Takes ownership of a ready translator and installs no Qt catalogue beside it; null just removes
// the current ones.
void UseTranslator(std::unique_ptr<QTranslator> translator, const QString& name) {
  Uninstall();
  if (!translator) return;
  Installed& current = Current();
  current.own = std::move(translator);
  QCoreApplication::installTranslator(current.own.get());
  current.language = name;
}

QString CurrentLanguage() { return Current().language; }

int TextRoom(const QWidget* control) {
  if (const auto* label = qobject_cast<const QLabel*>(control)) return label->contentsRect().width();
  const auto* button = qobject_cast<const QAbstractButton*>(control);
  if (button == nullptr) return 0;
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  // The style is asked because frames and check or radio indicators take part of the button's
  // width, each kind by its own measure.
  QStyle::SubElement element = QStyle::SE_PushButtonContents;
  if (qobject_cast<const QCheckBox*>(button) != nullptr) element = QStyle::SE_CheckBoxContents;
  if (qobject_cast<const QRadioButton*>(button) != nullptr) element = QStyle::SE_RadioButtonContents;
  return button->style()->subElementRect(element, &option, button).width();
}

int TextWidth(const QWidget* control) {
  QString text;
  if (const auto* label = qobject_cast<const QLabel*>(control)) text = label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(control)) text = button->text();
  return control->fontMetrics().horizontalAdvance(Drawn(text));
}

int MakeRoomForTexts(QWidget* window) {
  if (CurrentLanguage().isEmpty()) return 0;
  std::vector<QWidget*> controls;
  // Direct children only, since the geometries compared below must share one parent's coordinates;
  // child windows are placed on their own.
  for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!child->isWindow()) controls.push_back(child);
  }
  // Labels that sized themselves to their text start again from the width
  // they were given; the edits beside them keep at least two thirds of theirs.
  std::map<const QWidget*, int> designed;
  for (QWidget* control : controls) {
    const QVariant width = control->property(kDesignWidthProperty);
    if (width.isValid()) control->resize(width.toInt(), control->height());
    // Kept from before any shifting, so that an edit narrowed several times is still measured
    // against its starting width.
    designed[control] = control->width();
  }
  // Left to right, so that the inner loop meets the nearest neighbour first.
  std::sort(controls.begin(), controls.end(),
            [](const QWidget* a, const QWidget* b) { return a->geometry().left() < b->geometry().left(); });
  int widest = 0;
  for (QWidget* control : controls) widest = std::max(widest, control->geometry().right());
  for (QWidget* control : controls) {
    if (qobject_cast<QLabel*>(control) == nullptr && qobject_cast<QAbstractButton*>(control) == nullptr) continue;
    // A text 120 wide in a room of 90 needs 30 more, and the control grows by exactly that.
    const int needed = TextWidth(control) - TextRoom(control);
    if (needed <= 0) continue;
    const QRect before = control->geometry();
    control->resize(before.width() + needed, before.height());
    // The controls to its right in its row, nearest first.
    for (QWidget* beside : controls) {
      const QRect place = beside->geometry();
      // Neighbours are judged against the old right edge, before the control grew. With left 10
      // and width 90, right() is 99: a control starting at 98 is passed over, one starting at 99
      // or later is shifted.
      if (beside == control || place.left() <= before.right() - 1 || !Overlaps(place, before)) continue;
      // An edit designed 150 wide may shrink to 100. If 30 is needed, it gives that up, its right
      // edge stays and nothing beyond it has to move. If 60 is needed, it keeps its width and
      // moves, and the next control in the row is tried.
      if (Flexible(beside) && place.width() - needed >= designed[beside] * 2 / 3) {
        beside->setGeometry(place.left() + needed, place.top(), place.width() - needed, place.height());
        break;
      }
      beside->move(place.left() + needed, place.top());
    }
  }
  int right = 0;
  for (QWidget* control : controls) right = std::max(right, control->geometry().right());
  // How far the contents now reach beyond their former right edge, 0 when edits took up all the
  // growth. The window itself is not resized here.
  return std::max(0, right - widest);
}

}  // namespace app
