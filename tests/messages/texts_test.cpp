// Every code of the calculator, the machine files and the batch command has words in both
// languages, and the English ones are English through and through.
#include <gtest/gtest.h>

#include <string>

#include "messages/batch_texts.h"
#include "messages/calculator_texts.h"
#include "messages/machine_file_texts.h"

namespace kinecalc {
namespace {

// This is narrower than a full Cyrillic check: only lead bytes 0xD0 and 0xD1 count. A lead byte in
// the last position is not tested, since no second byte follows it.
bool HasCyrillic(const std::string& text) {
    for (std::size_t n = 0; n + 1 < text.size(); ++n) {
        const auto lead = static_cast<unsigned char>(text[n]);
        if (lead == 0xD0 || lead == 0xD1) return true;  // U+0400..U+047F in UTF-8
    }
    return false;
}

TEST(CatalogueTexts, EveryCalculatorNoteInBothLanguages) {
    // The loop walks the enum values from 0 through SphericalSingle. Every note gets the same
    // machine, name and axis names so that each text has its values to fill in.
    for (int note = 0; note <= static_cast<int>(CalculatorNote::SphericalSingle); ++note) {
        CalculatorLine line;
        line.note = static_cast<CalculatorNote>(note);
        line.machine = "M";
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
    // Only kFreeAngleText is translated, and any other field text passes through unchanged.
    EXPECT_EQ(FieldText(Language::English, kFreeAngleText), "any");
    EXPECT_EQ(FieldText(Language::Russian, kFreeAngleText), "любое");
    EXPECT_EQ(FieldText(Language::English, "12.50000"), "12.50000");
}

TEST(CatalogueTexts, EveryBatchMessageInBothLanguages) {
    for (int code = 0; code <= static_cast<int>(BatchMessageCode::ViewerFailed); ++code) {
        for (std::int64_t number = 0; number < kBatchIntroLineCount; ++number) {
            // The path holds Cyrillic, and SourceMissing echoes its path (see "a.cls" below). So
            // SourceMissing, LogExists and Recoded are left out of the English Cyrillic check.
            const BatchMessage message{static_cast<BatchMessageCode>(code), "/data/деталь.up", number};
            const std::string russian = BatchText(Language::Russian, message);
            const std::string english = BatchText(Language::English, message);
            EXPECT_FALSE(russian.empty()) << code;
            if (message.code != BatchMessageCode::SourceMissing && message.code != BatchMessageCode::LogExists &&
                message.code != BatchMessageCode::Recoded) {
                EXPECT_FALSE(HasCyrillic(english)) << code << ": " << english;
            }
            // The viewer's failure line reads the same in both.
            if (message.code != BatchMessageCode::ViewerFailed) {
                EXPECT_NE(russian, english) << code;
            }
        }
    }
    // 4294967301 does not fit in 32 bits, so the OutOfMemory case checks that the whole int64
    // number is printed. The English endings differ by code ("Recoding stopped." vs "Stopped.").
    const struct {
        BatchMessage message;
        const char* russian;
        const char* english;
    } cases[] = {
        {{BatchMessageCode::FileError, {}, -2},
         "Ошибка работы с файлом.\n Код ошибки=-2 \n Расчет прерван....",
         "File error.\n Error code=-2 \n Recoding stopped."},
        {{BatchMessageCode::OutOfMemory, {}, 4294967301},
         "Недостаточно памяти для строки 4294967301.\n Код ошибки=-4 \n Расчет прерван....",
         "Not enough memory for line 4294967301.\n Error code=-4 \n Stopped."},
        {{BatchMessageCode::SourceMissing, "a.cls"},
         "Проверьте наличие Файла ->\n a.cls \n Расчет прерван....",
         "File not found ->\n a.cls \n Recoding stopped."},
        {{BatchMessageCode::ViewerFailed, {}, 3}, "WinExec failed; error code = 3", "WinExec failed; error code = 3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BatchText(Language::Russian, c.message), c.russian);
        EXPECT_EQ(BatchText(Language::English, c.message), c.english);
    }
    // The access kind picks the wording: "Write" gives 'запись', "Read" gives "for reading".
    EXPECT_EQ(OpenFailureText(Language::Russian, "p.up", FileAccess::Write), "Невозможно открыть файл:\n p.up \n на 'запись' \n");
    EXPECT_EQ(OpenFailureText(Language::English, "p.up", FileAccess::Read), "Cannot open the file:\n p.up \n for reading \n");
    for (const BatchFileKind kind : {BatchFileKind::Nc, BatchFileKind::Clsf}) {
        const FileDialogSettings russian = FileDialogSettingsFor(Language::Russian, kind);
        const FileDialogSettings english = FileDialogSettingsFor(Language::English, kind);
        EXPECT_FALSE(HasCyrillic(english.title + english.filter));
        // Only the title and filter are translated; the default extension is the same in both
        // languages.
        EXPECT_EQ(russian.defaultExtension, english.defaultExtension);
    }
}

TEST(CatalogueTexts, EveryMachineFaultInBothLanguages) {
    // Every fault is tried with every machine part, and the Russian text must contain Cyrillic.
    for (int fault = 0; fault <= static_cast<int>(MachineFault::EmptyPipe); ++fault) {
        for (int part = 0; part <= static_cast<int>(MachinePart::AxisPoint); ++part) {
            MachineFinding finding{"m.json", 0, 0, "/x", "code", static_cast<MachineFault>(fault), {"B", "C"}, 3,
                                   static_cast<MachinePart>(part)};
            const std::string russian = MachineFaultText(Language::Russian, finding);
            const std::string english = MachineFaultText(Language::English, finding);
            EXPECT_TRUE(HasCyrillic(russian)) << fault;
            EXPECT_FALSE(HasCyrillic(english)) << fault << ": " << english;
            // FormatFinding prefixes the file name and the JSON path, each followed by ": ".
            EXPECT_EQ(FormatFinding(Language::English, finding), "m.json: /x: " + english);
        }
    }
    // Built-in row 2's limits print with one decimal and a sign.
    EXPECT_EQ(BuiltInMachineSummary(Language::English, 2), "Variaxis-630 - axes A (-120.0,+30.0), C (-360.0,+360.0)");
}

}  // namespace
}  // namespace kinecalc
