// The two motion sequences lined up in order: each NC motion matched to at
// most one CL motion and each CL motion to at most one NC motion, at the
// least total cost of the matches plus a cost for every motion left alone.
//
// Costs, in units of one unmatched motion:
// - a matched pair costs its tip distance over MatchDistanceScale plus up to
//   one for its tool directions ((1 - cos) / 2, 1 for opposite ones). Tips
//   that agree are matched whatever their directions (a wrong angle is a
//   deviation, cheaper than a missing and an extra motion at 2); tips up to
//   about 2 mm apart still are (a 0.2 mm error on 0.5 mm steps is a
//   deviation: the neighbour is farther off), and a retract or clearance
//   position tens of millimetres from every CL point is left unmatched.
//   Without a tip (TCP off on a machine without geometry) only the
//   directions count.
// - an unmatched CL motion costs 1, an unmatched NC motion 1, or 0.9 at
//   rapid: where the count of motions forces one NC motion out and the
//   costs tie, a positioning move goes rather than a cut.
//
// Band: the cheapest path is sought in a band of BandCells CL motions
// around the path, centred on the cheapest cell of the row before, so the
// band follows the path wherever blocks are added or dropped. Memory is one
// row offset and two bits a cell per NC motion (24 bytes with the padding),
// time BandCells cost evaluations per NC motion. The band holds the jump a
// run of missing CL motions makes within one row: runs of up to
// BandHalfWidth dropped motions in a row, enough for what a post-processor
// drops or repeats (a point, a short retract, a tool change's handful of
// blocks), are placed by the band alone; added NC motions may run any
// length. A longer run of dropped motions (an NC program that starts late,
// an operation not posted) is found by looking ahead when an NC motion has
// no partner worth matching in the band (see FindAnchor); the scan costs
// time only at such motions.
#pragma once

#include <cstdint>

#include "check/chunked_store.h"
#include "compare/compared_motions.h"

namespace kinecalc::compare {

inline constexpr int BandHalfWidth = 32;
// A longer run of dropped CL motions: the path is found again where the NC
// motion and the AnchorRun - 1 after it agree with CL motions (each pair
// cheaper than AnchorCost) within AnchorScan motions beyond the band.
inline constexpr std::uint64_t AnchorScan = 4096;
inline constexpr std::uint64_t AnchorRun = 3;
inline constexpr double AnchorCost = 0.1;
inline constexpr int BandCells = 2 * BandHalfWidth + 1;
inline constexpr double MatchDistanceScale = 1.0;  // mm that cost as much as one unmatched motion
inline constexpr double UnmatchedCost = 1.0;
inline constexpr double UnmatchedRapidCost = 0.9;

enum class AlignStep : std::uint8_t { Match, Extra, Missing };  // Extra: an NC motion alone; Missing: a CL motion alone

double MatchCost(const ComparedMotion& nc, const ComparedMotion& clsf);

// The steps of the cheapest alignment, last to first (a walk in order reads
// them backwards). Returns the bytes the band held.
std::uint64_t Align(const MotionList& nc, const MotionList& clsf, check::ChunkedStore<AlignStep>& reversedSteps);

}  // namespace kinecalc::compare
