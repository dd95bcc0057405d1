#pragma once
// The language of the windows: the catalogue of the first of the user's
// display languages that Torvane has one for, with Qt's own texts (buttons,
// file dialogs) in the same language.

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <memory>

class QWidget;

namespace app {

// The languages Torvane carries a catalogue for, as catalogue names
// ("zh_CN", "vi", ...); English, the language of the sources, is not listed.
QStringList Languages();

// The catalogue for a locale, or an empty text for English: zh_HK, zh_MO and
// Traditional Chinese go to zh_TW, other Chinese to zh_CN; a region without a
// catalogue of its own takes its language's; anything else stays English.
QString CatalogueFor(const QLocale& locale);

// The catalogue for the user's display languages, most wanted first, as
// QLocale::system().uiLanguages() lists them (BCP 47 tags such as "vi-VN",
// "zh-Hant-TW", "en"): that of the first language Torvane has texts in,
// English (empty) included, so that an English first language keeps the
// windows English whatever follows; English when none has a catalogue.
QString CatalogueForUiLanguages(const QStringList& uiLanguages);

// Installs the translators of the catalogue for `uiLanguages` (as chosen by
// CatalogueForUiLanguages) as InstallTranslations does for a locale.
QString InstallTranslationsFor(const QStringList& uiLanguages);

// Installs the translators of the catalogue for `locale` (Qt's own texts
// first, then Torvane's) into the application, replacing those of an earlier
// call; returns the catalogue's name, empty for English (nothing installed).
// Qt's catalogue comes from the program's resources where Torvane carries
// one, else from Qt's translations folder (on Windows: the program's own
// folder, then its translations\ folder).
QString InstallTranslations(const QLocale& locale);

// Installs a catalogue made elsewhere under a name of its own (the tests'
// pseudo-language), as InstallTranslations does; nullptr goes back to English.
void UseTranslator(std::unique_ptr<QTranslator> translator, const QString& name);

// The catalogue installed by the last call, empty for English.
QString CurrentLanguage();

// Under a translation, makes room for texts wider than their controls: such
// a control grows to the right, and the controls beside it in its row move
// along, an edit or list beside it giving up width first (it keeps two thirds
// of its own). Returns how much wider the window's content became (0 when
// everything fits). Under English nothing is changed.
int MakeRoomForTexts(QWidget* window);

// The room a label, check box, radio button or push button has for its text,
// and the width its text needs (the mnemonic's & not counted).
int TextRoom(const QWidget* control);
int TextWidth(const QWidget* control);

}  // namespace app
