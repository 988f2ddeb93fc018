#include <cmath>

#include "tolerance.h"
#include "transforms.h"
#include "unit_vector.h"

namespace kinecalc {

namespace {

const double kFullTurn = 4.0 * std::asin(1.0);

double Clamp1(double x) { return x > 1.0 ? 1.0 : (x < -1.0 ? -1.0 : x); }

}  // namespace

int TransformSpherical(int direction, double* angles, double* vector) {
    double i, j, k;
    if (direction == 0) {
        const double theta = angles[0] * DegreeFactor;
        const double phi = angles[1] * DegreeFactor;
        i = std::sin(theta) * std::cos(phi);
        j = std::sin(theta) * std::sin(phi);
        k = std::cos(theta);
    } else {
        const NormalisedVector unit = NormaliseVector(vector[0], vector[1], vector[2]);
        i = unit.vector[0];
        j = unit.vector[1];
        k = unit.vector[2];
    }

    // The normal form both directions hand back.
    const double r = std::sqrt(i * i + j * j + k * k);
    const double rho = std::sqrt(i * i + j * j);
    double phi = 0;
    if (!ZeroEps(rho)) {
        const double c = Clamp1(i / rho);
        phi = GeEps(j, 0) ? std::acos(c) : kFullTurn - std::acos(c);
    }
    // acos already lies in [0, pi]; the polar angle is not wrapped by 180,
    // which would turn a tool pointing straight down (-k) into one pointing
    // up. Only the degree factor's offset can lift it past 180: that is the
    // pole itself.
    double theta = std::acos(Clamp1(k)) / DegreeFactor;
    if (theta > 180.0) theta = 180.0;

    angles[0] = theta;
    angles[1] = WrapAngle(phi / DegreeFactor, 360.0);
    angles[2] = r;
    vector[0] = i;
    vector[1] = j;
    vector[2] = k;
    return 0;
}

}  // namespace kinecalc
