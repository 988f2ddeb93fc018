#include "calculation_steps.h"

#include "catalogue.h"

namespace kinecalc {

namespace {

constexpr bool Y = true;
constexpr bool N = false;

constexpr CalculationSteps Row(bool wrapA, bool wrapB, bool wrapC, bool step400, bool zeroK, bool negativeK, bool j,
                               bool i, bool alternatives, bool step200, bool uniqueness, bool spherical) {
    CalculationSteps steps;
    steps.wrap[0] = wrapA;
    steps.wrap[1] = wrapB;
    steps.wrap[2] = wrapC;
    steps.cStep400 = step400;
    steps.zeroKCorrection = zeroK;
    steps.negativeKCorrection = negativeK;
    steps.jTest = j;
    steps.iTest = i;
    steps.alternatives = alternatives;
    steps.cStep200 = step200;
    steps.uniqueness = uniqueness;
    steps.spherical = spherical;
    steps.engineSlots = true;
    return steps;
}

// The machines of one scheme type differ here, so the table goes by row.
// clang-format off
constexpr CalculationSteps kRows[MachineCount] = {
    //  wrap A,B,C  400 k=0 k<0  j  i  alt 200 uniq sph
    Row(Y, Y, N,     N,  N,  N,  N, N,  N,  N,  N,  Y),  //  0 spherical: Theta, Phi
    Row(Y, N, Y,     N,  N,  N,  N, N,  N,  N,  N,  N),  //  1 MAG3ex
    Row(Y, N, Y,     N,  N,  N,  N, N,  N,  N,  N,  N),  //  2 Variaxis-630
    Row(N, Y, Y,     N,  N,  Y,  N, N,  Y,  N,  N,  N),  //  3 DMU-50ev
    Row(Y, N, Y,     N,  Y,  N,  N, N,  N,  N,  N,  N),  //  4 DMU-125PA
    Row(N, Y, Y,     N,  N,  Y,  N, N,  Y,  N,  N,  N),  //  5 DMU-125PB
    Row(N, Y, Y,     N,  N,  Y,  N, N,  Y,  N,  N,  N),  //  6 DMU-200PT
    Row(N, Y, N,     Y,  N,  N,  N, N,  N,  N,  N,  N),  //  7 V-STAR (+POGO): C -400..400
    Row(N, Y, Y,     N,  N,  N,  N, N,  N,  N,  N,  N),  //  8 BФ-5BC
    Row(Y, Y, N,     N,  N,  N,  N, N,  N,  N,  Y,  N),  //  9 FSQV-80KR
    Row(Y, Y, N,     N,  Y,  Y,  N, N,  N,  N,  Y,  N),  // 10 MA655c5
    Row(Y, Y, N,     N,  Y,  Y,  N, N,  N,  N,  Y,  N),  // 11 >ФП-14В7
    Row(N, Y, Y,     N,  N,  N,  N, N,  N,  Y,  N,  N),  // 12 NC-1325IP: C -200..200
    Row(Y, N, Y,     N,  Y,  Y,  N, N,  N,  N,  N,  N),  // 13 PФП-6K
    Row(N, Y, N,     N,  N,  N,  Y, N,  N,  N,  N,  N),  // 14 AGP630-800b
    Row(N, Y, Y,     N,  N,  N,  N, N,  N,  N,  N,  N),  // 15 DMU-35M
    Row(Y, N, N,     N,  N,  N,  N, Y,  N,  N,  N,  N),  // 16 Kлеп. авт. Ipac
    Row(N, N, N,     N,  N,  N,  N, N,  N,  N,  N,  N),  // 17 none: no kinematics
};
// clang-format on

}  // namespace

const CalculationSteps& CatalogueSteps(int index) { return kRows[index]; }

CalculationSteps SchemeSteps(int scheme) {
    CalculationSteps steps;
    // Every present axis is wrapped; the scheme's present axes are those of
    // its catalogue rows.
    const bool spherical = scheme == SchemeSpherical;
    steps.wrap[0] = spherical || scheme == 0 || scheme == 4 || scheme == 5 || scheme == 7 || scheme == 8;
    steps.wrap[1] = spherical || (scheme >= 1 && scheme <= 4) || scheme == 6;
    steps.wrap[2] = scheme == 0 || (scheme >= 1 && scheme <= 3) || scheme == 5 || scheme == 7;
    steps.negativeKCorrection = scheme == 1 || scheme == 2;
    steps.alternatives = scheme == 1 || scheme == 2;
    steps.jTest = scheme == 6;
    steps.iTest = scheme == 8;
    steps.uniqueness = scheme == 4;
    steps.spherical = spherical;
    steps.turnIntoTravel = true;
    steps.engineSlots = true;
    return steps;
}

CalculationSteps GeneralSteps() {
    CalculationSteps steps;
    steps.turnIntoTravel = true;
    steps.listSolutions = true;
    return steps;
}

}  // namespace kinecalc
