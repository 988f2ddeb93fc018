/*
 * Turns what the two file readers noted, plus any file that yielded no motion, into comparison
 * findings and merges them into the comparison's list by NC motion. NC notes are placed by a
 * binary search over the NC motions' lines. CLSF notes first find their CL motion the same way,
 * then one walk over the reversed alignment steps maps each to an NC motion. The merge needs
 * `findings` already ordered by motion.
 */
#include "compare/reading_findings.h"

#include <algorithm>
#include <iterator>

#include "check/program_files.h"

namespace kinecalc::compare {

namespace {

// Every reader finding kind other than these three becomes Unsupported.
CompareKind KindOf(check::FindingKind kind) {
    switch (kind) {
    case check::FindingKind::Number: return CompareKind::Number;
    case check::FindingKind::Frame: return CompareKind::Frame;
    case check::FindingKind::Empty: return CompareKind::Empty;
    default: return CompareKind::Unsupported;
    }
}

// The first motion of `list` at or after `line`; Size() when none is.
std::uint64_t FirstMotionFrom(const MotionList& list, std::uint64_t line) {
    std::uint64_t low = 0, high = list.Size();
    while (low < high) {
        const std::uint64_t middle = low + (high - low) / 2;
        if (list.motions[middle].line < line) low = middle + 1;
        else high = middle;
    }
    return low;
}

CompareFinding FromNote(const ReadNote& note, const check::CheckOptions& options, CompareFile file) {
    check::Finding reading = check::ReadingFinding(note, options);
    CompareFinding finding;
    finding.kind = KindOf(reading.kind);
    finding.severity = reading.severity;
    finding.file = file;
    finding.reading = std::move(reading.facts);
    return finding;
}

CompareFinding EmptyFinding(CompareFile file) {
    CompareFinding finding;
    finding.kind = CompareKind::Empty;
    finding.severity = Severity::Error;
    finding.file = file;
    finding.reading.code = check::DetailCode::Empty;
    return finding;
}

}  // namespace

void AddReadingFindings(const ReadNotes& ncNotes, const ReadNotes& clsfNotes, const MotionList& nc,
                        const MotionList& clsf, const check::ChunkedStore<AlignStep>& reversedSteps,
                        const check::CheckOptions& options, std::vector<CompareFinding>& findings) {
    const CompareFile ncFile = CompareFile::Nc;
    const CompareFile clsfFile = CompareFile::Clsf;
    std::vector<CompareFinding> reading;
    // An empty list gets an Error finding whether or not its reader left a note.
    if (nc.Size() == 0) reading.push_back(EmptyFinding(ncFile));
    if (clsf.Size() == 0) reading.push_back(EmptyFinding(clsfFile));
    for (const ReadNote& note : ncNotes.InLineOrder()) {
        CompareFinding finding = FromNote(note, options, ncFile);
        finding.line = finding.lastLine = note.firstLine;
        // A note past the last motion gets Size() here; the clamp below moves it onto the last
        // motion.
        finding.motion = finding.lastMotion = FirstMotionFrom(nc, note.firstLine);
        reading.push_back(std::move(finding));
    }
    // The CL motions the CLSF file's findings stand at, in order; one walk of
    // the alignment finds the NC motion each is lined up with.
    const std::vector<ReadNote> clsfInOrder = clsfNotes.InLineOrder();
    std::vector<std::uint64_t> clMotions;
    for (const ReadNote& note : clsfInOrder) clMotions.push_back(FirstMotionFrom(clsf, note.firstLine));
    // Notes the walk never reaches keep nc.Size() and land on the last motion.
    std::vector<std::uint64_t> ncMotions(clMotions.size(), nc.Size());
    std::size_t next = 0;
    // i counts NC motions passed and j CL motions. Extra passes an NC motion only, Match passes
    // both, and any other step passes a CL motion only. Before a step passes CL motion j, every
    // waiting note at or before j takes the current i. Example: steps Match, Extra, Match and a
    // note at CL motion 1: the third step sees i = 2, so the note stands at NC motion 2.
    std::uint64_t i = 0, j = 0;
    const std::uint64_t steps = reversedSteps.Size();
    for (std::uint64_t n = 0; n < steps && next < clMotions.size(); ++n) {
        const AlignStep step = reversedSteps[steps - 1 - n];
        if (step == AlignStep::Extra) {
            ++i;
            continue;
        }
        while (next < clMotions.size() && clMotions[next] <= j) ncMotions[next++] = i;
        if (step == AlignStep::Match) ++i;
        ++j;
    }
    for (std::size_t k = 0; k < clsfInOrder.size(); ++k) {
        CompareFinding finding = FromNote(clsfInOrder[k], options, clsfFile);
        finding.clsfLine = finding.clsfLastLine = clsfInOrder[k].firstLine;
        finding.motion = finding.lastMotion = ncMotions[k];
        reading.push_back(std::move(finding));
    }
    if (reading.empty()) return;
    // The last motion stands for a line past every motion: the plot marks it there.
    const std::uint64_t last = nc.Size() == 0 ? 0 : nc.Size() - 1;
    for (CompareFinding& finding : reading) finding.motion = finding.lastMotion = std::min(finding.motion, last);
    // The stable sort keeps empty-file findings, then NC notes, then CLSF notes in that order at
    // one motion. std::merge takes equal elements from its first range first, so reading findings
    // precede the comparison's own at a motion.
    std::stable_sort(reading.begin(), reading.end(),
                     [](const CompareFinding& a, const CompareFinding& b) { return a.motion < b.motion; });
    std::vector<CompareFinding> merged;
    merged.reserve(findings.size() + reading.size());
    std::merge(reading.begin(), reading.end(), findings.begin(), findings.end(), std::back_inserter(merged),
               [](const CompareFinding& a, const CompareFinding& b) { return a.motion < b.motion; });
    findings = std::move(merged);
}

}  // namespace kinecalc::compare
