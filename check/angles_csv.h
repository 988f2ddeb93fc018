// The pose of every motion as CSV: a header row "line,<present axes>,i,j,k",
// (for a machine with geometry "line,<present axes>,X,Y,Z,i,j,k", the linear
// axes' readings in mm), then one row per motion. Numbers are the shortest texts that read back as
// the same doubles, always with the point.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "check/check_model.h"

namespace kinecalc::check {

class AnglesCsv {
public:
    // file must be open for writing; the caller closes it.
    AnglesCsv(std::FILE* file, const Machine& machine);

    // position: the linear axes' readings (left empty in the row when absent).
    void Write(std::uint64_t line, const Pose& pose, const Vector& vector, const Vec3* position = nullptr);
    bool Failed() const { return failed_; }

private:
    std::FILE* file_;
    bool present_[AxisSlots];
    bool linear_ = false;  // the X, Y, Z columns are there
    bool failed_ = false;
};

// The shortest round-trip text of a double ("0.1", "-42", "1e-07").
std::string ExactText(double value);

}  // namespace kinecalc::check
