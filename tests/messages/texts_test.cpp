// Every code of the calculator and the machine files has words in both
// languages, and the English ones are English through and through.
#include <gtest/gtest.h>

#include <string>

#include "messages/calculator_texts.h"
#include "messages/machine_file_texts.h"

namespace kinecalc {
namespace {

bool HasCyrillic(const std::string& text) {
    for (std::size_t n = 0; n + 1 < text.size(); ++n) {
        const auto lead = static_cast<unsigned char>(text[n]);
        if (lead == 0xD0 || lead == 0xD1) return true;  // U+0400..U+047F in UTF-8
    }
    return false;
}

TEST(CatalogueTexts, EveryCalculatorNoteInBothLanguages) {
    for (int note = 0; note <= static_cast<int>(CalculatorNote::SphericalSingle); ++note) {
        CalculatorLine line{static_cast<CalculatorNote>(note), "M"};
        line.name = "B";
        line.axes[1] = "B";
        line.axes[2] = "C";
        line.freeSlot = 2;
        const std::string russian = CalculatorText(Language::Russian, line);
        const std::string english = CalculatorText(Language::English, line);
        EXPECT_FALSE(russian.empty()) << note;
        EXPECT_FALSE(HasCyrillic(english)) << note << ": " << english;
        EXPECT_NE(russian, english) << note;
    }
    EXPECT_EQ(FieldText(Language::English, kFreeAngleText), "any");
    EXPECT_EQ(FieldText(Language::Russian, kFreeAngleText), "любое");
    EXPECT_EQ(FieldText(Language::English, "12.50000"), "12.50000");
}

TEST(CatalogueTexts, EveryMachineFaultInBothLanguages) {
    for (int fault = 0; fault <= static_cast<int>(MachineFault::EmptyPipe); ++fault) {
        for (int part = 0; part <= static_cast<int>(MachinePart::AxisPoint); ++part) {
            MachineFinding finding{"m.json", 0, 0, "/x", "code", static_cast<MachineFault>(fault), {"B", "C"}, 3,
                                   static_cast<MachinePart>(part)};
            const std::string russian = MachineFaultText(Language::Russian, finding);
            const std::string english = MachineFaultText(Language::English, finding);
            EXPECT_TRUE(HasCyrillic(russian)) << fault;
            EXPECT_FALSE(HasCyrillic(english)) << fault << ": " << english;
            EXPECT_EQ(FormatFinding(Language::English, finding), "m.json: /x: " + english);
        }
    }
    EXPECT_EQ(BuiltInMachineSummary(Language::English, 2), "Variaxis-630 - axes A (-120.0,+30.0), C (-360.0,+360.0)");
}

}  // namespace
}  // namespace kinecalc
