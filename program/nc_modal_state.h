// The modal state of an NC program as the recoder follows it: the positioning
// mode (G90 absolute, G91 incremental) and the rotary axes A, B and C. One
// block at a time, no files: a block is tested as a string.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/machine.h"

namespace kinecalc {

// What one block says to the modal state, read without it: the parallel
// recoder reads blocks on many threads and applies them in file order.
struct NcBlockWords {
    enum class Mode : std::uint8_t { Keep, Absolute, Incremental };
    Mode mode = Mode::Keep;        // the last G90 or G91 of the block
    bool present[3] = {false, false, false};  // a finite A, B, C value
    double word[3] = {0, 0, 0};
    bool carriageReturn = false;   // a CR not part of the line end
};

class NcModalState {
public:
    // Applies one block (a line without its line end) and returns the pose
    // after it, valid until the next call.
    //
    // - G words are read only when the first G of the block has a value; then
    //   every G whose value is exactly 90 or 91 sets the mode, the last one
    //   winning.
    // - Only the first A, the first B and the first C of the block count (exact
    //   case); an address with no number after it is not there.
    // - Absolute mode: an axis with a word takes its value, the others keep
    //   theirs. Incremental mode: each axis adds its word's value, or 0 when
    //   the block has none, to its previous value.
    // - A value beyond the double range counts as no word, and an incremental
    //   sum beyond it keeps the previous value: the pose is always finite.
    const AxisAngles& Apply(std::string_view block) { return Apply(Read(block)); }

    // The two halves of Apply: reading a block depends on nothing before it,
    // applying its words does.
    static NcBlockWords Read(std::string_view block);
    const AxisAngles& Apply(const NcBlockWords& words);

    const AxisAngles& Pose() const { return pose_; }
    // Whether the last block held a carriage return (one not part of its
    // line end), noticed in the same pass that finds its letters: the
    // recoder blanks those in the log and otherwise copies the block as it is.
    bool BlockHadCarriageReturn() const { return carriageReturn_; }
    bool Incremental() const { return incremental_; }

private:
    AxisAngles pose_ = {0, 0, 0};
    bool incremental_ = false;  // programs start in G90
    bool carriageReturn_ = false;
};

}  // namespace kinecalc
