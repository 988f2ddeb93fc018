// A count with its noun in the form the count takes: Russian has three
// ("1 движение", "2 движения", "5 движений", "21 движение"), English two
// ("1 motion", "2 motions", "0 motions").
#pragma once

#include <cstdint>
#include <string>

#include "messages/language.h"

namespace kinecalc {

struct NounForms {
    const char* one;  // Russian: 1, 21, 101
    const char* few;  // 2-4, 22-24
    const char* many; // 0, 5-20, 11-14, 25-30
    const char* englishOne;
    const char* englishMany;
};

// "N " followed by the noun's form for the count in `language`.
std::string CountText(Language language, std::uint64_t count, const NounForms& noun);

}  // namespace kinecalc
