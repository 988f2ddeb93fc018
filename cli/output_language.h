// The language of the command line's reports: --language ru|en, else the
// locale's (Russian for a Russian locale, English otherwise).
#pragma once

#include <CLI/CLI.hpp>

#include "messages/language.h"

namespace kinecalc::cli {

// Adds --language to the program; it may stand before or after the command.
void AddLanguageOption(CLI::App& app);

// The language chosen for this run; the locale's until --language is read.
Language OutputLanguage();

}  // namespace kinecalc::cli
