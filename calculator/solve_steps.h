// Steps of a calculation shared by the catalogue rows and own machines, so
// that an own machine reports in exactly the catalogue's words.
#pragma once

#include <string>

#include "calculator/fields.h"
#include "calculator/report_sink.h"
#include "calculator/solve.h"
#include "engine/machine.h"

namespace kinecalc {

// Reports every present axis outside its travel: prefix + "! A -120.0°..30.0°".
void CheckLimits(const Machine& machine, const double* angles, const std::string& prefix, const LogMessageSink& log);

// Reads i, j, k from the fields with the catalogue's input check and messages,
// and shows the checked vector.
void ReadCheckedVector(Fields& fields, double* vector, const LogMessageSink& log);

// The catalogue's calculation for a built-in scheme type under another
// machine's name and limits: the steps every row of that scheme takes
// (wrapping of the present axes, the 45-degree heads' k < 0 correction and
// further solutions, the single axes' i or j note, the uniqueness note of
// type 4, the spherical notes), none of one row's own corrections.
void SolveBuiltInScheme(const Machine& machine, int methodIndex, Fields& fields, const LogMessageSink& log,
                        SolveSolutions* solutions = nullptr);

}  // namespace kinecalc
