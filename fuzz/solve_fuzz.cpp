// One calculation with any field texts, for every catalogue row and random own
// machines (built-in schemes and general ones) in both methods:
// every field text written is a plain fixed number, no message holds a
// non-finite number, angles to vector gives a unit vector, and vector to
// angles solves the direction that was typed (or (0, 0, 1) for a zero one).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "messages/calculator_texts.h"
#include "calculator/solve.h"
#include "engine/catalogue.h"
#include "engine/tolerance.h"
#include "fuzz/field_record.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/random_machine.h"

using namespace kinecalc;
using namespace kinecalc::fuzz;

namespace {

constexpr Field kAngleFields[3] = {Field::E1, Field::E2, Field::E3};
constexpr Field kVectorFields[3] = {Field::E4, Field::E5, Field::E6};

// Values of the machine choice past the catalogue rows.
constexpr int kOwnScheme = MachineCount;
constexpr int kOwnGeneral = MachineCount + 1;

// The number a calculation takes from a field text: strtod's decimal prefix
// after blanks; 0 when there is none or it is beyond the double range.
double TypedNumber(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && IsCBlank(text[at])) ++at;
    double value = 0;
    bool outOfRange = false;
    if (ReferenceDecimal(text.c_str() + at, value, outOfRange) == nullptr || outOfRange) return 0.0;
    return value;
}

double FieldValue(const CheckedFields& fields, Field field, bool first) {
    const std::string text = first ? fields.FirstWritten(field).value_or("") : fields.Text(field);
    return std::strtod(text.c_str(), nullptr);
}

// The typed vector must come back as its own direction, scaled to unit
// length in long double without overflow; a vector shorter than the
// tolerance is the zero vector and becomes (0, 0, 1). Lengths within a
// hair of either threshold may go either way and are not judged.
void CheckCheckedVector(const double* typed, const CheckedFields& fields, const std::string& input) {
    long double largest = 0;
    for (int n = 0; n < 3; ++n) largest = std::fmax(largest, std::fabs(static_cast<long double>(typed[n])));
    long double length = 0;
    if (largest > 0) {
        long double sum = 0;
        for (int n = 0; n < 3; ++n) {
            const long double scaled = typed[n] / largest;
            sum += scaled * scaled;
        }
        length = largest * std::sqrt(sum);
    }
    const auto near = [](long double a, long double b) { return std::fabs(a - b) <= b * 1e-9L; };
    if (near(length, Eps) || near(length, 1 + Eps) || near(length, 1 - Eps)) return;
    long double expected[3] = {0, 0, 1};
    if (length > Eps) {
        for (int n = 0; n < 3; ++n) expected[n] = typed[n] / length;
        // Within the tolerance of unit length the vector is used as typed.
        if (std::fabs(length - 1) <= Eps)
            for (int n = 0; n < 3; ++n) expected[n] = typed[n];
    }
    for (int n = 0; n < 3; ++n) {
        const double shown = FieldValue(fields, kVectorFields[n], true);
        Require(std::fabs(shown - expected[n]) <= 1e-8L,
                "checked vector component " + std::to_string(n + 1) + " of " + input + " is " +
                    std::to_string(shown) + ", expected " + std::to_string(static_cast<double>(expected[n])));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    const int machine = provider.ConsumeIntegralInRange<int>(0, kOwnGeneral);
    const int method = provider.ConsumeIntegralInRange<int>(0, 1);
    const bool auxVisible = provider.ConsumeBool();
    std::unique_ptr<OwnMachine> own;
    std::string input = "machine " + std::to_string(machine);
    if (machine >= kOwnScheme) {
        std::string text;
        own = RandomOwnMachine(provider, machine == kOwnGeneral, text);
        if (!own) return 0;
        input = "machine " + text;
    }
    input += " method " + std::to_string(method) + ":";
    std::string texts[6];
    for (std::string& text : texts) {
        text = provider.ConsumeRandomLengthString(40);
        input += " " + Shown(text);
    }

    CheckedFields fields;
    fields.SetAuxVisible(auxVisible);
    // A general machine leaves its outer axis free at a pole, whichever slot it is.
    if (own && own->Scheme() == SchemeGeneral) fields.AllowAnyAngle();
    for (int n = 0; n < 3; ++n) {
        fields.FieldHolder::SetText(kAngleFields[n], texts[n]);
        fields.FieldHolder::SetText(kVectorFields[n], texts[3 + n]);
    }
    const LogMessageSink log = [&](const CalculatorLine& line) {
        for (Language language : {Language::Russian, Language::English})
            RequireFinite(CalculatorText(language, line), "message of " + input);
    };
    Solve(own ? static_cast<const Machine&>(*own) : BuiltInMachine(machine), method, fields, log);

    if (method == 0) {
        double sum = 0;
        for (const Field field : kVectorFields) {
            const double component = FieldValue(fields, field, false);
            sum += component * component;
        }
        Require(std::fabs(std::sqrt(sum) - 1) <= 1e-7, "vector of " + input + " is not of unit length");
    } else {
        const double typed[3] = {TypedNumber(texts[3]), TypedNumber(texts[4]), TypedNumber(texts[5])};
        CheckCheckedVector(typed, fields, input);
    }
    return 0;
}
