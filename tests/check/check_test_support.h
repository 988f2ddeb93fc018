// Machines and motion lists for the check tests.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/machine.h"

#include "check/check_model.h"
#include "check/findings.h"
#include "check/motion_check.h"
#include "messages/check_texts.h"

namespace kinecalc::check::testing {

// Catalogue rows whose kinematics the cases use.
inline constexpr int kAcTable = 2;        // A/C, A -120..30, C -360..360
inline constexpr int kAcOneWay = 4;       // A/C, A -120..10, C -360..360
inline constexpr int kBcTilting = 8;      // B/C, B -110..110, C -360..360
inline constexpr int kNutating = 5;       // 45-degree head B 0..180, C -360..360

// A catalogue row's kinematics with other travels (absent slots stay
// absent): what a machine of another size would do.
class LimitedMachine final : public Machine {
public:
    LimitedMachine(int row, double min0, double max0, double min1, double max1, double min2, double max2)
        : row_(BuiltInMachine(row)), limits_{{{min0, max0}, {min1, max1}, {min2, max2}}} {}

    std::string_view Name() const override { return row_.Name(); }
    int Scheme() const override { return row_.Scheme(); }
    bool AxisPresent(int slot) const override { return row_.AxisPresent(slot); }
    std::string_view AxisName(int slot) const override { return row_.AxisName(slot); }
    AxisRange AxisLimit(int slot) const override { return limits_[slot]; }
    const CalculationSteps& Steps() const override { return row_.Steps(); }
    ForwardResult Forward(const AxisAngles& angles) const override { return row_.Forward(angles); }
    InverseResult Inverse(const ToolVector& vector) const override { return row_.Inverse(vector); }
    InverseResult InverseKeeping(const ToolVector& vector, const AxisAngles& keep) const override {
        return row_.InverseKeeping(vector, keep);
    }

private:
    const Machine& row_;
    std::array<AxisRange, 3> limits_;
};

struct Recorded {
    std::uint64_t line;
    Pose pose;
    Vector vector;
};

// Runs the vector check over the tool vectors of the given poses (lines
// 1, 2, ...), recording the chosen motions.
inline CheckResult CheckVectorsOfPoses(const Machine& machine, const std::vector<Pose>& poses,
                                       std::vector<Recorded>* recorded = nullptr, CheckOptions options = {}) {
    const CheckModel model(machine);
    VectorCheck check(model, options, [recorded](std::uint64_t line, const Pose& pose, const Vector& vector) {
        if (recorded != nullptr) recorded->push_back({line, pose, vector});
    });
    std::uint64_t line = 0;
    for (const Pose& pose : poses) check.Add(++line, machine.Forward(pose).vector);
    return check.Finish();
}

inline CheckResult CheckPoses(const Machine& machine, const std::vector<Pose>& poses,
                              CheckOptions options = {}) {
    const CheckModel model(machine);
    PoseCheck check(model, options);
    std::uint64_t line = 0;
    for (const Pose& pose : poses) check.Add(++line, pose);
    return check.Finish();
}

// "jump/flip@3 C" style texts of the findings, for compact expectations.
inline std::string FindingText(const CheckResult& result, const Finding& finding) {
    std::string text = FindingKindName(finding.kind);
    if (finding.kind == FindingKind::Jump) text += std::string("/") + JumpClassName(finding.jumpClass);
    text += "@" + std::to_string(finding.line);
    if (finding.lastLine != finding.line) text += ".." + std::to_string(finding.lastLine);
    if (finding.axis >= LinearAxisBase) text += " " + result.linear[finding.axis - LinearAxisBase].name;
    else if (finding.axis >= 0) text += " " + result.axes[finding.axis].name;
    return text;
}

inline std::vector<std::string> FindingTexts(const CheckResult& result) {
    std::vector<std::string> texts;
    for (const Finding& finding : result.findings) texts.push_back(FindingText(result, finding));
    return texts;
}

}  // namespace kinecalc::check::testing
