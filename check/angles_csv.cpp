/*
 * Writes a header naming the present axes once, then one row per Write call, each built in a stack
 * buffer with to_chars and sent with a single fwrite. The constructor fixes which axis columns and
 * whether the X, Y, Z columns appear, so every row lines up with the header. Any failed write sets
 * a flag that stays set.
 */
#include "check/angles_csv.h"

#include <charconv>

namespace kinecalc::check {

namespace {

char* PutExact(char* out, char* end, double value) {
    // to_chars without a format gives the shortest text that reads back as the same double.
    return std::to_chars(out, end, value).ptr;
}

}  // namespace

AnglesCsv::AnglesCsv(std::FILE* file, const Machine& machine) : file_(file) {
    std::string header = "line";
    for (int slot = 0; slot < AxisSlots; ++slot) {
        present_[slot] = machine.AxisPresent(slot);
        if (present_[slot]) header += "," + std::string(machine.AxisName(slot));
    }
    linear_ = machine.Geometry() != nullptr;
    if (linear_) header += ",X,Y,Z";
    header += ",i,j,k\n";
    // fputs returns a negative value on error.
    failed_ = std::fputs(header.c_str(), file_) < 0;
}

void AnglesCsv::Write(std::uint64_t line, const Pose& pose, const Vector& vector, const Vec3* position) {
    char row[32 + 9 * 32];
    char* end = row + sizeof row;
    char* p = std::to_chars(row, end, line).ptr;
    for (int slot = 0; slot < AxisSlots; ++slot) {
        if (!present_[slot]) continue;
        *p++ = ',';
        p = PutExact(p, end, pose[slot]);
    }
    for (int i = 0; i < 3 && linear_; ++i) {
        *p++ = ',';
        // Without a position the three fields stay empty, so the row keeps the header's column
        // count.
        if (position != nullptr) p = PutExact(p, end, (*position)[i]);
    }
    for (const double component : vector) {
        *p++ = ',';
        p = PutExact(p, end, component);
    }
    *p++ = '\n';
    // A short write marks the writer failed; later rows are still attempted.
    if (std::fwrite(row, 1, static_cast<std::size_t>(p - row), file_) != static_cast<std::size_t>(p - row))
        failed_ = true;
}

std::string ExactText(double value) {
    char text[32];
    return std::string(text, PutExact(text, text + sizeof text, value));
}

}  // namespace kinecalc::check
