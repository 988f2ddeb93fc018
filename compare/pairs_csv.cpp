#include "compare/pairs_csv.h"

#include <charconv>
#include <cmath>

namespace kinecalc::compare {

PairsCsv::PairsCsv(std::FILE* file) : file_(file) {
    failed_ = std::fputs("nc_line,clsf_line,angle,distance\n", file_) < 0;
}

void PairsCsv::Write(std::uint64_t ncLine, std::uint64_t clsfLine, double angle, double distance) {
    char row[128];  // two 20-digit lines and two shortest doubles with their separators
    char* p = row;
    // Each number stops one short of the end, leaving room for what follows it.
    auto put = [&p, &row](auto value, char after) {
        p = std::to_chars(p, row + sizeof row - 1, value).ptr;
        *p++ = after;
    };
    put(ncLine, ',');
    put(clsfLine, ',');
    if (std::isnan(distance)) {
        put(angle, ',');
        *p++ = '\n';
    } else {
        put(angle, ',');
        put(distance, '\n');
    }
    const auto size = static_cast<std::size_t>(p - row);
    if (std::fwrite(row, 1, size, file_) != size) failed_ = true;
}

}  // namespace kinecalc::compare
