// The check on several threads: the file read in line-aligned chunks, each
// line's words read on any thread, what a line inherits from the ones before
// (the modal state, G91 sums, '$' continuations, the kept tool axis) added
// in file order, its motions solved on any thread, and handed on in file
// order to the checks that choose over the whole program. The same oneTBB pipeline as
// the parallel recoders (program/source_chunks.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "check/findings.h"
#include "check/linear_check.h"
#include "check/solution_choice.h"
#include "engine/machine.h"
#include "program/clsf_reader.h"
#include "program/line_reader.h"
#include "program/nc_block_reader.h"

namespace kinecalc::check {

// The threads a check with these options runs on: 1 without oneTBB.
int CheckThreads(const CheckOptions& options);

// A motion as a decoder gives it; what a kind of program has no use for
// stays as it is.
struct ChunkMotion {
    std::uint64_t line = 0;
    MotionType type = MotionType::Feed;
    Pose pose{};          // NC: the programmed angles
    Vector vector{};      // CLSF: the tool vector; NC: the pose's, once solved
    ProgrammedMove move;  // the point and feed (CLSF: point and feed only)
};

struct CheckChunk {
    std::uint64_t firstLine = 0;  // lines of the file before this chunk
    std::string text;             // the lines one after another, without line ends
    std::vector<std::size_t> lineEnds;  // where each line's text ends in text
    // Each line read on its own by the scan stage: an NC program's blocks or
    // a CLSF file's statements, whichever the check reads.
    std::vector<NcBlockScan> blocks;
    std::vector<ClsfScan> statements;
    std::vector<ChunkMotion> motions;
    // CLSF: each motion's InverseWithin and, where they need nothing of the
    // motion before, its candidates, made ahead (kept in the chunk from run
    // to run: only a vector with a direction has them).
    std::vector<SolvedAhead> ahead;
    std::uint64_t failedLine = 0;  // memory ran out copying this line (from 1)

    std::size_t Lines() const { return lineEnds.size(); }
    std::string_view Line(std::size_t n) const {
        const std::size_t begin = n == 0 ? 0 : lineEnds[n - 1];
        return std::string_view(text).substr(begin, lineEnds[n] - begin);
    }
};

// Copies what the check reads of a machine's answer: the solutions in use,
// not the whole capacity (a kilobyte a motion otherwise).
inline void CopySolved(const InverseResult& from, InverseResult& to) {
    to.solvedVector = from.solvedVector;
    to.count = from.count;
    to.branches = from.branches;
    to.freeSlot = from.freeSlot;
    to.reachable = from.reachable;
    to.deviation = from.deviation;
    for (int s = 0; s < from.count; ++s) to.solutions[s] = from.solutions[s];
}

struct CheckStages {
    std::function<void(CheckChunk&)> scan;    // on any thread; none: decode reads the lines itself
    std::function<void(CheckChunk&)> decode;  // in file order
    std::function<void(CheckChunk&)> solve;   // on any thread
    std::function<void(CheckChunk&)> take;    // in file order
};

#ifdef KINECALC_HAVE_TBB
// Runs the stages over the reader's lines on `threads` threads, recording
// the index as the one-thread walk does. The reader reports its progress
// through the relay's callback (program/source_chunks.h), which the caller
// runs. Returns the line at which a chunk's copy ran out of memory, or 0.
std::uint64_t RunCheckPipeline(LineReader& reader, int threads, std::size_t chunkBytes,
                               std::vector<std::uint64_t>* indexOffsets, std::uint64_t indexStep,
                               const CheckStages& stages);

// Motions [0, count) in ranges of `range`: solve(first, end, ahead) on any
// thread, then take(first, end, ahead) in order, ahead holding what solve
// left for the range.
using RangeStage = std::function<void(std::uint64_t first, std::uint64_t end, std::vector<SolvedAhead>& ahead)>;
void RunRangesInOrder(std::uint64_t count, std::uint64_t range, int threads, const RangeStage& solve,
                      const RangeStage& take);
#endif

}  // namespace kinecalc::check
