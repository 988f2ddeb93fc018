/*
 * Maps language codes and locale names to the program's two languages, and finds the user's
 * language from the environment, falling back to the Windows UI language or to English.
 */
#include "messages/language.h"

#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#endif

namespace kinecalc {

std::optional<Language> ParseLanguageCode(std::string_view code) {
    if (code == "ru") return Language::Russian;
    if (code == "en") return Language::English;
    return std::nullopt;
}

const char* LanguageCodeName(Language language) { return language == Language::English ? "en" : "ru"; }

Language LanguageOfLocaleName(std::string_view name) {
    // Only the first two letters count, in either case, and they must stand alone or be followed
    // by a separator: "ru_RU.UTF-8" and "RU" are Russian, while "rus" and "run" are English.
    const bool russian = name.size() >= 2 && (name[0] == 'r' || name[0] == 'R') && (name[1] == 'u' || name[1] == 'U') &&
                         (name.size() == 2 || name[2] == '_' || name[2] == '-' || name[2] == '.' || name[2] == '@');
    return russian ? Language::Russian : Language::English;
}

Language LocaleLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to an empty string is skipped, so the next one decides.
        if (value != nullptr && *value != '\0') return LanguageOfLocaleName(value);
    }
#ifdef _WIN32
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_RUSSIAN ? Language::Russian : Language::English;
#else
    return Language::English;  // the "C" locale
#endif
}

}  // namespace kinecalc
