#include "unit_vector.h"

#include <cmath>

#include "tolerance.h"

namespace kinecalc {

namespace {

constexpr double kDegreesPerRadian = 57.295779513082320876798;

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
    return std::atan2(sine, cosine) * kDegreesPerRadian;
}

// With a positive cosine the angle is atan(sine / cosine), which grows with
// the quotient. A quotient a billionth below the tangent of the limit keeps
// the arc tangent and the conversion to degrees, each off by an ulp or two
// at most, below the limit.
AngleLimit::AngleLimit(double limitDegrees)
    : degrees(limitDegrees), surelyWithinTangent(std::tan(limitDegrees / kDegreesPerRadian) * (1 - 1e-9)) {}

bool AngleWithin(const std::array<double, 3>& a, const std::array<double, 3>& b, const AngleLimit& limit,
                 double& angle) {
    const double cross[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    const double sine = std::sqrt(cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2]);
    const double cosine = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    if (cosine > 0 && sine <= cosine * limit.surelyWithinTangent) {
        angle = 0;
        return true;
    }
    angle = AngleBetweenDegrees(a, b);
    return angle <= limit.degrees;
}

}  // namespace kinecalc
