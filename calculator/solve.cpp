#include "calculator/solve.h"

#include <cmath>
#include <string>

#include "calculator/number_text.h"
#include "engine/catalogue.h"
#include "engine/tolerance.h"
#include "engine/transforms.h"

namespace kinecalc {

namespace {

constexpr Field kAngleFields[3] = {Field::E1, Field::E2, Field::E3};
constexpr Field kVectorFields[3] = {Field::E4, Field::E5, Field::E6};
constexpr Field kAuxFields[3] = {Field::E11, Field::E22, Field::E33};

constexpr int kAngleDecimals = 5;
constexpr int kVectorDecimals = 8;

// Reports every present axis whose angle lies outside its travel range. Plain
// comparisons: the limits themselves are inside, and nothing is clamped.
void CheckLimits(const MachineInfo& machine, const double* angles, const std::string& prefix,
                 const LogMessageSink& log) {
    for (int slot = 0; slot < 3; ++slot) {
        if (machine.AxisPresent[slot] != 1) continue;
        const AxisRange& range = machine.AxisLimit[slot];
        if (angles[slot] < range.Min || angles[slot] > range.Max) {
            log(prefix + "! " + machine.AxisName[slot] + " " + FormatFixed(range.Min, 1) + "°.." +
                FormatFixed(range.Max, 1) + "°");
        }
    }
}

// Reads i, j, k, replaces a zero vector by (0, 0, 1) and brings any other to
// unit length, telling the user about either, and shows the checked vector.
void ReadCheckedVector(Fields& fields, double* vector, const LogMessageSink& log) {
    double i = ReadFieldNumber(fields.Text(Field::E4));
    double j = ReadFieldNumber(fields.Text(Field::E5));
    double k = ReadFieldNumber(fields.Text(Field::E6));
    double length = std::sqrt(i * i + j * j + k * k);
    if (ZeroEps(length)) {
        i = 0;
        j = 0;
        k = 1;
        length = 1;
        log("Проверка ввода :");
        log("\t!! вектор={i,j,k} - нулевой.");
    }
    if (!EqEps(length, 1)) {
        log("Проверка ввода :");
        log("\t !! вектор={i,j,k} - не нормирован->нормируем... koef=" + FormatFixed(1 / length, 3) + " ");
        i = i / length;
        j = j / length;
        k = k / length;
    }
    vector[0] = i;
    vector[1] = j;
    vector[2] = k;
    for (int axis = 0; axis < 3; ++axis) fields.SetText(kVectorFields[axis], FormatFixed(vector[axis], kVectorDecimals));
}

void Wrap(double& angle) { angle = WrapAngle(angle, 360); }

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
    log(prefix + "Доп. решение 1: B3=" + FormatFixed(angles[7], 4) + "  С3=" + FormatFixed(angles[8], 4) + " ");
    log(prefix + "Доп. решение 2: B4=" + FormatFixed(angles[10], 4) + "  С4=" + FormatFixed(angles[11], 4) + " ");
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

// Angles to vector: the machine's wrapping of the typed angles, the engine,
// and the notes that follow it.
void RunAnglesToVector(int number, const MachineInfo& machine, double* angles, double* vector,
                       Fields& fields, const std::string& prefix, const LogMessageSink& log) {
    switch (number) {
    case 0:
        fields.SetAuxVisible(false);
        // A polar angle has period 360: wrapping it by 180 would turn 200
        // into 20, another direction. The engine returns the normal form.
        Wrap(angles[0]);
        Wrap(angles[1]);
        TransformSpherical(0, angles, vector);
        ReportSphericalNotes(prefix, log);
        return;
    case 1: case 2: case 4: case 13:
        Wrap(angles[0]);
        Wrap(angles[2]);
        break;
    case 3: case 5: case 6: case 8: case 12: case 15:
        Wrap(angles[1]);
        Wrap(angles[2]);
        break;
    case 7:
        Wrap(angles[1]);
        StepInto400(angles[2]);
        break;
    case 9: case 10: case 11:
        Wrap(angles[0]);
        Wrap(angles[1]);
        break;
    case 14:
        Wrap(angles[1]);
        break;
    case 16:
        Wrap(angles[0]);
        break;
    default:
        return;  // "none": nothing to calculate
    }
    TransformScheme(machine.SchemeType, 0, angles, vector);
    if (number >= 9 && number <= 11) ReportUniqueness(prefix, log);
}

// Vector to angles: the machine's corrections of the checked vector, the
// engine, and the follow-up on the solutions.
void RunVectorToAngles(int number, int direction, const MachineInfo& machine, double* angles, double* vector,
                       Fields& fields, const std::string& prefix, const LogMessageSink& log) {
    switch (number) {
    case 0:
        fields.SetAuxVisible(false);
        TransformSpherical(direction, angles, vector);
        ReportSphericalNotes(prefix, log);
        return;
    case 3: case 5: case 6:
        // The engine mirrors a negative k for these schemes; the user is
        // told that the vector was changed.
        CorrectNegativeK(vector, prefix, log);
        break;
    case 4:
        CorrectZeroK(vector, prefix, log);
        break;
    case 10: case 11: case 13:
        CorrectZeroK(vector, prefix, log);
        CorrectNegativeK(vector, prefix, log);
        break;
    case 14:
        if (!ZeroEps(vector[1])) log(prefix + "! должно быть j=0 ");
        break;
    case 16:
        if (!ZeroEps(vector[0])) log(prefix + "! должно быть i=0 ");
        break;
    case 1: case 2: case 7: case 8: case 9: case 12: case 15:
        break;
    default:
        return;  // "none": nothing to calculate
    }
    TransformScheme(machine.SchemeType, direction, angles, vector);
    switch (number) {
    case 3: case 5: case 6:
        ReportAlternativeSolutions(angles, prefix, log);
        break;
    case 12:
        StepInto200(angles[2]);
        break;
    case 9: case 10: case 11:
        ReportUniqueness(prefix, log);
        break;
    default:
        break;
    }
}

}  // namespace

void Solve(int machineIndex, int methodIndex, Fields& fields, const LogMessageSink& log) {
    if (!IsMachineIndex(machineIndex)) return;  // no row to read: nothing to calculate
    const MachineInfo& machine = MachineTable[machineIndex];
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
    if (anglesToVector)
        RunAnglesToVector(machine.Number, machine, angles, vector, fields, prefix, log);
    else
        RunVectorToAngles(machine.Number, methodIndex, machine, angles, vector, fields, prefix, log);
    CheckLimits(machine, angles, prefix, log);

    for (int slot = 0; slot < 3; ++slot) fields.SetText(kAngleFields[slot], FormatFixed(angles[slot], kAngleDecimals));
    if (!anglesToVector) {
        for (int slot = 0; slot < 3; ++slot)
            fields.SetText(kAuxFields[slot], FormatFixed(angles[3 + slot], kAngleDecimals));
        // Tool along the C axis: any C reaches it.
        if (machine.AxisPresent[2] == 1 && ZeroEps(vector[0]) && ZeroEps(vector[1]) && !ZeroEps(vector[2])) {
            fields.SetText(Field::E3, "любое");
            fields.SetText(Field::E33, "любое");
        }
    }
    for (int axis = 0; axis < 3; ++axis) fields.SetText(kVectorFields[axis], FormatFixed(vector[axis], kVectorDecimals));
}

}  // namespace kinecalc
