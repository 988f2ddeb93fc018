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

NormalisedVector NormaliseVector(double i, double j, double k) {
    const double sum = i * i + j * j + k * k;
    if (std::isinf(sum) && std::isfinite(i) && std::isfinite(j) && std::isfinite(k))
        return ScaleHugeVector(i, j, k);
    const double length = std::sqrt(sum);
    if (ZeroEps(length)) return {{0, 0, 1}, VectorChange::Zeroed, 1};
    if (EqEps(length, 1)) return {{i, j, k}, VectorChange::None, length};
    return {{i / length, j / length, k / length}, VectorChange::Scaled, length};
}

}  // namespace kinecalc
