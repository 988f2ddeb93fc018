// Steps of a calculation shared by the catalogue rows and own machines, so
// that an own machine reports in exactly the catalogue's words.
#pragma once

#include <string>

#include "calculator/fields.h"
#include "calculator/report_sink.h"
#include "calculator/solve.h"
#include "engine/machine.h"

namespace kinecalc {

// Reports every present axis outside its travel.
void CheckLimits(const Machine& machine, const double* angles, const LogMessageSink& log);

// Reads i, j, k from the fields with the catalogue's input check and messages,
// and shows the checked vector.
void ReadCheckedVector(Fields& fields, double* vector, const LogMessageSink& log);

}  // namespace kinecalc
