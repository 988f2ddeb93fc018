/*
 * Picks the Russian noun form for a count from its last one or two digits, then joins the count
 * and that form with a blank.
 */
#include "number_text/count_text.h"

namespace kinecalc {

int RussianPluralForm(std::uint64_t count) {
    const std::uint64_t lastTwo = count % 100;
    const std::uint64_t last = count % 10;
    // The teens come first: 111 ends in 1 yet takes the many form.
    if (lastTwo >= 11 && lastTwo <= 14) return 2;
    if (last == 1) return 0;
    if (last >= 2 && last <= 4) return 1;
    return 2;
}

std::string RussianCount(std::uint64_t count, const char* one, const char* few, const char* many) {
    const char* forms[] = {one, few, many};
    return std::to_string(count) + " " + forms[RussianPluralForm(count)];
}

}  // namespace kinecalc
