// Both files read into motion lists, streamed line by line: an NC program
// with the check's block reader (its modal state, G20, TCP switches) and a
// CLSF file with the check's CLSF reader (frame, UNITS/INCHES).
#pragma once

#include <filesystem>

#include "check/findings.h"
#include "compare/compared_motions.h"
#include "engine/machine.h"
#include "program/read_notes.h"
#include "program/read_status.h"

namespace kinecalc::compare {

// The tool direction of each NC motion comes from its angles through the
// machine; its tip is X, Y, Z with TCP on, and with TCP off the tip the
// machine's geometry puts there (machine readings origin + X, Y, Z), unknown
// without geometry. Returns 0, RecodeReadError or RecodeOutOfMemory (a file
// of more lines than a record holds counts as that too), or RecodeCancelled
// when `progress` asked to stop. What the reader could not follow goes to
// `notes` when given.
int ReadNcMotions(const Machine& machine, const std::filesystem::path& path, const check::CheckOptions& options,
                  MotionList& list, RecodeDetails* details = nullptr, ReadNotes* notes = nullptr,
                  const RecodeProgress& progress = {});

// Every GOTO, FROM and GOHOME: its point is the tip, its tool vector made a
// unit direction.
int ReadClsfMotions(const std::filesystem::path& path, const check::CheckOptions& options, MotionList& list,
                    RecodeDetails* details = nullptr, ReadNotes* notes = nullptr,
                    const RecodeProgress& progress = {});

}  // namespace kinecalc::compare
