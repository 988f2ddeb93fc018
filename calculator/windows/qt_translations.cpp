/*
 * Loads the qtbase catalogue for a language code from the translation folder of the Qt
 * installation the program runs with.
 */
#include "calculator/windows/qt_translations.h"

#include <QLibraryInfo>
#include <QString>
#include <QTranslator>

namespace kinecalc {

bool LoadQtTranslations(QTranslator& translator, const QString& languageCode) {
    return translator.load(QStringLiteral("qtbase_") + languageCode, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

}  // namespace kinecalc
