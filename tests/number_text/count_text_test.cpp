/*
 * Checks that RussianCount picks the singular, "few" or "many" form from the last digit, with
 * 11–14 in the last two digits taking "many": 111 takes "many", 4492 "few", 1001 the singular.
 */
#include <gtest/gtest.h>

#include "number_text/count_text.h"

namespace kinecalc {
namespace {

TEST(RussianCount, TakesTheFormOfTheLastDigitsExceptElevenToFourteen) {
    const struct {
        std::uint64_t count;
        const char* text;
    } cases[] = {
        {0, "0 движений"},     {1, "1 движение"},      {2, "2 движения"},      {4, "4 движения"},
        {5, "5 движений"},     {11, "11 движений"},    {12, "12 движений"},    {14, "14 движений"},
        {21, "21 движение"},   {22, "22 движения"},    {111, "111 движений"},  {4492, "4492 движения"},
        {1001, "1001 движение"}, {1000000, "1000000 движений"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RussianCount(c.count, "движение", "движения", "движений"), c.text) << c.count;
}

}  // namespace
}  // namespace kinecalc
