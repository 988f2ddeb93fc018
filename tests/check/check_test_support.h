// Machines and motion lists for the check tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "check/check_kinematics.h"
#include "check/check_model.h"
#include "check/findings.h"
#include "check/motion_check.h"

namespace kinecalc::check::testing {

// Catalogue rows whose kinematics the cases use.
inline constexpr int kAcTable = 2;        // A/C, A -120..30, C -360..360
inline constexpr int kAcOneWay = 4;       // A/C, A -120..10, C -360..360
inline constexpr int kBcTilting = 8;      // B/C, B -110..110, C -360..360
inline constexpr int kNutating = 5;       // 45-degree head B 0..180, C -360..360

// A catalogue row's transform with the travels given (absent slots stay absent).
inline std::unique_ptr<CheckKinematics> WithLimits(int row, double min0, double max0, double min1, double max1,
                                                   double min2, double max2) {
    auto base = CatalogueKinematics(row);
    std::array<AxisFacts, AxisSlots> axes;
    const double limits[3][2] = {{min0, max0}, {min1, max1}, {min2, max2}};
    for (int slot = 0; slot < AxisSlots; ++slot) {
        axes[slot] = base->Axis(slot);
        axes[slot].min = limits[slot][0];
        axes[slot].max = limits[slot][1];
    }
    return CatalogueKinematics(row, axes);
}

struct Recorded {
    std::uint64_t line;
    Pose pose;
    Vector vector;
};

// Runs the vector check over the tool vectors of the given poses (lines
// 1, 2, ...), recording the chosen motions.
inline CheckResult CheckVectorsOfPoses(const CheckKinematics& machine, const std::vector<Pose>& poses,
                                       std::vector<Recorded>* recorded = nullptr, CheckOptions options = {}) {
    const CheckModel model(machine);
    VectorCheck check(model, options, [recorded](std::uint64_t line, const Pose& pose, const Vector& vector) {
        if (recorded != nullptr) recorded->push_back({line, pose, vector});
    });
    std::uint64_t line = 0;
    for (const Pose& pose : poses) check.Add(++line, machine.Forward(pose));
    return check.Finish();
}

inline CheckResult CheckPoses(const CheckKinematics& machine, const std::vector<Pose>& poses,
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
    if (finding.axis >= 0) text += " " + result.axes[finding.axis].name;
    return text;
}

inline std::vector<std::string> FindingTexts(const CheckResult& result) {
    std::vector<std::string> texts;
    for (const Finding& finding : result.findings) texts.push_back(FindingText(result, finding));
    return texts;
}

}  // namespace kinecalc::check::testing
