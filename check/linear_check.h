// Where the linear axes of a machine with geometry stand and how fast every
// axis is asked to move: each motion's X, Y, Z readings from its programmed
// point and angles, the time of its block from the feed, and the findings
// that follow (travel: a linear axis outside its limits; speed: an axis
// asked for more than its max_speed).
#pragma once

#include <cstdint>
#include <vector>

#include "check/check_model.h"
#include "check/findings.h"

namespace kinecalc::check {

struct PlotTravel;

// How a block's time follows from its F word.
enum class FeedKind : std::uint8_t {
    PerMinute,    // G94 and CLSF FEDRAT: distance over F
    InverseTime,  // G93: 1/F minutes
    Unknown,      // G95 or no F: the time cannot be told
};

// What a motion programs besides its angles.
struct ProgrammedMove {
    Vec3 point = {0, 0, 0};  // X, Y, Z as programmed, mm
    bool tip = true;         // the point is the tool tip (TCP on, CLSF); else the axes' position from origin
    FeedKind feedKind = FeedKind::Unknown;
    double feed = 0;         // the F in effect (mm/min, or 1/min in G93)
};

// The readings of X, Y, Z for a motion, with the tool length and program
// zero the check was given.
class LinearPlacement {
public:
    LinearPlacement(const MachineGeometry& geometry, const CheckOptions& options);
    Vec3 Position(const Pose& pose, const ProgrammedMove& move) const;
    bool InTravel(const Vec3& position) const;

private:
    const MachineGeometry& geometry_;
    double toolLength_;
    Vec3 origin_;
};

class LinearTracker {
public:
    // The model must have geometry.
    LinearTracker(const CheckModel& model, const CheckOptions& options);

    // The next motion, in order; returns its plot data, and the exact
    // readings in position when asked.
    PlotTravel Add(std::uint64_t line, const Pose& pose, const ProgrammedMove& move, MotionType type,
                   Vec3* position = nullptr);

    // Closes the open runs and hands the findings over.
    std::vector<Finding> Finish();

    // The smallest and largest reading of X, Y, Z and their travel, in mm.
    const AxisSummary& Summary(int axis) const { return summary_[axis]; }

private:
    static constexpr int kSpeedAxes = 6;  // X, Y, Z, then the rotary slots
    struct Run {
        bool open = false;
        std::uint64_t line = 0, lastLine = 0, motion = 0, lastMotion = 0;
        MotionType type = MotionType::Feed;
        double value = 0, limit = 0, excess = -1;
        double feed = 0, reachable = 0;  // at the worst motion (speed runs)
        bool degreesFeed = false;
    };

    void Extend(Run& run, std::uint64_t line, MotionType type);
    void TrackTravel(std::uint64_t line, const Vec3& position, MotionType type);
    double BlockMinutes(const ProgrammedMove& move, MotionType type, const double* moves, double pathLength,
                        double turn) const;
    void CloseTravel(int axis);
    void CloseSpeed(int axis);

    const CheckModel& model_;
    LinearPlacement placement_;
    double maxSpeed_[kSpeedAxes] = {};  // 0: no limit given
    std::vector<Finding> findings_;
    Run travel_[3];
    AxisSummary summary_[3];
    Run speed_[kSpeedAxes];
    std::uint64_t motions_ = 0;
    bool havePrevious_ = false;
    Pose previousPose_ = {};
    Vec3 previousPoint_ = {};
    Vec3 previousPosition_ = {};
};

// Merges findings of the linear axes into a result's, keeping the order by
// line (then kind) and the counts.
void MergeFindings(std::vector<Finding> extra, std::vector<Finding>& findings, CheckSummary& summary);

}  // namespace kinecalc::check
