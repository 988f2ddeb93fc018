/*
 * Tests how the message language is chosen. Locale names and the LC_ALL, LC_MESSAGES and LANG
 * variables map to Russian or English, the exact codes "ru" and "en" parse both ways, and
 * CountText forms counted nouns in each language.
 */
#include "messages/language.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "messages/counts.h"

namespace kinecalc {
namespace {

TEST(Language, LocaleNamesAndCodes) {
    struct Case {
        const char* name;
        Language language;
    };
    // Any "ru" name ending or followed by a separator counts as Russian, in either letter case
    // ("RU-ru"). "rus", "run", empty, C, POSIX and other languages all fall to English.
    for (const Case& c : {Case{"ru_RU.UTF-8", Language::Russian}, Case{"ru", Language::Russian},
                          Case{"ru_UA", Language::Russian}, Case{"RU-ru", Language::Russian},
                          Case{"ru@latin", Language::Russian}, Case{"rus", Language::English},
                          Case{"run", Language::English}, Case{"en_US.UTF-8", Language::English},
                          Case{"C", Language::English}, Case{"POSIX", Language::English}, Case{"", Language::English},
                          Case{"de_DE", Language::English}})
        EXPECT_EQ(LanguageOfLocaleName(c.name), c.language) << c.name;

    EXPECT_EQ(ParseLanguageCode("ru"), Language::Russian);
    EXPECT_EQ(ParseLanguageCode("en"), Language::English);
    // Unlike locale names, codes are matched exactly: upper case "RU" is rejected.
    EXPECT_EQ(ParseLanguageCode("RU"), std::nullopt);
    EXPECT_EQ(ParseLanguageCode("de"), std::nullopt);
    EXPECT_STREQ(LanguageCodeName(Language::English), "en");
    EXPECT_STREQ(LanguageCodeName(Language::Russian), "ru");
}

#ifndef _WIN32
// LC_ALL overrides LC_MESSAGES, which overrides LANG; an empty one is unset.
TEST(Language, LocaleVariablesInTheirOrder) {
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::setenv("LANG", "ru_RU.UTF-8", 1);
    EXPECT_EQ(LocaleLanguage(), Language::Russian);
    ::setenv("LC_MESSAGES", "en_GB.UTF-8", 1);
    EXPECT_EQ(LocaleLanguage(), Language::English);
    ::setenv("LC_ALL", "ru_RU.UTF-8", 1);
    EXPECT_EQ(LocaleLanguage(), Language::Russian);
    ::setenv("LC_ALL", "", 1);
    // An empty LC_ALL counts as unset, so LC_MESSAGES with en_GB decides again.
    EXPECT_EQ(LocaleLanguage(), Language::English);
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::unsetenv("LANG");
    // With no locale variable at all the language is English. The test changes the process
    // environment and clears all three variables at its end.
    EXPECT_EQ(LocaleLanguage(), Language::English);
}
#endif

TEST(Language, CountedNounsInBothLanguages) {
    const NounForms motions{"движение", "движения", "движений", "motion", "motions"};
    struct Case {
        std::uint64_t count;
        const char* russian;
        const char* english;
    };
    // Russian takes its form from the last digits: 21 takes the singular, 104 the "few" form, and
    // 112 the "many" form, since it ends in 12. English uses the singular only for 1.
    for (const Case& c : {Case{0, "0 движений", "0 motions"}, Case{1, "1 движение", "1 motion"},
                          Case{2, "2 движения", "2 motions"}, Case{5, "5 движений", "5 motions"},
                          Case{11, "11 движений", "11 motions"}, Case{21, "21 движение", "21 motions"},
                          Case{104, "104 движения", "104 motions"}, Case{112, "112 движений", "112 motions"}}) {
        EXPECT_EQ(CountText(Language::Russian, c.count, motions), c.russian);
        EXPECT_EQ(CountText(Language::English, c.count, motions), c.english);
    }
}

}  // namespace
}  // namespace kinecalc
