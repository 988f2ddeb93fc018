#pragma once

#include "calculator/fields.h"
#include "calculator/report_sink.h"

namespace kinecalc {

// The one calculation of the window: reads the input fields of the method
// (0 = angles to vector, other = vector to angles), checks and corrects them,
// runs the machine's branch and the engine once, checks the travel limits,
// writes every result field and reports each finding through log.
void Solve(int machineIndex, int methodIndex, Fields& fields, const LogMessageSink& log);

}  // namespace kinecalc
