/*
 * Writes a count followed by its noun. Russian hands the choice among its three forms to
 * RussianCount; English uses the singular only for exactly one.
 */
#include "messages/counts.h"

#include "number_text/count_text.h"

namespace kinecalc {

std::string CountText(Language language, std::uint64_t count, const NounForms& noun) {
    if (language == Language::Russian) return RussianCount(count, noun.one, noun.few, noun.many);
    return std::to_string(count) + " " + (count == 1 ? noun.englishOne : noun.englishMany);
}

}  // namespace kinecalc
