// The check of one program's motions, fed in source order: poses given (NC)
// or tool vectors given (CLSF). Both end in the same result: the summary,
// the findings and compact per-motion data for a plot.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "check/check_model.h"
#include "check/chunked_store.h"
#include "check/findings.h"
#include "check/linear_check.h"
#include "check/solution_choice.h"

namespace kinecalc::check {

// One motion for the plot. Single precision is finer than a pixel of any
// plot and halves the memory; findings and exported angles use the exact
// doubles, computed when the motion was checked.
struct PlotMotion {
    std::uint64_t line;
    float axis[AxisSlots];
    float tilt;  // degrees of the tool vector from +k
};

// Where the linear axes stand after a motion and its feed, for the plot;
// kept only for a machine with geometry, one for each PlotMotion.
struct PlotTravel {
    float position[3];   // X, Y, Z machine readings, mm
    float feed;          // programmed path feed, mm/min; 0 at rapid
    float reachableFeed; // the feed the axes' maximum speeds allow there, mm/min
};

enum class ProgramKind { Nc, Clsf };

struct CheckResult {
    ProgramKind kind = ProgramKind::Nc;
    std::string machine;
    std::array<AxisFacts, AxisSlots> axes;
    CheckSummary summary;
    std::vector<Finding> findings;
    HugeBlockStore<PlotMotion> plot;
    bool hasGeometry = false;            // the machine has geometry: linear and travel are filled
    std::array<AxisFacts, 3> linear;     // X, Y, Z
    HugeBlockStore<PlotTravel> travel;   // parallel to plot
    std::uint64_t peakBytes = 0;  // per-motion memory held at the peak of the check
};

// Every motion's exact pose and tool vector, as it is checked (the angles
// CSV is written from here), and for a machine with geometry where the
// linear axes stand (nullptr without one). Takes a callable of either the
// three or the four arguments.
class MotionSink {
public:
    using Call = std::function<void(std::uint64_t line, const Pose& pose, const Vector& vector, const Vec3* position)>;

    MotionSink() = default;
    template <typename F>
        requires std::invocable<F&, std::uint64_t, const Pose&, const Vector&, const Vec3*>
    MotionSink(F call) : call_(std::move(call)) {}
    template <typename F>
        requires(std::invocable<F&, std::uint64_t, const Pose&, const Vector&> &&
                 !std::invocable<F&, std::uint64_t, const Pose&, const Vector&, const Vec3*>)
    MotionSink(F call)
        : call_([call = std::move(call)](std::uint64_t line, const Pose& pose, const Vector& vector,
                                         const Vec3*) mutable { call(line, pose, vector); }) {}

    explicit operator bool() const { return static_cast<bool>(call_); }
    void operator()(std::uint64_t line, const Pose& pose, const Vector& vector, const Vec3* position = nullptr) const {
        call_(line, pose, vector, position);
    }

private:
    Call call_;
};

// A program whose angles are given: each motion is checked as it comes.
class PoseCheck {
public:
    PoseCheck(const CheckModel& model, const CheckOptions& options, MotionSink sink = {});
    // move: the programmed point and feed, for a machine with geometry
    // (ignored without one; a motion without it stands at the program zero).
    void Add(std::uint64_t line, const Pose& pose, MotionType type = MotionType::Feed,
             const ProgrammedMove& move = {});
    // The same with the pose's tool vector (the model's Forward) found beforehand.
    void Add(std::uint64_t line, const Pose& pose, const Vector& vector, MotionType type, const ProgrammedMove& move);
    CheckResult Finish();

private:
    const CheckModel& model_;
    MotionSink sink_;
    FindingTracker tracker_;
    std::optional<LinearTracker> linear_;
    CheckResult result_;
};

// A program whose tool vectors are given: the vectors are kept until the
// end, when the angles are chosen over the whole program and the motions
// are checked in a second walk over the kept vectors.
class VectorCheck {
public:
    VectorCheck(const CheckModel& model, const CheckOptions& options, MotionSink sink = {});
    // point and feed (mm, mm/min) count for a machine with geometry only.
    // ahead: the machine's InverseWithin of the vector solved beforehand,
    // and its candidates where they could be made there (SolutionChooser::Add).
    void Add(std::uint64_t line, const Vector& vector, MotionType type = MotionType::Feed,
             const Vec3& point = {0, 0, 0}, double feed = 0, const SolvedAhead* ahead = nullptr);
    CheckResult Finish();

private:
    // The motion type rides in the line's top bit: no source has 2^63 lines,
    // and a separate byte would pad every kept motion by eight.
    struct Kept {
        std::uint64_t lineAndType;
        Vector vector;
    };
    // The point and feed of a motion, kept only for a machine with geometry:
    // a machine without one pays nothing for them.
    struct KeptPlace {
        Vec3 point;
        double feed;
    };
    static constexpr std::uint64_t kRapidBit = std::uint64_t{1} << 63;

    const CheckModel& model_;
    CheckOptions options_;
    MotionSink sink_;
    SolutionChooser chooser_;
    HugeBlockStore<Kept> kept_;
    HugeBlockStore<KeptPlace> places_;
};

// The tool's tilt from +k in degrees, for the plot.
float TiltDegrees(const Vector& vector);

// The angle by which the machine misses a wanted vector (0 when it reaches it).
double MissedDegrees(const Vector& wanted, const Vector& solved);

}  // namespace kinecalc::check
