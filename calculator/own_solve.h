// The calculation of the window for an own machine: a built-in scheme under
// the user's name and limits runs the catalogue's steps for that scheme; a
// general machine shows its first two solutions in the fields and reports
// every solution with its limit status.
#pragma once

#include "calculator/fields.h"
#include "calculator/report_sink.h"
#include "calculator/solve.h"
#include "machines/own_machine.h"

namespace kinecalc {

void SolveOwn(const OwnMachine& machine, int methodIndex, Fields& fields, const LogMessageSink& log,
              SolveSolutions* solutions = nullptr);

// The message prefix of an own machine, "name>", as the catalogue rows have.
std::string OwnMessagePrefix(const OwnMachine& machine);

}  // namespace kinecalc
