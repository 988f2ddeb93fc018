// What the check reports: findings over the motions of a program and a
// summary of the axes. The tracker takes the motions one at a time, in
// order, with their exact poses, and keeps only what the open runs need.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "check/check_model.h"
#include "program/clsf_frame.h"
#include "program/read_notes.h"

namespace kinecalc::check {

// Limit to Unreachable come from the motions; Degenerate is a tool vector
// of no direction; Number, Frame, Unsupported and Empty come from reading
// the file: a number the reader could not take, an MSYS that turns the
// file's frame, constructs it does not understand, no motion at all. Travel
// (a linear axis outside its travel) and Speed (an axis asked to move faster
// than it can) need the machine's geometry.
enum class FindingKind { Limit, Jump, Pole, Unreachable, Degenerate, Number, Frame, Unsupported, Empty, Travel, Speed };
inline constexpr int FindingKindCount = 11;
enum class JumpClass { None, Unwind, Flip, Swing };

// How much a finding asks of the technologist: an error stops the program
// on the machine or cuts wrong, a warning costs time or surface, a note is
// worth knowing. Ordered so that a filter keeps everything at or above one.
enum class Severity { Note, Warning, Error };

// A motion at rapid (G0, RAPID) or positioning, or one that cuts at feed.
enum class MotionType : std::uint8_t { Feed, Rapid };

struct CheckOptions {
    double jumpDegrees = 30.0;  // an axis moving more than this between two motions is a jump
    double poleDegrees = 1.0;   // half-angle of the cone around a pole direction
    Pose start = {0, 0, 0};     // where the machine stands before the first motion
    ClsfFrame frame = ClsfFrame::AsWritten;  // how a CLSF file's MSYS is taken
    // Positions and feeds, for a machine with geometry only:
    double toolLength = 0;               // mm, from the spindle's gauge point to the tip
    std::optional<Vec3> origin;          // program zero in machine coordinates; the machine file's when empty
    bool tcpStart = false;               // an NC program starts with tool-centre-point control on
    // Threads that decode and solve the motions: 0 the machine's cores, 1
    // the one-thread walk (the reference the others must match byte for byte).
    int jobs = 0;
    // Source bytes per chunk between the threads; the tests make it tiny
    // to cut the decoders' state between chunks.
    std::size_t chunkBytes = std::size_t{1} << 15;
};

// Finding::axis of a linear axis: LinearAxisBase + 0, 1, 2 for X, Y, Z.
inline constexpr int LinearAxisBase = AxisSlots;

// A tool vector turning less than this across a jump reached the same
// direction on another branch: a flip.
inline constexpr double FlipToolTurnDegrees = 1.0;

// Which text tells a finding's detail where a kind has more than one: an
// unreachable run without a solution in the limits or out of reach, a
// frame note by how the file's MSYS is taken. The words are made where the
// finding is shown (messages/check_texts.h).
enum class DetailCode : std::uint8_t {
    Limit, Jump, Pole, NoSolution, OutOfReach, Degenerate, Number, FrameConverted, FrameAsWritten, Unsupported,
    Empty, Travel, Speed
};

// The arguments of a finding's detail besides the Finding's own fields.
struct FindingFacts {
    DetailCode code = DetailCode::Limit;
    std::uint64_t count = 0;          // motions of a run; lines of a reader's note
    double moves[AxisSlots] = {};     // jump: every present axis's move
    double toolTurn = 0;              // jump: how far the tool turns
    bool returnHome = false;          // jump: into the closing rapids back home
    Vector poleDirection = {0, 0, 0};  // pole
    double poleDegrees = 0;           // pole: half-angle of the cone
    double feed = 0;                  // speed: the programmed feed
    double reachableFeed = 0;         // speed: the feed the axes allow
    bool degreesFeed = false;         // speed: the feeds in degrees per minute
    ReadNoteKind noteKind = ReadNoteKind::Number;  // unsupported: what the reader did not follow
    std::string sample;               // number, unsupported: the text as written
};

struct Finding {
    FindingKind kind = FindingKind::Limit;
    JumpClass jumpClass = JumpClass::None;  // jumps only
    std::uint64_t line = 0;                 // 1-based source lines
    std::uint64_t lastLine = 0;
    std::uint64_t motion = 0;  // 0-based motion indices, for the plot
    std::uint64_t lastMotion = 0;
    int axis = -1;       // slot (LinearAxisBase + i for a linear axis), -1 when no single axis is to blame
    double value = 0;    // limit: worst value; jump: the move; pole: the free axis's turn; unreachable: worst value
    bool hasLimit = false;
    double limit = 0;    // limit and unreachable: the limit passed (or nearest)
    Severity severity = Severity::Error;
    MotionType motionType = MotionType::Feed;  // of the motion the finding is placed at
    FindingFacts facts;
};

struct AxisSummary {
    double min = 0;
    double max = 0;
    double travel = 0;
};

struct CheckSummary {
    std::uint64_t motions = 0;
    AxisSummary axes[AxisSlots];
    AxisSummary linear[3];  // X, Y, Z readings in mm; a machine with geometry only
    std::uint64_t counts[FindingKindCount] = {};  // by FindingKind
};

// "limit", "jump", "pole", "unreachable", "degenerate", "number", "frame",
// "unsupported", "empty", "travel", "speed"
const char* FindingKindName(FindingKind kind);
const char* SeverityName(Severity severity);  // "note", "warning", "error"
const char* MotionTypeName(MotionType type);  // "feed", "rapid"
const char* JumpClassName(JumpClass jumpClass);  // "unwind", "flip", "swing", ""

// Text of a number in findings and reports: fixed, five decimals, always
// with the point whatever the locale.
std::string DegreesText(double value, bool sign = false);

class FindingTracker {
public:
    // limitRuns: report axes outside their travel (programs whose angles are
    // given); a chosen solution never leaves the limits unless the motion is
    // unreachable, which the caller says.
    FindingTracker(const CheckModel& model, const CheckOptions& options, bool limitRuns);

    // The next motion: its source line, exact pose and tool vector (of unit
    // length up to rounding), whether the machine moves there at rapid,
    // and for a chosen solution whether any solution within the limits
    // reached it; reachOff is the angle between the wanted and the reached
    // vector when the machine cannot point the tool there at all. A
    // degenerate motion (a tool vector of no direction) comes with the pose
    // the machine kept.
    void Add(std::uint64_t line, const Pose& pose, const Vector& vector, MotionType type = MotionType::Feed,
             bool reachable = true, double reachOff = 0, bool degenerate = false);

    // Closes the open runs, marks the return home and orders the findings
    // by line.
    void Finish();

    const std::vector<Finding>& Findings() const { return findings_; }
    const CheckSummary& Summary() const { return summary_; }

private:
    struct Run {
        bool open = false;
        std::uint64_t line = 0, lastLine = 0, motion = 0, lastMotion = 0;
        int axis = -1;
        double value = 0, limit = 0, excess = -1, before = 0;
        int pole = -1;
        bool hasLimit = false;
        MotionType type = MotionType::Feed;  // of the run's first motion
        bool feed = false;                   // any motion of the run at feed
    };

    // Opens the run at the current motion when it is closed, and extends it.
    void Extend(Run& run, std::uint64_t line);

    void TrackLimits(std::uint64_t line, const Pose& pose);
    void TrackUnreachable(std::uint64_t line, const Pose& pose, bool reachable, double reachOff);
    void TrackDegenerate(std::uint64_t line, bool degenerate);
    void CloseDegenerateRun();
    // Jumps into the closing rapid motions that bring the machine back to the
    // start pose are the end of the program, not a fault of it.
    void MarkReturnHome();
    // The pole whose cone holds the vector, -1 when none.
    int PoleAround(const Vector& vector) const;
    void TrackJump(std::uint64_t line, const Pose& pose, const Vector& vector, int pole);
    void TrackPole(std::uint64_t line, const Pose& pose, int pole);
    void CloseLimitRun(int slot);
    void CloseUnreachableRun();
    void ClosePoleRun(double after);
    Finding RunFinding(FindingKind kind, const Run& run) const;
    void Push(Finding finding);

    const CheckModel& model_;
    CheckOptions options_;
    bool limitRuns_;
    double poleCosine_;
    std::vector<Finding> findings_;
    CheckSummary summary_;
    Run limit_[AxisSlots];
    Run unreachable_;
    Run degenerate_;
    Run pole_;
    MotionType type_ = MotionType::Feed;  // of the motion being added
    std::uint64_t rapidTail_ = 0;         // first motion of the closing run of rapids
    bool havePrevious_ = false;
    Pose previous_ = {};
    Vector previousVector_ = {};
};

}  // namespace kinecalc::check
