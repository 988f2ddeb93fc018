#include "calculator/solve.h"

#include <cmath>
#include <string>

#include "calculator/number_text.h"
#include "engine/catalogue.h"
#include "engine/machine.h"
#include "engine/tolerance.h"
#include "engine/transforms.h"
#include "engine/unit_vector.h"

namespace kinecalc {

namespace {

constexpr Field kAngleFields[3] = {Field::E1, Field::E2, Field::E3};
constexpr Field kVectorFields[3] = {Field::E4, Field::E5, Field::E6};
constexpr Field kAuxFields[3] = {Field::E11, Field::E22, Field::E33};

constexpr int kAngleDecimals = 5;
constexpr int kVectorDecimals = 8;

// Reports every present axis whose angle lies outside its travel range. Plain
// comparisons: the limits themselves are inside, and nothing is clamped.
void CheckLimits(const Machine& machine, const double* angles, const std::string& prefix,
                 const LogMessageSink& log) {
    for (int slot = 0; slot < 3; ++slot) {
        if (!machine.AxisPresent(slot)) continue;
        const AxisRange range = machine.AxisLimit(slot);
        if (angles[slot] < range.Min || angles[slot] > range.Max) {
            log(prefix + "! " + std::string(machine.AxisName(slot)) + " " + FormatFixed(range.Min, 1) + "°.." +
                FormatFixed(range.Max, 1) + "°");
        }
    }
}

// Reads i, j, k, replaces a zero vector by (0, 0, 1) and brings any other to
// unit length, telling the user about either, and shows the checked vector.
void ReadCheckedVector(Fields& fields, double* vector, const LogMessageSink& log) {
    const NormalisedVector unit = NormaliseVector(ReadFieldNumber(fields.Text(Field::E4)),
                                                  ReadFieldNumber(fields.Text(Field::E5)),
                                                  ReadFieldNumber(fields.Text(Field::E6)));
    if (unit.change == VectorChange::Zeroed) {
        log("Проверка ввода :");
        log("\t!! вектор={i,j,k} - нулевой.");
    }
    if (unit.change == VectorChange::Scaled) {
        log("Проверка ввода :");
        log("\t !! вектор={i,j,k} - не нормирован->нормируем... koef=" + FormatFixed(1 / unit.length, 3) + " ");
    }
    for (int axis = 0; axis < 3; ++axis) vector[axis] = unit.vector[axis];
    for (int axis = 0; axis < 3; ++axis)
        fields.SetText(kVectorFields[axis], FormatFixed(vector[axis], kVectorDecimals));
}

// V-STAR (+POGO): its C axis travels -400..400, so a single step of a turn,
// not a full wrap, brings a typed C back towards the range.
void StepInto400(double& c) {
    if (c > 400) c = c - 360;
    if (c < -400) c = c + 360;
}

// NC-1325IP: its C axis travels -200..200; the engine's C is moved by one
// turn towards that range.
void StepInto200(double& c) {
    if (c < -200) c = c + 360;
    if (c > 200) c = c - 360;
}

void CorrectNegativeK(double* vector, const std::string& prefix, const LogMessageSink& log) {
    if (vector[2] < 0) {
        vector[2] = std::fabs(vector[2]);
        log(prefix + "Предупреждение! k<0 - ошибка! - исправляем....");
    }
}

void CorrectZeroK(double* vector, const std::string& prefix, const LogMessageSink& log) {
    if (ZeroEps(vector[2])) {
        vector[2] = 1;  // i and j are kept: the engine normalises what it needs
        log(prefix + "Предупреждение! k=0 - ошибка! - исправляем....");
    }
}

void ReportAlternativeSolutions(const double* angles, const std::string& prefix, const LogMessageSink& log) {
    // The B is Latin, the С before 3 and 4 is the Cyrillic Es.
    log(prefix + "Доп. решение 1: B3=" + FormatFixed(angles[7], 4) + "  С3=" + FormatFixed(angles[8], 4) +
        " ");
    log(prefix + "Доп. решение 2: B4=" + FormatFixed(angles[10], 4) + "  С4=" + FormatFixed(angles[11], 4) +
        " ");
}

void ReportUniqueness(const std::string& prefix, const LogMessageSink& log) {
    log(prefix + " Преобразование (i,j,k) <-> (A,B) является однозначным. ");
}

void ReportSphericalNotes(const std::string& prefix, const LogMessageSink& log) {
    log(prefix + "Внимание! В Unigraphics -не общепринятое- обозначение углов !");
    log(prefix + "Внимание!      Угол Phi (UG) -> это угол Theta=0°..+180°");
    log(prefix + "Внимание!      Угол Theta (UG) -> это угол Phi=0°..+360°");
    log(prefix + "Единственное решение.....");
}

// What one machine does around the engine besides the common steps. The
// machines of one scheme type differ here, so the table goes by number.
struct Branch {
    bool wrap[3];   // angles to vector: the slots wrapped by a full turn
    bool cStep400;  // angles to vector: C moved by the 400 step instead
    // Vector to angles, before the engine, in this order:
    bool zeroKCorrection;
    bool negativeKCorrection;
    bool jTest;
    bool iTest;
    // Vector to angles, after the engine:
    bool alternatives;
    bool cStep200;
    // Both methods, after the engine:
    bool uniqueness;
    bool spherical;  // also: aux angles hidden, the spherical engine
};

constexpr bool Y = true;
constexpr bool N = false;

// clang-format off
constexpr Branch kBranches[MachineCount] = {
    //  wrap A,B,C   400 k=0 k<0  j  i  alt 200 uniq sph
    {{Y, Y, N},     N,  N,  N,  N, N,  N,  N,  N,  Y},  //  0 spherical: Theta, Phi
    {{Y, N, Y},     N,  N,  N,  N, N,  N,  N,  N,  N},  //  1 MAG3ex
    {{Y, N, Y},     N,  N,  N,  N, N,  N,  N,  N,  N},  //  2 Variaxis-630
    {{N, Y, Y},     N,  N,  Y,  N, N,  Y,  N,  N,  N},  //  3 DMU-50ev
    {{Y, N, Y},     N,  Y,  N,  N, N,  N,  N,  N,  N},  //  4 DMU-125PA
    {{N, Y, Y},     N,  N,  Y,  N, N,  Y,  N,  N,  N},  //  5 DMU-125PB
    {{N, Y, Y},     N,  N,  Y,  N, N,  Y,  N,  N,  N},  //  6 DMU-200PT
    {{N, Y, N},     Y,  N,  N,  N, N,  N,  N,  N,  N},  //  7 V-STAR (+POGO)
    {{N, Y, Y},     N,  N,  N,  N, N,  N,  N,  N,  N},  //  8 BФ-5BC
    {{Y, Y, N},     N,  N,  N,  N, N,  N,  N,  Y,  N},  //  9 FSQV-80KR
    {{Y, Y, N},     N,  Y,  Y,  N, N,  N,  N,  Y,  N},  // 10 MA655c5
    {{Y, Y, N},     N,  Y,  Y,  N, N,  N,  N,  Y,  N},  // 11 >ФП-14В7
    {{N, Y, Y},     N,  N,  N,  N, N,  N,  Y,  N,  N},  // 12 NC-1325IP
    {{Y, N, Y},     N,  Y,  Y,  N, N,  N,  N,  N,  N},  // 13 PФП-6K
    {{N, Y, N},     N,  N,  N,  Y, N,  N,  N,  N,  N},  // 14 AGP630-800b
    {{N, Y, Y},     N,  N,  N,  N, N,  N,  N,  N,  N},  // 15 DMU-35M
    {{Y, N, N},     N,  N,  N,  N, Y,  N,  N,  N,  N},  // 16 Kлеп. авт. Ipac
    {{N, N, N},     N,  N,  N,  N, N,  N,  N,  N,  N},  // 17 none: no engine call
};
// clang-format on

}  // namespace

void Solve(int machineIndex, int methodIndex, Fields& fields, const LogMessageSink& log) {
    if (!IsMachineIndex(machineIndex)) return;  // no row to read: nothing to calculate
    const Machine& machine = BuiltInMachine(machineIndex);
    const bool anglesToVector = methodIndex == 0;

    double angles[AngleSlotCount] = {};
    double vector[3] = {0, 0, 1};

    if (anglesToVector) {
        for (int slot = 0; slot < 3; ++slot) {
            angles[slot] = ReadFieldNumber(fields.Text(kAngleFields[slot]));
            fields.SetText(kAngleFields[slot], FormatFixed(angles[slot], kAngleDecimals));
        }
    } else {
        ReadCheckedVector(fields, vector, log);
    }

    const std::string prefix = MessagePrefix(machineIndex);
    CheckLimits(machine, angles, prefix, log);
    const Branch& branch = kBranches[machineIndex];
    if (branch.spherical) fields.SetAuxVisible(false);
    if (anglesToVector) {
        // Typed angles of any size come into [-360, 360); the polar angle too,
        // as it has period 360: wrapping it by 180 would turn 200 into 20,
        // another direction. The spherical engine returns the normal form.
        for (int slot = 0; slot < 3; ++slot)
            if (branch.wrap[slot]) angles[slot] = WrapAngle(angles[slot], 360);
        if (branch.cStep400) StepInto400(angles[2]);
    } else {
        if (branch.zeroKCorrection) CorrectZeroK(vector, prefix, log);
        // The engine mirrors a negative k for these schemes; the user is told
        // that the vector was changed.
        if (branch.negativeKCorrection) CorrectNegativeK(vector, prefix, log);
        if (branch.jTest && !ZeroEps(vector[1])) log(prefix + "! должно быть j=0 ");
        if (branch.iTest && !ZeroEps(vector[0])) log(prefix + "! должно быть i=0 ");
    }
    if (anglesToVector) {
        const ForwardResult forward = machine.Forward({angles[0], angles[1], angles[2]});
        for (int axis = 0; axis < 3; ++axis) {
            vector[axis] = forward.vector[axis];
            angles[axis] = forward.angles[axis];
        }
    } else {
        const InverseResult inverse = machine.Inverse({vector[0], vector[1], vector[2]});
        for (int axis = 0; axis < 3; ++axis) vector[axis] = inverse.solvedVector[axis];
        // The engine's four solutions in its twelve slots, as the texts below
        // address them.
        for (int slot = 0; slot < AngleSlotCount; ++slot)
            angles[slot] = inverse.solutions[slot / 3].angles[slot % 3];
        if (branch.alternatives) ReportAlternativeSolutions(angles, prefix, log);
        if (branch.cStep200) StepInto200(angles[2]);
    }
    if (branch.uniqueness) ReportUniqueness(prefix, log);
    if (branch.spherical) ReportSphericalNotes(prefix, log);
    CheckLimits(machine, angles, prefix, log);

    for (int slot = 0; slot < 3; ++slot)
        fields.SetText(kAngleFields[slot], FormatFixed(angles[slot], kAngleDecimals));
    if (!anglesToVector) {
        for (int slot = 0; slot < 3; ++slot)
            fields.SetText(kAuxFields[slot], FormatFixed(angles[3 + slot], kAngleDecimals));
        // Tool along the C axis: any C reaches it.
        if (machine.AxisPresent(2) && ZeroEps(vector[0]) && ZeroEps(vector[1]) && !ZeroEps(vector[2])) {
            fields.SetText(Field::E3, "любое");
            fields.SetText(Field::E33, "любое");
        }
    }
    for (int axis = 0; axis < 3; ++axis)
        fields.SetText(kVectorFields[axis], FormatFixed(vector[axis], kVectorDecimals));
}

}  // namespace kinecalc
