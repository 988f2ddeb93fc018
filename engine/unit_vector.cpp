#include "unit_vector.h"

#include <cmath>

#include "tolerance.h"

namespace kinecalc {

namespace {

// Only reached when i*i + j*j + k*k overflows, so the largest component is
// far from zero and every quotient lies in [-1, 1].
NormalisedVector ScaleHugeVector(double i, double j, double k) {
    const double largest = std::fmax(std::fabs(i), std::fmax(std::fabs(j), std::fabs(k)));
    const double si = i / largest, sj = j / largest, sk = k / largest;
    const double scaledLength = std::sqrt(si * si + sj * sj + sk * sk);
    return {{si / scaledLength, sj / scaledLength, sk / scaledLength}, VectorChange::Scaled,
            largest * scaledLength};
}

}  // namespace

double VectorLength(double i, double j, double k) {
    const double sum = i * i + j * j + k * k;
    if (std::isinf(sum) && std::isfinite(i) && std::isfinite(j) && std::isfinite(k))
        return ScaleHugeVector(i, j, k).length;
    return std::sqrt(sum);
}

NormalisedVector NormaliseVector(double i, double j, double k) {
    const double sum = i * i + j * j + k * k;
    if (std::isinf(sum) && std::isfinite(i) && std::isfinite(j) && std::isfinite(k))
        return ScaleHugeVector(i, j, k);
    const double length = std::sqrt(sum);
    if (ZeroEps(length)) return {{0, 0, 1}, VectorChange::Zeroed, 1};
    if (EqEps(length, 1)) return {{i, j, k}, VectorChange::None, length};
    return {{i / length, j / length, k / length}, VectorChange::Scaled, length};
}

double AngleBetweenDegrees(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    const double cross[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    const double sine = std::sqrt(cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2]);
    const double cosine = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    return std::atan2(sine, cosine) * 57.295779513082320876798;
}

}  // namespace kinecalc
