// The language of the windows: Russian, the texts written in the sources, or
// English, the translation built into the program. Taken from the system
// locale, then from the settings once the user has chosen one in the menu,
// then from --language for one run.
#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "messages/language.h"

class QSettings;

namespace kinecalc {

// Russian for a Russian locale, English for any other.
Language SystemLanguage();

// "ru" or "en", as the settings and --language write it.
QString LanguageCode(Language language);
std::optional<Language> LanguageFromCode(const QString& code);

// The language chosen in the menu in an earlier run, else the system's.
Language SavedLanguage(const QSettings& settings);
void SaveLanguage(QSettings& settings, Language language);

// The value of "--language ru|en" (or "--language=ru|en") among the program's
// arguments: nullopt without one; `error` is set when its value is not known.
std::optional<Language> LanguageArgument(const QStringList& arguments, QString& error);

// Installs the program's translation and Qt's own (its dialogs and edit
// menus) for `language` in place of the ones installed before. Every open
// window then gets a LanguageChange event and translates itself again.
// Needs the QApplication; returns false when a translation was missing.
bool ApplyLanguage(Language language);
Language CurrentLanguage();

}  // namespace kinecalc
