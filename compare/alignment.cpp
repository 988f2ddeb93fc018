#include "compare/alignment.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace kinecalc::compare {

namespace {

constexpr double Infinite = std::numeric_limits<double>::infinity();
constexpr int CellBytes = (BandCells * 2 + 7) / 8;

// The step into each cell of one row's band, two bits a cell.
struct BandRow {
    std::uint32_t first;  // the CL count of the band's first cell (its column)
    std::array<std::uint8_t, CellBytes> steps;

    void Set(int cell, AlignStep step) {
        steps[cell / 4] = static_cast<std::uint8_t>(steps[cell / 4] | (static_cast<int>(step) << (cell % 4 * 2)));
    }
    AlignStep Get(int cell) const { return static_cast<AlignStep>((steps[cell / 4] >> (cell % 4 * 2)) & 3); }
};

struct Jump {
    std::uint64_t row;   // the row whose cheapest cell the path leaves
    std::uint64_t from;  // that cell's column
};

constexpr std::uint64_t NoAnchor = ~std::uint64_t{0};

// Where NC motion i finds its CL partner again at or after CL motion from,
// within AnchorScan motions: the first k whose pair and the AnchorRun - 1
// pairs after it agree.
std::uint64_t FindAnchor(const MotionList& nc, std::uint64_t i, const MotionList& clsf, std::uint64_t from) {
    const std::uint64_t end = std::min(clsf.Size(), from + AnchorScan);
    for (std::uint64_t k = from; k < end; ++k) {
        if (MatchCost(nc.motions[i], clsf.motions[k]) >= AnchorCost) continue;
        bool agree = true;
        for (std::uint64_t n = 1; n < AnchorRun && agree; ++n)
            agree = i + n < nc.Size() && k + n < clsf.Size() &&
                    MatchCost(nc.motions[i + n], clsf.motions[k + n]) < AnchorCost;
        if (agree) return k;
    }
    return NoAnchor;
}

// True when NC motion i has a partner worth matching among CL motions
// first..last (a pair cheaper than leaving both alone).
bool PartnerWithin(const MotionList& nc, std::uint64_t i, const MotionList& clsf, std::uint64_t first,
                   std::uint64_t last) {
    for (std::uint64_t k = first; k <= last && k < clsf.Size(); ++k)
        if (MatchCost(nc.motions[i], clsf.motions[k]) < 2 * UnmatchedCost) return true;
    return false;
}

}  // namespace

double MatchCost(const ComparedMotion& nc, const ComparedMotion& clsf) {
    const double dot = static_cast<double>(nc.direction[0]) * clsf.direction[0] +
                       static_cast<double>(nc.direction[1]) * clsf.direction[1] +
                       static_cast<double>(nc.direction[2]) * clsf.direction[2];
    double cost = (1 - std::clamp(dot, -1.0, 1.0)) / 2;
    if (nc.HasTip() && clsf.HasTip()) {
        const double dx = nc.tip[0] - clsf.tip[0], dy = nc.tip[1] - clsf.tip[1], dz = nc.tip[2] - clsf.tip[2];
        cost += std::sqrt(dx * dx + dy * dy + dz * dz) / MatchDistanceScale;
    }
    return cost;
}

std::uint64_t Align(const MotionList& nc, const MotionList& clsf, check::ChunkedStore<AlignStep>& reversedSteps) {
    // Cell (i, j): the first i NC motions aligned with the first j CL ones.
    const std::uint64_t rows = nc.Size(), columns = clsf.Size();
    const std::uint64_t lastFirst = columns + 1 > BandCells ? columns + 1 - BandCells : 0;
    check::ChunkedStore<BandRow> band;
    std::vector<double> previous(BandCells, Infinite), current(BandCells, Infinite);

    BandRow row{};
    row.first = 0;
    for (int cell = 0; cell < BandCells; ++cell) {
        if (static_cast<std::uint64_t>(cell) > columns) break;
        previous[cell] = cell * UnmatchedCost;
        if (cell > 0) row.Set(cell, AlignStep::Missing);
    }
    band.PushBack(row);
    std::uint64_t previousFirst = 0, best = 0;
    std::vector<Jump> jumps;
    std::uint64_t searchStep = 1, nextSearch = 0;

    for (std::uint64_t i = 1; i <= rows; ++i) {
        const ComparedMotion& motion = nc.motions[i - 1];
        const std::uint64_t centred = best > BandHalfWidth ? best - BandHalfWidth : 0;
        std::uint64_t first = std::max(previousFirst, std::min(centred, std::max(lastFirst, previousFirst)));
        // More CL motions dropped than the band holds: where this motion and
        // the next ones agree with CL motions further on, the path jumps
        // there, the motions between missing. Off the path the search backs
        // off (every 1, 2, 4, ... motions), so that files that do not belong
        // together cost no more than twice the scan.
        if (motion.HasTip() && best < columns) {
            if (PartnerWithin(nc, i - 1, clsf, best, best + BandHalfWidth)) {
                searchStep = 1;
            } else if (i - 1 >= nextSearch) {
                const std::uint64_t k = FindAnchor(nc, i - 1, clsf, best + BandHalfWidth + 1);
                if (k == NoAnchor) {
                    nextSearch = i - 1 + searchStep;
                    searchStep = std::min(2 * searchStep, AnchorScan);
                } else {
                    const double from = previous[best - previousFirst];
                    first = std::min(k - BandHalfWidth, std::max(lastFirst, previousFirst));
                    for (int cell = 0; cell < BandCells; ++cell) {
                        const std::uint64_t j = first + cell;
                        previous[cell] =
                            j <= columns ? from + static_cast<double>(j - best) * UnmatchedCost : Infinite;
                    }
                    jumps.push_back({i - 1, best});
                    previousFirst = first;
                    searchStep = 1;
                }
            }
        }
        const double extraCost = nc.rapid[i - 1] ? UnmatchedRapidCost : UnmatchedCost;
        row = BandRow{};
        row.first = static_cast<std::uint32_t>(first);
        double bestCost = Infinite;
        for (int cell = 0; cell < BandCells; ++cell) {
            const std::uint64_t j = first + cell;
            double cost = Infinite;
            AlignStep step = AlignStep::Match;
            if (j <= columns) {
                const std::uint64_t up = j - previousFirst;  // j >= previousFirst
                if (j >= 1 && j - 1 >= previousFirst && up - 1 < BandCells && previous[up - 1] < Infinite)
                    cost = previous[up - 1] + MatchCost(motion, clsf.motions[j - 1]);
                if (up < BandCells && previous[up] + extraCost < cost) {
                    cost = previous[up] + extraCost;
                    step = AlignStep::Extra;
                }
                if (cell > 0 && current[cell - 1] + UnmatchedCost < cost) {
                    cost = current[cell - 1] + UnmatchedCost;
                    step = AlignStep::Missing;
                }
            }
            current[cell] = cost;
            row.Set(cell, step);
            if (cost < bestCost) {
                bestCost = cost;
                best = j;
            }
        }
        band.PushBack(row);
        previous.swap(current);
        previousFirst = first;
    }

    // The CL motions after the last row's band are missing.
    std::uint64_t end = previousFirst;
    double endCost = Infinite;
    for (int cell = 0; cell < BandCells && previousFirst + cell <= columns; ++cell) {
        const double cost = previous[cell] + (columns - previousFirst - cell) * UnmatchedCost;
        if (cost < endCost) {
            endCost = cost;
            end = previousFirst + cell;
        }
    }
    for (std::uint64_t j = columns; j > end; --j) reversedSteps.PushBack(AlignStep::Missing);
    std::uint64_t i = rows, j = end;
    std::size_t jump = jumps.size();
    while (i > 0 || j > 0) {
        const BandRow& at = band[i];
        if (j >= at.first + static_cast<std::uint64_t>(BandCells)) {  // beyond the row's band: a jump came here
            while (jumps[jump - 1].row > i) --jump;
            for (; j > jumps[jump - 1].from; --j) reversedSteps.PushBack(AlignStep::Missing);
            continue;
        }
        const AlignStep step = at.Get(static_cast<int>(j - at.first));
        reversedSteps.PushBack(step);
        if (step != AlignStep::Missing) --i;
        if (step != AlignStep::Extra) --j;
    }
    return band.MemoryBytes();
}

}  // namespace kinecalc::compare
