// What the program check needs of a machine: its present axes with names and
// travel limits, angles to tool vector, and every solution of a tool vector.
// Any machine of the engine's interface (catalogue rows, own machines) comes
// in through this one face; a test may give it other limits.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/machine.h"

namespace kinecalc::check {

inline constexpr int AxisSlots = 3;
inline constexpr int MaxMachineSolutions = InverseResult::Capacity;

struct AxisFacts {
    bool present = false;
    std::string name;
    double min = 0;
    double max = 0;
};

using Pose = std::array<double, AxisSlots>;  // degrees, slots A, B, C (or Theta, Phi, r)
using Vector = std::array<double, 3>;        // i, j, k

class CheckKinematics {
public:
    virtual ~CheckKinematics() = default;

    virtual std::string Name() const = 0;
    virtual const AxisFacts& Axis(int slot) const = 0;

    // The tool vector of a pose (absent slots are ignored).
    virtual Vector Forward(const Pose& angles) const = 0;

    // Every solution of the vector, first the machine's preferred one; solved
    // is the vector actually solved (normalised, or mirrored into reach).
    // Returns the count, 0..MaxMachineSolutions.
    virtual int Inverse(const Vector& vector, Pose* solutions, Vector& solved) const = 0;

    // The tool directions at which one angle is free.
    virtual MachinePoles Poles() const = 0;
};

// A machine of the engine's interface, which must outlive the result.
std::unique_ptr<CheckKinematics> MachineKinematics(const Machine& machine);

// The same machine with other axis facts (limits): for machines that do not
// exist in the catalogue (tests, and a limit study).
std::unique_ptr<CheckKinematics> MachineKinematics(const Machine& machine, const std::array<AxisFacts, AxisSlots>& axes);

// A built-in catalogue row (BuiltInMachine), with its own or other axis facts.
std::unique_ptr<CheckKinematics> CatalogueKinematics(int row);
std::unique_ptr<CheckKinematics> CatalogueKinematics(int row, const std::array<AxisFacts, AxisSlots>& axes);

}  // namespace kinecalc::check
