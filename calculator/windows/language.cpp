/*
 * Keeps the window language in one file-wide variable and swaps the program's and Qt's translators
 * when it changes. SavedLanguage and LanguageArgument turn a settings value or a command-line
 * option into a Language through LanguageFromCode, and ApplyLanguage installs the translators for
 * it. CurrentLanguage reports the last value ApplyLanguage was given. ApplyLanguage needs the
 * application object, since both translators are made its children.
 */
#include "calculator/windows/language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <QSettings>
#include <QTranslator>

#include "calculator/windows/qt_translations.h"

namespace kinecalc {

namespace {
const QString kLanguageKey = QStringLiteral("Language");
const QString kLanguageOption = QStringLiteral("--language");

// Russian until ApplyLanguage first runs, whatever the system locale says.
Language current = Language::Russian;
// Owned by the application, so that they live exactly as long as it does.
QPointer<QTranslator> programTranslator;
QPointer<QTranslator> qtTranslator;

// The translator is removed from the application before it is deleted. The QPointer turns null
// once its object is deleted, so a second call, or a call before any translator was made, does
// nothing.
void RemoveTranslator(QPointer<QTranslator>& translator) {
    if (translator == nullptr) return;
    QCoreApplication::removeTranslator(translator);
    delete translator;
}
}  // namespace

Language SystemLanguage() {
    return QLocale::system().language() == QLocale::Russian ? Language::Russian : Language::English;
}

QString LanguageCode(Language language) {
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("ru");
}

std::optional<Language> LanguageFromCode(const QString& code) {
    if (code == QLatin1String("ru")) return Language::Russian;
    if (code == QLatin1String("en")) return Language::English;
    return std::nullopt;
}

Language SavedLanguage(const QSettings& settings) {
    // A missing key or an unknown code such as "de" gives nullopt, and the system's language is
    // used in its place.
    return LanguageFromCode(settings.value(kLanguageKey).toString()).value_or(SystemLanguage());
}

void SaveLanguage(QSettings& settings, Language language) { settings.setValue(kLanguageKey, LanguageCode(language)); }

std::optional<Language> LanguageArgument(const QStringList& arguments, QString& error) {
    error.clear();
    // Starts at 1 to skip the program's own name. Only the first --language counts: the loop
    // returns at it whether its value is known or not. As the last argument with no value after
    // it, the value is empty and the error names an empty code.
    for (int i = 1; i < arguments.size(); ++i) {
        QString value;
        if (arguments[i] == kLanguageOption) {
            value = i + 1 < arguments.size() ? arguments[i + 1] : QString();
        } else if (arguments[i].startsWith(kLanguageOption + QLatin1Char('='))) {
            value = arguments[i].mid(kLanguageOption.size() + 1);
        } else {
            continue;
        }
        if (const std::optional<Language> language = LanguageFromCode(value)) return language;
        error = QStringLiteral("--language: \"%1\" is not a known language (ru, en)").arg(value);
        return std::nullopt;
    }
    return std::nullopt;
}

bool ApplyLanguage(Language language) {
    // The old translators go first so that they never stack. They go even when the new ones fail
    // to load, and the windows then show the texts as the sources hold them.
    RemoveTranslator(programTranslator);
    RemoveTranslator(qtTranslator);
    current = language;
    bool complete = true;
    // The sources hold the Russian texts: the Russian translation carries
    // only the forms of the counts, and a text missing from it shows as
    // written.
    programTranslator = new QTranslator(QCoreApplication::instance());
    // For English this loads ":/i18n/kinecalc_en.qm". A translator that fails to load is not
    // installed, but it stays a child of the application until the next call deletes it.
    if (programTranslator->load(QStringLiteral(":/i18n/kinecalc_%1.qm").arg(LanguageCode(language))))
        QCoreApplication::installTranslator(programTranslator);
    else
        complete = false;
    // Qt's own texts are English in its sources.
    if (language == Language::Russian) {
        // Only Russian gets a Qt translator; for English, Qt's texts show as they are.
        qtTranslator = new QTranslator(QCoreApplication::instance());
        if (LoadQtTranslations(*qtTranslator, QStringLiteral("ru")))
            QCoreApplication::installTranslator(qtTranslator);
        else
            complete = false;
    }
    // False when either load failed; the language is switched all the same.
    return complete;
}

Language CurrentLanguage() { return current; }

}  // namespace kinecalc
