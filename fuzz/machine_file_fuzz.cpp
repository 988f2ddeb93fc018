// Any text as a machine file: either findings, each with a place (a line and
// a column, or a JSON path; "/" is the whole file, as for a top level that is
// not an object), or one machine whose forward and inverse agree: for angles
// within its limits, some solution of the vector the angles reach reaches it
// again within 1e-9 (a built-in scheme within its transform's tolerance).
// Vectors are compared, not angles: at a pole or a whole turn away, other
// angles reach the same vector. No angle, vector or text the loader makes of
// a machine is non-finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "messages/machine_file_texts.h"
#include "fuzz/fuzz_check.h"
#include "machines/machine_files.h"
#include "machines/own_machine.h"

using namespace kinecalc;
using namespace kinecalc::fuzz;

namespace {

constexpr int kPosesPerMachine = 8;
// A general machine's solver is exact. A built-in scheme runs the catalogue's
// transform, which snaps intermediate values to the tolerance 1e-6 (Eps):
// near a pole an angle hangs on the square root of such a value, and the
// vector it reaches moves by up to about its square root (a scheme 2 head at
// B = 0.018 degrees came back 1e-4 off).
constexpr double kAgreement = 1e-9;
constexpr double kBuiltInAgreement = 2e-3;

// The angles of every pose come from the text itself, so a stored input
// always replays the same poses.
std::uint64_t Hash(const std::uint8_t* data, std::size_t size) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (std::size_t n = 0; n < size; ++n) hash = (hash ^ data[n]) * 1099511628211ull;
    return hash;
}

// splitmix64, as a fraction in [0, 1].
double NextFraction(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) / static_cast<double>((1ull << 53) - 1);
}

// A point of [min, max] without overflowing max - min. Limits of a huge range
// are clamped to a few hundred turns, where degrees still hold a fraction.
double AngleWithin(const AxisRange& range, double fraction) {
    const double min = std::fmax(range.Min, -1e5);
    const double max = std::fmin(range.Max, 1e5);
    if (!(min <= max)) return range.Min > 0 ? range.Min : range.Max;  // the whole range beyond the clamp
    return min * (1 - fraction) + max * fraction;
}

double Distance(const ToolVector& a, const ToolVector& b) {
    return std::fmax(std::fabs(a[0] - b[0]), std::fmax(std::fabs(a[1] - b[1]), std::fabs(a[2] - b[2])));
}

bool Finite(const std::array<double, 3>& values) {
    return std::isfinite(values[0]) && std::isfinite(values[1]) && std::isfinite(values[2]);
}

std::string Text(const std::array<double, 3>& v) {
    return "(" + std::to_string(v[0]) + ", " + std::to_string(v[1]) + ", " + std::to_string(v[2]) + ")";
}

// Vectors the built-in transform of a scheme is known not to solve back:
// scheme 4 (A and B, no turn) solves k > 0 only.
bool SolvedBack(int scheme, const ToolVector& vector) { return scheme != 4 || vector[2] > 0; }

void CheckFindings(const MachineLoad& load, const std::string& input) {
    Require(load.machines.empty(), "a machine and findings from " + input);
    for (const MachineFinding& finding : load.findings) {
        const bool hasPlace = finding.line > 0 ? finding.column > 0 : !finding.path.empty() && finding.path[0] == '/';
        Require(hasPlace, "finding " + finding.code + " without a place from " + input);
        Require(!finding.code.empty() && !MachineFaultText(Language::Russian, finding).empty() &&
                    !MachineFaultText(Language::English, finding).empty(),
                "finding without a code or text from " + input);
        // It quotes the file's own keys and names, which may spell "nan".
        Require(!FormatFinding(Language::English, finding).empty(), "empty finding text from " + input);
    }
}

void CheckMachine(const OwnMachineDescription& description, const std::uint8_t* data, std::size_t size,
                  const std::string& input) {
    const OwnMachine machine(description);
    std::uint64_t state = Hash(data, size);
    for (int pose = 0; pose < kPosesPerMachine; ++pose) {
        AxisAngles angles{};
        for (int slot = 0; slot < 3; ++slot)
            if (machine.AxisPresent(slot)) angles[slot] = AngleWithin(machine.AxisLimit(slot), NextFraction(state));
        const std::string where = input + " at angles " + Text(angles);

        const ToolVector vector = machine.Forward(angles).vector;
        Require(Finite(vector), "forward vector " + Text(vector) + " of " + where);
        if (!SolvedBack(machine.Scheme(), vector)) continue;

        const InverseResult inverse = machine.Inverse(vector);
        Require(Finite(inverse.solvedVector), "solved vector " + Text(inverse.solvedVector) + " of " + where);
        Require(inverse.count > 0 && inverse.count <= InverseResult::Capacity,
                std::to_string(inverse.count) + " solutions for " + where);
        double nearest = INFINITY;
        for (int n = 0; n < inverse.count; ++n) {
            const AxisAngles& solution = inverse.solutions[n].angles;
            Require(Finite(solution), "solution " + Text(solution) + " of " + where);
            const ToolVector reached = machine.Forward(solution).vector;
            Require(Finite(reached), "vector of solution " + Text(solution) + " of " + where);
            nearest = std::fmin(nearest, Distance(reached, vector));
        }
        const double agreement = machine.Scheme() == SchemeGeneral ? kAgreement : kBuiltInAgreement;
        Require(nearest <= agreement, "no solution reaches " + Text(vector) + " of " + where + " (nearest off by " +
                                           std::to_string(nearest) + ")");
    }
    RequireFinite(OwnMachineSummary(Language::English, description), "axis summary of " + input);
    RequireFinite(MachineFileText(description), "file form of " + input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string input = Shown(text);
    MachineLoad load;
    ParseMachineText(text, "fuzz.json", load);
    if (!load.findings.empty()) {
        CheckFindings(load, input);
        return 0;
    }
    Require(load.machines.size() == 1, "neither a machine nor a finding from " + input);
    CheckMachine(load.machines[0], data, size, input);
    return 0;
}
