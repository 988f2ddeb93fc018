// The two languages the program speaks. Russian is the one its texts were
// first written in; English is the translation. Recoded logs are Russian in
// either (their annotations are part of the file format).
#pragma once

#include <optional>
#include <string_view>

namespace kinecalc {

enum class Language { Russian, English };

// "ru" or "en", as --language and the settings write it.
std::optional<Language> ParseLanguageCode(std::string_view code);
const char* LanguageCodeName(Language language);

// Russian for a Russian locale, English for any other: the first of LC_ALL,
// LC_MESSAGES and LANG that is set decides, as for any POSIX program; where
// none is (Windows), the user's language of the system.
Language LocaleLanguage();

// The language of a locale name such as "ru_RU.UTF-8", "ru", "en_US", "C".
Language LanguageOfLocaleName(std::string_view name);

// The one of two texts of a catalogue entry for `language`.
constexpr const char* Pick(Language language, const char* russian, const char* english) {
    return language == Language::Russian ? russian : english;
}

}  // namespace kinecalc
