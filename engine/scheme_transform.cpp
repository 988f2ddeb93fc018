#include <cmath>

#include "tolerance.h"
#include "transforms.h"
#include "unit_vector.h"

namespace kinecalc {

namespace {

const double kPi = 2.0 * std::asin(1.0);
const double kHalfPi = kPi / 2.0;
const double kThreeHalfPi = 3.0 * kPi / 2.0;
const double kTwoPi = 2.0 * kPi;
const double kC45 = std::cos(45.0 * DegreeFactor);  // not 1/sqrt(2)

double Clamp1(double x) { return x > 1.0 ? 1.0 : (x < -1.0 ? -1.0 : x); }
double Acos(double x) { return std::acos(Clamp1(x)); }
double Asin(double x) { return std::asin(Clamp1(x)); }

// The sine and cosine of one angle: glibc's sincos gives the bits of its sin
// and cos in one call, which costs half of the two; a vector per block makes
// it count when recoding.
struct SineCosine {
    double sin, cos;
};
SineCosine SinCos(double x) {
#ifdef __GLIBC__
    SineCosine result;
    ::sincos(x, &result.sin, &result.cos);
    return result;
#else
    return {std::sin(x), std::cos(x)};
#endif
}

void AnglesToVector(int type, const double* angles, double* v) {
    const double a = angles[0] * DegreeFactor;
    const double b = angles[1] * DegreeFactor;
    const double c = angles[2] * DegreeFactor;
    switch (type) {
    case 0:
    case 7: {
        const SineCosine sa = SinCos(a), sc = SinCos(c);
        v[0] = sa.sin * sc.sin;
        v[1] = -sa.sin * sc.cos;
        v[2] = sa.cos;
        break;
    }
    case 1: {
        const SineCosine sb = SinCos(b), sc = SinCos(c);
        v[0] = kC45 * sb.sin * sc.cos + 0.5 * (1 - sb.cos) * sc.sin;
        v[1] = kC45 * sb.sin * sc.sin - 0.5 * (1 - sb.cos) * sc.cos;
        v[2] = 0.5 * (1 + sb.cos);
        break;
    }
    case 2: {
        const SineCosine sb = SinCos(b), sc = SinCos(c);
        v[0] = kC45 * sb.sin * sc.cos - 0.5 * (1 - sb.cos) * sc.sin;
        v[1] = kC45 * sb.sin * sc.sin + 0.5 * (1 - sb.cos) * sc.cos;
        v[2] = 0.5 * (1 + sb.cos);
        break;
    }
    case 3: {
        const SineCosine sb = SinCos(b), sc = SinCos(c);
        v[0] = sb.sin * sc.cos;
        v[1] = sb.sin * sc.sin;
        v[2] = sb.cos;
        break;
    }
    case 4: {
        const SineCosine sa = SinCos(a), sb = SinCos(b);
        v[0] = sa.cos * sb.sin;
        v[1] = -sa.sin;
        v[2] = sa.cos * sb.cos;
        break;
    }
    case 5: {
        const SineCosine sa = SinCos(a), sc = SinCos(c);
        v[0] = -sa.sin * sc.sin;
        v[1] = sa.sin * sc.cos;
        v[2] = sa.cos;
        break;
    }
    case 6:
        v[0] = std::sin(b);
        v[1] = 0;
        v[2] = std::cos(b);
        break;
    case 8:
        v[0] = 0;
        v[1] = std::sin(a);
        v[2] = std::cos(a);
        break;
    default:
        v[0] = 0;
        v[1] = 0;
        v[2] = 1;
        break;
    }
}

// The quadrant tables below are tried top to bottom and every rule whose
// condition holds assigns, so the later rule wins where two hold; where none
// holds (exactly at +-eps) the azimuth stays 0.

double AzimuthType0(double i, double j) {  // A about X, then C about Z
    double c = 0;
    if (GeEps(i, 0) && LeEps(j, 0)) c = ZeroEps(j) ? kHalfPi : -std::atan(i / j);
    if (GeEps(i, 0) && GtEps(j, 0)) c = kPi - std::atan(i / j);
    if (LtEps(i, 0) && GtEps(j, 0)) c = kPi - std::atan(i / j);
    if (LtEps(i, 0) && LeEps(j, 0)) c = ZeroEps(j) ? kThreeHalfPi : kTwoPi - std::atan(i / j);
    return c;
}

double AzimuthType5(double i, double j) {  // A about X reversed, then C
    double c = 0;
    if (LeEps(i, 0) && GtEps(j, 0)) c = -std::atan(i / j);
    if (LeEps(i, 0) && LeEps(j, 0)) c = ZeroEps(j) ? kHalfPi : kPi - std::atan(i / j);
    if (GtEps(i, 0) && LtEps(j, 0)) c = kPi - std::atan(i / j);
    if (GtEps(i, 0) && GeEps(j, 0)) c = ZeroEps(j) ? kThreeHalfPi : kTwoPi - std::atan(i / j);
    return c;
}

double AzimuthType3(double i, double j) {  // B about Y, then C about Z
    double c = 0;
    if (GtEps(i, 0) && GtEps(j, 0)) c = std::atan(j / i);
    if (LeEps(i, 0) && GeEps(j, 0)) c = ZeroEps(i) ? kHalfPi : kPi + std::atan(j / i);
    if (LtEps(i, 0) && LtEps(j, 0)) c = kPi + std::atan(j / i);
    if (GeEps(i, 0) && LeEps(j, 0)) c = ZeroEps(i) ? kThreeHalfPi : kTwoPi + std::atan(j / i);
    return c;
}

double AzimuthNutating(double s, double t) {
    double c = 0;
    if (GeEps(s, 0) && LeEps(t, 0)) c = ZeroEps(s) ? 0 : kHalfPi + std::atan(t / s);
    if (GtEps(s, 0) && GtEps(t, 0)) c = kHalfPi + std::atan(t / s);
    if (LeEps(s, 0) && GeEps(t, 0)) c = ZeroEps(s) ? kPi : kThreeHalfPi + std::atan(t / s);
    if (LtEps(s, 0) && LtEps(t, 0)) c = kThreeHalfPi + std::atan(t / s);
    return c;
}

double FoldBelowFullTurn(double c) { return GeEps(c, kTwoPi) ? c - kTwoPi : c; }

double FoldNutating(double c) {
    if (GeEps(c, kTwoPi)) c = c - kTwoPi;
    if (LeEps(c, -kTwoPi)) c = c + kTwoPi;
    return c;
}

void SolveTiltAndTurn(double tilt, double azimuth, bool tiltInSlotB, double* s) {
    const int tiltSlot = tiltInSlotB ? 1 : 0;
    s[tiltSlot] = tilt;
    s[2] = azimuth;
    s[3 + tiltSlot] = -tilt;
    s[5] = FoldBelowFullTurn(azimuth + kPi);
}

void SolveNutating(int type, double* v, double* s) {
    // Both nutating types mirror a negative k: no angle of a 45-degree head
    // reaches below the horizontal, and the nearest reachable vector is |k|.
    if (v[2] < 0) v[2] = std::fabs(v[2]);
    const double i = v[0], j = v[1], k = v[2];
    const double b1 = Acos(2 * k - 1);
    const double pairTilt[2] = {b1, -b1};
    const double pairB[2] = {kC45 * std::sin(b1), kC45 * std::sin(kTwoPi - b1)};
    for (int pair = 0; pair < 2; ++pair) {
        const double b = pairB[pair];
        const double sv = type == 1 ? i * (1 - k) + j * b : -i * (1 - k) + j * b;
        const double tv = type == 1 ? j * (1 - k) - i * b : -j * (1 - k) - i * b;
        const double c = FoldNutating(AzimuthNutating(sv, tv));
        double* first = s + 6 * pair;
        first[1] = pairTilt[pair];
        first[2] = c;
        first[4] = pairTilt[pair];
        first[5] = FoldNutating(c - kTwoPi);
    }
}

void SolveSingleAxis(double x, double k, double* first, double* second) {
    double angle = 0;
    if (GeEps(x, 0)) angle = Acos(k);
    if (LtEps(x, 0) && LtEps(k, 0)) angle = kPi + std::atan(x / k);
    if (LtEps(x, 0) && !LtEps(k, 0)) angle = ZeroEps(k) ? kThreeHalfPi : kTwoPi + std::atan(x / k);
    *first = angle;
    *second = angle - kTwoPi;
}

void VectorToAngles(int type, double* v, double* s) {
    for (int n = 0; n < AngleSlotCount; ++n) s[n] = 0;

    const NormalisedVector unit = NormaliseVector(v[0], v[1], v[2]);
    for (int axis = 0; axis < 3; ++axis) v[axis] = unit.vector[axis];

    switch (type) {
    case 0:
    case 7:
        SolveTiltAndTurn(Acos(v[2]), AzimuthType0(v[0], v[1]), false, s);
        break;
    case 5:
        SolveTiltAndTurn(Acos(v[2]), AzimuthType5(v[0], v[1]), false, s);
        break;
    case 3:
        SolveTiltAndTurn(Acos(v[2]), AzimuthType3(v[0], v[1]), true, s);
        break;
    case 1:
    case 2:
        SolveNutating(type, v, s);
        break;
    case 4:
        s[0] = -Asin(v[1]);
        s[1] = ZeroEps(v[2]) ? 0 : std::atan(v[0] / v[2]);
        break;
    case 6:
        v[1] = 0;  // a single B axis cannot lean the tool along j
        SolveSingleAxis(v[0], v[2], &s[1], &s[4]);
        break;
    case 8:
        v[0] = 0;  // a single A axis cannot lean the tool along i
        SolveSingleAxis(v[1], v[2], &s[0], &s[3]);
        break;
    default:
        break;
    }

    for (int n = 0; n < AngleSlotCount; ++n) s[n] = s[n] / DegreeFactor;
}

}  // namespace

int TransformScheme(int schemeType, int direction, double* angles, double* vector) {
    if (direction == 0)
        AnglesToVector(schemeType, angles, vector);
    else
        VectorToAngles(schemeType, vector, angles);
    return 0;
}

}  // namespace kinecalc
