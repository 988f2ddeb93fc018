// The language of the command line's reports: --language ru|en, else the
// locale's (Russian for a Russian locale, English otherwise).
#pragma once

#include <string>

#include <CLI/CLI.hpp>

#include "messages/language.h"

namespace kinecalc::cli {

// Adds --language to the program; it may stand before or after the command.
void AddLanguageOption(CLI::App& app);

// The language chosen for this run; the locale's until --language is read.
Language OutputLanguage();

// "kinecalc-cli COMMAND: cannot read FILE" (or write) in the output language:
// a run that failed on a file. Usage errors stay in English, as the argument
// parser's own and the help are.
std::string CannotReadText(const char* command, const std::string& file);
std::string CannotWriteText(const char* command, const std::string& file);

}  // namespace kinecalc::cli
