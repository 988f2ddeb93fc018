// A count with its noun in the right Russian form: "1 движение",
// "2 движения", "5 движений", "11 движений", "21 движение".
#pragma once

#include <cstdint>
#include <string>

namespace kinecalc {

// Which of the three forms a count takes: 0 for one (1, 21, 101),
// 1 for few (2-4, 22-24), 2 for many (0, 5-20, 11-14, 25-30).
int RussianPluralForm(std::uint64_t count);

// "N " followed by the form of the noun the count takes.
std::string RussianCount(std::uint64_t count, const char* one, const char* few, const char* many);

}  // namespace kinecalc
