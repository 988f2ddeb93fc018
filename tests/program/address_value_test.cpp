#include <gtest/gtest.h>

#include <string>

#include "program/address_value.h"

namespace kinecalc {
namespace {

struct AddressCase {
    const char* text;
    char letter;
    int count;
    const char* value;  // the value text after the call
};

TEST(ExtractAddressValue, TakesTheValueCharactersAfterTheFirstOccurrenceOnly) {
    const AddressCase cases[] = {
        {"A20", 'A', 2, "20"},
        {"G1 A-72.202 C-25.935", 'A', 8, "-72.202 "},  // a trailing blank belongs to the value
        {"A 20", 'A', 3, " 20"},
        {"A+20", 'A', 3, "+20"},
        {"A20B30", 'A', 2, "20"},
        {"A20B30", 'B', 2, "30"},
        {"A=20", 'A', 0, "untouched"},
        {"a20", 'A', 0, "untouched"},
        {"(CAM) A20", 'A', 0, "untouched"},      // the A of CAM comes first and has no value
        {"(G-CODE) G91", 'G', 1, "-"},           // a minus sign alone is a value text
        {"X1 Y2", 'A', 0, "untouched"},
        {"", 'A', 0, "untouched"},
        {"A", 'A', 0, "untouched"},
        {"A1.2.3 4", 'A', 7, "1.2.3 4"},
        {"A\t20", 'A', 0, "untouched"},          // only the blank counts, not a tab
        {"A1e5", 'A', 1, "1"},
    };
    for (const AddressCase& c : cases) {
        std::string value = "untouched";
        EXPECT_EQ(ExtractAddressValue(c.text, c.letter, value), c.count) << c.text << " / " << c.letter;
        EXPECT_EQ(value, c.value) << c.text << " / " << c.letter;
    }
}

TEST(ExtractAddressValue, ReadsPastNulBytesAndKeepsValuesOfAnyLength) {
    std::string value;
    const std::string text("X\0A12", 5);
    EXPECT_EQ(ExtractAddressValue(text, 'A', value), 2);
    EXPECT_EQ(value, "12");
    const std::string longValue = "A" + std::string(5000, '9');
    EXPECT_EQ(ExtractAddressValue(longValue, 'A', value), 5000);
    EXPECT_EQ(value.size(), 5000u);
}

}  // namespace
}  // namespace kinecalc
