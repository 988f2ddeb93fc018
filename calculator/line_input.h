// The one-line input: three numbers typed at once, in order or after the
// names of the machine's axes.
#pragma once

#include <string>
#include <string_view>

#include "calculator/fields.h"
#include "calculator/report_sink.h"
#include "engine/machine.h"

namespace kinecalc {

// Length of the value text after the first occurrence of key, copied into
// out; 0 when there is none (out untouched when the key is absent).
int ExtractKeyValue(std::string_view line, std::string_view key, std::string& out);

// As ExtractKeyValue; on success blanks the key and its value text in line.
int TakeKeyValue(std::string& line, std::string_view key);

// The change handler of the line: parses it into the fields of the method
// and runs Solve. Does nothing while the line is switched off.
void EstrChange(const Machine& machine, int methodIndex, bool lineEnabled, const std::string& line,
                Fields& fields, const LogMessageSink& log);

// Auto-fill: the three field texts of the method joined by single spaces.
std::string AutoFillLine(int methodIndex, const Fields& fields);

// The line with " = <length>" appended, the length of the vector of its
// first three numbers.
std::string AppendVectorLength(const std::string& line);

}  // namespace kinecalc
