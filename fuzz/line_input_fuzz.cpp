// The one-line input on any line, for every machine (and one beyond the
// catalogue) in both methods: every field text it or the calculation writes
// is a plain fixed number, no message holds a non-finite number, blanking a
// key value keeps the line's length, and the vector length it appends is a
// finite number.
#include <cstddef>
#include <cstdint>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "messages/calculator_texts.h"
#include "calculator/line_input.h"
#include "engine/catalogue.h"
#include "fuzz/field_record.h"
#include "fuzz/fuzz_check.h"

using namespace kinecalc;
using namespace kinecalc::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    // Taken from the end of the input, so a text seed stays the line.
    const int machine = provider.ConsumeIntegralInRange<int>(0, MachineCount);
    const int method = provider.ConsumeIntegralInRange<int>(0, 1);
    const std::string line = provider.ConsumeRemainingBytesAsString();

    CheckedFields fields;
    if (IsMachineIndex(machine))
        EstrChange(BuiltInMachine(machine), method, true, line, fields,
                   [&](const CalculatorLine& message) {
                       for (Language language : {Language::Russian, Language::English})
                           RequireFinite(CalculatorText(language, message), "message of " + Shown(line));
                   });

    if (IsMachineIndex(machine)) {
        for (int slot = 0; slot < 3; ++slot) {
            const std::string key = MachineTable[machine].AxisName[slot];
            if (key.empty()) continue;
            std::string work = line;
            const int length = TakeKeyValue(work, key);
            Require(work.size() == line.size(), "TakeKeyValue changed the length of " + Shown(line));
            std::string value;
            Require(length == ExtractKeyValue(line, key, value),
                    "TakeKeyValue and ExtractKeyValue disagree on " + Shown(line));
        }
    }

    const std::string withLength = AppendVectorLength(line);
    Require(withLength.compare(0, line.size(), line) == 0 && withLength.compare(line.size(), 3, " = ") == 0,
            "AppendVectorLength changed the line " + Shown(line));
    const std::string length = withLength.substr(line.size() + 3);
    RequireFinite(length, "vector length of " + Shown(line));
    Require(IsFixedText(length, 10), "vector length " + Shown(length) + " is no fixed number");
    return 0;
}
