/*
 * Reads each file line by line through ForEachLine, which owns the file handle, numbers lines from
 * 1 and maps the line reader's state to a status code. The NC side runs each line through
 * NcBlockReader. For every motion it takes the direction from the machine's forward transform of
 * the three rotary axes. The tip comes from the linear axes under TCP, from the machine geometry
 * otherwise, or is NaN with neither; a rapid flag is stored alongside. The CLSF side stores the
 * reader's point and vector as given. Both copy the readers' notes out whatever the status.
 */
#include "compare/motion_reading.h"

#include <cstdio>
#include <limits>
#include <string_view>
#include <system_error>

#include "check/check_model.h"
#include "engine/machine_geometry.h"
#include "program/clsf_reader.h"
#include "program/line_reader.h"
#include "program/nc_block_reader.h"
#include "program/path_text.h"

namespace kinecalc::compare {

namespace {

// Streams the file's lines to perLine(lineNumber, text); 0 or a negative code.
template <typename PerLine>
int ForEachLine(const std::filesystem::path& path, RecodeDetails* details, const RecodeProgress& progress,
                PerLine perLine) {
    std::FILE* file = OpenFile(path, "rb");
    if (file == nullptr) return RecodeReadError;
    std::setvbuf(file, nullptr, _IONBF, 0);  // the reader buffers
    std::error_code error;
    // An unknown size is passed as 0; it feeds progress only.
    const auto size = std::filesystem::file_size(path, error);
    LineReader reader(file, error ? 0 : static_cast<std::uint64_t>(size), progress);
    std::string_view line;
    bool hasLineEnd = false;
    std::uint64_t number = 0;
    bool tooLong = false;
    while (reader.Next(line, hasLineEnd)) {
        // A line number must fit the record's 32-bit field. The next line past LastComparedLine
        // stops the read and is reported as out of memory, with that number as the failed line.
        if (++number > LastComparedLine) {
            tooLong = true;
            break;
        }
        perLine(number, line);
    }
    std::fclose(file);
    // Out of memory and too many lines come before read errors, and read errors before
    // cancellation, so one status is returned even when several apply.
    if (reader.OutOfMemory() || tooLong) {
        if (details != nullptr) details->failedLine = static_cast<std::int64_t>(number);
        return RecodeOutOfMemory;
    }
    if (reader.ReadFailed()) return RecodeReadError;
    if (reader.Cancelled()) return RecodeCancelled;
    return 0;
}

// Normalises the vector first, then stores single precision.
void SetDirection(ComparedMotion& motion, const ToolVector& vector) {
    const check::Vector unit = check::UnitVector(vector);
    for (int k = 0; k < 3; ++k) motion.direction[k] = static_cast<float>(unit[k]);
}

}  // namespace

int ReadNcMotions(const Machine& machine, const std::filesystem::path& path, const check::CheckOptions& options,
                  MotionList& list, RecodeDetails* details, ReadNotes* notes, const RecodeProgress& progress) {
    const MachineGeometry* geometry = machine.Geometry();
    Vec3 origin = {0, 0, 0};
    // An origin in the options overrides the geometry's own; without geometry it stays zero and is
    // not used.
    if (geometry != nullptr) origin = options.origin ? *options.origin : geometry->origin;
    NcBlockReader reader(options.tcpStart);
    const int status = ForEachLine(path, details, progress, [&](std::uint64_t number, std::string_view text) {
        const NcBlock& block = reader.Read(number, text);
        // Blocks without motion add no record.
        if (!block.motion) return;
        const NcState& state = reader.State();
        const double* axes = state.axes;
        const AxisAngles pose = {axes[3], axes[4], axes[5]};
        ComparedMotion motion;
        motion.line = static_cast<std::uint32_t>(number);
        SetDirection(motion, machine.Forward(pose).vector);
        // Under TCP the programmed linear axes are the tip itself.
        if (state.tcp) {
            for (int k = 0; k < 3; ++k) motion.tip[k] = axes[k];
        } else if (geometry != nullptr) {
            // The machine position is the origin plus the linear axes, and ProgramTip turns it
            // into a tip in program coordinates.
            const Vec3 position = {origin[0] + axes[0], origin[1] + axes[1], origin[2] + axes[2]};
            const Vec3 tip = ProgramTip(*geometry, pose.data(), position, options.toolLength, origin);
            for (int k = 0; k < 3; ++k) motion.tip[k] = tip[k];
        } else {
            for (double& value : motion.tip) value = std::numeric_limits<double>::quiet_NaN();
        }
        list.motions.PushBack(motion);
        // One flag per pushed motion keeps rapid index-aligned with motions.
        list.rapid.PushBack(block.type == MoveType::Rapid ? 1 : 0);
    });
    if (notes != nullptr) *notes = reader.Notes();
    return status;
}

int ReadClsfMotions(const std::filesystem::path& path, const check::CheckOptions& options, MotionList& list,
                    RecodeDetails* details, ReadNotes* notes, const RecodeProgress& progress) {
    ClsfReader reader(options.frame);
    auto add = [&] {
        const ClsfMove& move = reader.Motion();
        ComparedMotion motion;
        motion.line = static_cast<std::uint32_t>(move.line);
        for (int k = 0; k < 3; ++k) motion.tip[k] = move.point[k];
        SetDirection(motion, move.vector);
        list.motions.PushBack(motion);
    };
    const int status = ForEachLine(path, details, progress, [&](std::uint64_t number, std::string_view text) {
        // Each time Read reports a completed motion, the reader's current motion is stored.
        if (reader.Read(number, text)) add();
    });
    // Finish runs only after a full read and may complete one last motion. No rapid flags are kept
    // for CLSF.
    if (status == 0 && reader.Finish()) add();
    if (notes != nullptr) *notes = reader.Notes();
    return status;
}

}  // namespace kinecalc::compare
