// The motions of the two files as the comparison keeps them: one compact
// record each, the tool direction and the tip in program coordinates (mm).
#pragma once

#include <cmath>
#include <cstdint>

#include "check/chunked_store.h"

namespace kinecalc::compare {

// 40 bytes. The tip stays in double: it is compared to a hundredth of a
// millimetre on parts a metre long. A single-precision unit direction turns
// by at most about 1e-5 degrees, a thousandth of the default angle
// tolerance; both files' directions are rounded the same way, so equal
// directions stay equal.
struct ComparedMotion {
    double tip[3];        // NaN in tip[0] when the tip is unknown (TCP off, no geometry)
    float direction[3];   // unit
    std::uint32_t line;   // 1-based source line

    bool HasTip() const { return !std::isnan(tip[0]); }
};

struct MotionList {
    check::ChunkedStore<ComparedMotion> motions;
    check::ChunkedStore<std::uint8_t> rapid;  // 1 for a motion at rapid; NC only

    std::uint64_t Size() const { return motions.Size(); }
    std::uint64_t MemoryBytes() const { return motions.MemoryBytes() + rapid.MemoryBytes(); }
};

// Source lines beyond this do not fit a record: such a file is refused.
inline constexpr std::uint64_t LastComparedLine = 0xFFFFFFFFu;

}  // namespace kinecalc::compare
