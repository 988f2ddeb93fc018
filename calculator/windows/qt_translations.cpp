#include "calculator/windows/qt_translations.h"

#include <QLibraryInfo>
#include <QTranslator>

namespace kinecalc {

bool LoadQtTranslations(QTranslator& translator) {
    return translator.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

}  // namespace kinecalc
