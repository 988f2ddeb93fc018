// The one normalisation of a tool vector, shared by the engine, the
// spherical transform, the calculation and the one-line input: a vector of
// length zero (within the tolerance) becomes (0, 0, 1), one of unit length
// (within the tolerance) is kept as typed, any other is divided by its
// length.
#pragma once

#include <array>

namespace kinecalc {

enum class VectorChange {
    None,    // already of unit length: kept exactly
    Zeroed,  // of length zero: replaced by (0, 0, 1)
    Scaled,  // brought to unit length
};

struct NormalisedVector {
    std::array<double, 3> vector;
    VectorChange change;
    // The length of the vector as given (1 for a zero vector, as it is then
    // treated); +inf when that length exceeds the double range, so that
    // 1 / length, which callers report, stays a finite 0.
    double length;
};

// Components of ordinary size give the bytes the plain formula
// sqrt(i*i + j*j + k*k) has always given. When the sum of squares overflows
// (a component above about 1.3e154), the components are first scaled by the
// largest one, so (1e200, 1e200, 0) becomes (0.7071..., 0.7071..., 0) and
// not (0, 0, 0). A NaN component reads as a zero vector, as the tolerance
// test has always said; an infinite one is not a vector and gives NaN.
NormalisedVector NormaliseVector(double i, double j, double k);

// sqrt(i*i + j*j + k*k), with the same bytes for components of ordinary
// size; scaled by the largest component where the sum of squares overflows.
// +inf only when the length itself exceeds the double range.
double VectorLength(double i, double j, double k);

// Angle between two unit vectors in degrees, accurate at 0 and 180 alike.
double AngleBetweenDegrees(const std::array<double, 3>& a, const std::array<double, 3>& b);

// An angle to compare AngleBetweenDegrees with (0 to 90 degrees), and the
// tangent below which the comparison needs no arc tangent.
struct AngleLimit {
    explicit AngleLimit(double degrees);
    double degrees;
    double surelyWithinTangent;
};

// Whether AngleBetweenDegrees(a, b) <= limit.degrees (false where it is not
// a number). Where the sine and cosine settle it far below the limit the
// arc tangent is not taken and angle reads 0; otherwise angle is
// AngleBetweenDegrees(a, b).
bool AngleWithin(const std::array<double, 3>& a, const std::array<double, 3>& b, const AngleLimit& limit,
                 double& angle);

}  // namespace kinecalc
