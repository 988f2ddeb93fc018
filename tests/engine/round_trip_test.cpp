// Angles -> vector -> angles for every machine, inside its travel limits.
// The sweep is denser near the vertical, where the azimuth is least defined
// and the tolerance rules decide most.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/catalogue.h"
#include "engine/transforms.h"

namespace kinecalc {
namespace {

double Distance(const double* a, const double* b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

int SolutionCount(int type) {
    switch (type) {
    case 1:
    case 2:
        return 4;
    case 4:
        return 1;
    default:
        return 2;
    }
}

// Angle difference modulo a full turn of the engine's degrees.
double TurnDistance(double a, double b) {
    const double turn = 360.0000061;
    double d = std::fmod(std::fabs(a - b), turn);
    return std::fmin(d, turn - d);
}

// Where a quadrant condition meets its tolerance the azimuth rules snap to
// the boundary on purpose, so the vector comes back only approximately: for
// the orthogonal heads within 1e-6 of an axis, for the nutating heads where
// S or T (of size about tilt squared) falls within 1e-6 of zero.
bool NearSnappingBoundary(int type, const double* v) {
    const double band = 2e-6;
    if (type == 1 || type == 2) {
        const double k = v[2], b1 = std::acos(std::fmin(1.0, 2 * k - 1));
        for (double b : {std::sin(b1), -std::sin(b1)}) {  // both pairs of solutions
            b *= std::cos(45.0 * DegreeFactor);
            const double s = (type == 1 ? v[0] : -v[0]) * (1 - k) + v[1] * b;
            const double t = (type == 1 ? v[1] : -v[1]) * (1 - k) - v[0] * b;
            if (std::fabs(s) < band || std::fabs(t) < band) return true;
        }
        return false;
    }
    return std::fabs(v[0]) < band || std::fabs(v[1]) < band;
}

TEST(RoundTrip, EverySolutionReachesTheSolvedVectorAndOneGivesTheAnglesBack) {
    std::mt19937_64 random(2026);
    for (int row = 1; row <= 16; ++row) {
        const MachineInfo& m = MachineTable[row];
        const int type = m.SchemeType;
        for (int n = 0; n < 1500; ++n) {
            double angles[12] = {};
            for (int slot = 0; slot < 3; ++slot) {
                if (!m.AxisPresent[slot]) continue;
                double lo = m.AxisLimit[slot].Min, hi = m.AxisLimit[slot].Max;
                // Tilt axes: half of the cases within two degrees of vertical.
                const bool tilt = (slot == 0 && type != 8) || (slot == 1 && type != 6 && type != 4);
                if (tilt && n % 2) {
                    lo = std::fmax(lo, -2.0);
                    hi = std::fmin(hi, 2.0);
                }
                angles[slot] = std::uniform_real_distribution<double>(lo, hi)(random);
            }
            double vector[3];
            TransformScheme(type, 0, angles, vector);
            double solved[3] = {vector[0], vector[1], vector[2]};
            double slots[12];
            TransformScheme(type, 1, slots, solved);
            ASSERT_LT(Distance(vector, solved), 1e-7) << "row " << row;
            // A tilting head of two orthogonal axes reaches only k >= 0; its
            // solution for a lower vector mirrors it, by design.
            if (type == 4 && vector[2] <= 1e-6) continue;
            // A snapped azimuth still keeps the tilt: the vector stays on its cone.
            const double reach = NearSnappingBoundary(type, solved) ? 2 * std::hypot(solved[0], solved[1]) + 2e-7 : 2e-7;

            bool anglesBack = false;
            for (int s = 0; s < SolutionCount(type); ++s) {
                double back[3];
                TransformScheme(type, 0, slots + 3 * s, back);
                // The nutating heads solve with their own c45, so their
                // vectors agree to about 1e-7 only.
                EXPECT_LT(Distance(back, solved), reach) << "row " << row << " solution " << s + 1;
                bool same = true;
                for (int slot = 0; slot < 3; ++slot) {
                    if (m.AxisPresent[slot] && TurnDistance(slots[3 * s + slot], angles[slot]) > 1e-4) same = false;
                }
                anglesBack = anglesBack || same;
            }
            // Near the vertical the azimuth is free (and snaps); only the
            // vector has to come back there.
            const double tilt = std::acos(std::fmin(1.0, vector[2])) / DegreeFactor;
            if (tilt > 3.0 && !NearSnappingBoundary(type, solved)) {
                EXPECT_TRUE(anglesBack) << "row " << row << " angles " << angles[0] << "," << angles[1] << ","
                                        << angles[2];
            }
        }
    }
}

TEST(RoundTrip, SphericalAnglesComeBackInNormalForm) {
    std::mt19937_64 random(99);
    for (int n = 0; n < 5000; ++n) {
        const double theta = std::uniform_real_distribution<double>(0.5, 179.5)(random);
        const double phi = std::uniform_real_distribution<double>(0, 359.9)(random);
        double angles[3] = {theta, phi, 0};
        double vector[3];
        TransformSpherical(0, angles, vector);
        double back[3];
        double solved[3] = {vector[0], vector[1], vector[2]};
        TransformSpherical(1, back, solved);
        EXPECT_NEAR(back[0], theta, 1e-6);
        EXPECT_LT(TurnDistance(back[1], phi), 1e-5);
        EXPECT_NEAR(back[2], 1, 1e-12);
    }
}

}  // namespace
}  // namespace kinecalc
