// The recoders' number scan and fixed format: ParseDecimal reads what strtod
// reads at the same place (decimal forms only) bit for bit, ScanDecimals
// reads what a strtod loop reads, and FormatFixed8 prints what printf prints.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "program/decimal_scan.h"
#include "fuzz/fuzz_check.h"

using namespace kinecalc;
using namespace kinecalc::fuzz;

namespace {

// Gives printf's "%.8f" text of the value, which FormatFixed8 is held to; the buffer is eight
// bytes larger than FixedTextCapacity, and snprintf cuts any longer text.
std::string Printed(double value) {
    char text[FixedTextCapacity + 8];
    std::snprintf(text, sizeof text, "%.8f", value);
    return text;
}

// FormatFixed8 gets exactly FixedTextCapacity bytes and returns the end of its text, which must be
// non-empty, leave at least one byte unused and equal printf's text.
void CheckFormat(double value) {
    char text[FixedTextCapacity];
    const char* end = FormatFixed8(text, value);
    Require(end > text && static_cast<std::size_t>(end - text) < FixedTextCapacity,
            "FormatFixed8 overran its room for " + Printed(value));
    const std::string made(text, static_cast<std::size_t>(end - text));
    Require(made == Printed(value), "FormatFixed8 gives " + made + ", printf " + Printed(value));
}

// Replays ScanDecimals with a ReferenceDecimal loop: skip blanks (and ',' or '/' when
// commaSlashBlank is set), read one number, and stop at the first text that is no number or after
// six.
void CheckScan(const std::string& text, bool commaSlashBlank) {
    double values[6];
    const char* begin = text.c_str();
    const char* end = begin + text.size();
    const int count = ScanDecimals(begin, end, values, 6, commaSlashBlank);
    int expected = 0;
    for (const char* p = begin; expected < 6;) {
        while (p < end && (IsCBlank(*p) || (commaSlashBlank && (*p == ',' || *p == '/')))) ++p;
        double number = 0;
        bool outOfRange = false;
        const char* next = ReferenceDecimal(p, number, outOfRange);
        if (next == nullptr) break;
        // Checking expected < count first means a slot that ScanDecimals did not fill is never
        // compared.
        Require(expected < count && SameBits(values[expected], number),
                "ScanDecimals of " + Shown(text) + " differs from strtod at number " + std::to_string(expected + 1));
        p = next;
        ++expected;
    }
    Require(count == expected, "ScanDecimals of " + Shown(text) + " converted " + std::to_string(count) +
                                   " numbers, strtod " + std::to_string(expected));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* begin = text.c_str();

    // One number exactly at the start: no blank is skipped.
    double expected = 0;
    bool outOfRange = false;
    // ParseDecimal skips no blanks, so a leading blank means no number is expected; an empty input
    // points at the NUL from c_str, where ReferenceDecimal finds none.
    const char* expectedEnd = IsCBlank(*begin) ? nullptr : ReferenceDecimal(begin, expected, outOfRange);
    // A marker value: when no number is read, ParseDecimal must leave value untouched, still
    // 12345.
    double value = 12345;
    const char* end = ParseDecimal(begin, begin + text.size(), value);
    Require(end == expectedEnd, "ParseDecimal of " + Shown(text) + " ends at " +
                                    std::to_string(end ? end - begin : -1) + ", strtod at " +
                                    std::to_string(expectedEnd ? expectedEnd - begin : -1));
    Require(end != nullptr ? SameBits(value, expected) : value == 12345,
            "ParseDecimal of " + Shown(text) + " reads " + Printed(value) + ", strtod " + Printed(expected));
    if (end != nullptr) CheckFormat(value);

    CheckScan(text, false);
    CheckScan(text, true);

    // Any bit pattern, NaN and infinities included, prints as printf does.
    if (size >= sizeof(double)) {
        // memcpy reinterprets the first eight input bytes as a double without an alignment
        // requirement on data.
        double bits;
        std::memcpy(&bits, data, sizeof bits);
        CheckFormat(bits);
    }
    return 0;
}
