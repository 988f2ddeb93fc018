// Where a reader could not follow one of the two files, as findings of
// their own among the comparison's: a number it could not take, an MSYS
// that turns the frame, a construct it does not understand, a file with no
// motion. A comparison of what was not understood must not look clean.
#pragma once

#include <vector>

#include "check/chunked_store.h"
#include "check/findings.h"
#include "compare/alignment.h"
#include "compare/compare_findings.h"
#include "compare/compared_motions.h"
#include "program/read_notes.h"

namespace kinecalc::compare {

// Severities and facts as the check gives them, with the file each is
// about. An NC file's finding stands at the first NC
// motion from its line, a CLSF file's at the NC motion lined up with the
// first CL motion from its line; `findings` (in NC-file order) takes them
// in that order, before the comparison's own at the same motion.
void AddReadingFindings(const ReadNotes& ncNotes, const ReadNotes& clsfNotes, const MotionList& nc,
                        const MotionList& clsf, const check::ChunkedStore<AlignStep>& reversedSteps,
                        const check::CheckOptions& options, std::vector<CompareFinding>& findings);

}  // namespace kinecalc::compare
