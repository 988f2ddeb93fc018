/*
 * Keeps the run's report language in one variable of this file, set from the locale when the
 * program starts and replaced once --language is parsed. Every text built here reads it at call
 * time, so texts made before parsing use the locale's language.
 */
#include "cli/output_language.h"

#include <string>

namespace kinecalc::cli {

namespace {
Language chosen = LocaleLanguage();
}  // namespace

void AddLanguageOption(CLI::App& app) {
    app.add_option_function<std::string>(
           "--language",
           [](const std::string& code) {
               // A code that does not parse leaves the choice unchanged.
               if (const std::optional<Language> language = ParseLanguageCode(code)) chosen = *language;
           },
           "Language of the reports: ru or en (default: the locale's, English unless it is Russian)")
        ->check(CLI::IsMember({"ru", "en"}))
        ->type_name("ru|en");
    app.fallthrough();  // so that "kinecalc-cli check --language en ..." reads it too
}

Language OutputLanguage() { return chosen; }

std::string CannotReadText(const char* command, const std::string& file) {
    return std::string("kinecalc-cli ") + command + Pick(chosen, ": не удаётся прочитать ", ": cannot read ") + file;
}

std::string CannotWriteText(const char* command, const std::string& file) {
    return std::string("kinecalc-cli ") + command + Pick(chosen, ": не удаётся записать ", ": cannot write ") + file;
}

}  // namespace kinecalc::cli
