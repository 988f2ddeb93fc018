// Positions, feeds and their findings laid over a checked result, as a
// machine with geometry would give them: for the window's tests and for
// pictures of its lanes while real programs give none. Z dips beyond its
// travel of -500..0 about motion 125 (worst -512.3 there) and the reachable
// feed falls to 30 % of the programmed 2000 mm/min about motion 220, where
// rotary slot 0 is too fast; X swings inside -100..100, Y has no limits.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

#include "check/motion_check.h"

namespace kinecalc::test {

inline void AddSyntheticTravel(check::CheckResult& result) {
    result.hasGeometry = true;
    const char* const names[3] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i) result.linear[i] = {true, names[i], -100, 100, true};
    result.linear[1].limited = false;
    result.linear[2].min = -500;
    result.linear[2].max = 0;
    const std::uint64_t count = result.plot.Size();
    const auto bump = [](double m, double from, double span) {
        return m < from || m > from + span ? 0.0 : std::sin(std::numbers::pi * (m - from) / span);
    };
    for (std::uint64_t m = 0; m < count; ++m) {
        const double turn = 2 * std::numbers::pi * static_cast<double>(m) / static_cast<double>(std::max<std::uint64_t>(count, 1));
        check::PlotTravel t{};
        t.position[0] = static_cast<float>(80 * std::sin(turn));
        t.position[1] = static_cast<float>(25 * std::cos(turn));
        t.position[2] = static_cast<float>(-300 - 212.3 * bump(static_cast<double>(m), 75, 100));
        t.feed = m == 0 ? 0 : 2000;  // the first motion at rapid
        t.reachableFeed = m == 0 ? 0 : static_cast<float>(2000 * (1 - 0.7 * bump(static_cast<double>(m), 200, 40)));
        result.travel.PushBack(t);
    }
    const auto add = [&](check::FindingKind kind, check::Severity severity, int axis, std::uint64_t first,
                         std::uint64_t last, double value, double limit, check::DetailCode code) {
        if (last >= count) return;
        check::Finding f;
        f.kind = kind;
        f.severity = severity;
        f.axis = axis;
        f.motion = first;
        f.lastMotion = last;
        f.line = result.plot[first].line;
        f.lastLine = result.plot[last].line;
        f.value = value;
        f.hasLimit = true;
        f.limit = limit;
        f.facts.code = code;
        f.facts.count = last - first + 1;
        f.facts.feed = 2000;
        f.facts.reachableFeed = 1333;
        result.findings.push_back(f);
        ++result.summary.counts[static_cast<int>(kind)];
    };
    add(check::FindingKind::Travel, check::Severity::Error, check::LinearAxisBase + 2, 114, 136, -512.3, -500,
        check::DetailCode::Travel);
    add(check::FindingKind::Speed, check::Severity::Warning, 0, 205, 235, 8100, 5400,
        check::DetailCode::Speed);
}

}  // namespace kinecalc::test
