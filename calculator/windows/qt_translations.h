// Qt's own texts (dialog buttons, the file dialog, the edit menus) in the
// language of every other word of the program, whatever the user's locale.
#pragma once

class QString;
class QTranslator;

namespace kinecalc {

// Loads Qt's translations for `languageCode` ("ru") from Qt's translation
// folder into `translator`; false when they are not installed (Qt then
// speaks English).
bool LoadQtTranslations(QTranslator& translator, const QString& languageCode);

}  // namespace kinecalc
