/*
 * Turns one CLSF text line into a ClsfMotion. FindStatementArguments cuts the line after a motion
 * keyword, and DecodeClsfMotion then needs exactly six scanned numbers, all finite, which it
 * splits into the point and the tool vector.
 */
#include "program/clsf_statement.h"

#include <cmath>

#include "program/decimal_scan.h"

namespace kinecalc {

namespace {

bool FindStatementArguments(std::string_view line, std::string_view& arguments) {
    // The words are tried in this order, not by position, so a line holding both FROM/ and GOTO/
    // is read after GOTO/, wherever each one stands.
    for (const std::string_view word : {std::string_view("GOTO/"), std::string_view("FROM/"),
                                        std::string_view("GOHOME/")}) {
        const std::size_t at = line.find(word);
        if (at != std::string_view::npos) {
            arguments = line.substr(at + word.size());
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<ClsfMotion> DecodeClsfMotion(std::string_view line) {
    std::string_view arguments;
    if (!FindStatementArguments(line, arguments)) return std::nullopt;
    double numbers[6];
    if (ScanDecimals(arguments.data(), arguments.data() + arguments.size(), numbers, 6, true) != 6)
        return std::nullopt;
    for (const double number : numbers)
        if (!std::isfinite(number)) return std::nullopt;
    return ClsfMotion{{numbers[0], numbers[1], numbers[2]}, {numbers[3], numbers[4], numbers[5]}};
}

}  // namespace kinecalc
