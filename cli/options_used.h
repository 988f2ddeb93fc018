// Options of which a command takes a given number, such as exactly one of
// --angles and --vector.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>

#include <CLI/CLI.hpp>

namespace kinecalc::cli {

// The argument parser's option groups count these too, but it takes an empty
// argument for a group's name and then loops forever on an unknown option
// after it. So the commands list such options under one help heading and
// count them here, first thing in their callback, with the parser's own
// message.
inline void RequireOptionsUsed(std::initializer_list<const CLI::Option*> options, std::size_t min, std::size_t max) {
    std::size_t used = 0;
    std::string list;
    for (const CLI::Option* option : options) {
        if (option->count() > 0) ++used;
        if (!list.empty()) list += ',';
        list += option->get_name(false, true);
    }
    if (used < min || used > max) throw CLI::RequiredError::Option(min, max, used, list);
}

}  // namespace kinecalc::cli
