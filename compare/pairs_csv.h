// The matched pairs of a comparison as CSV: nc_line,clsf_line,angle,distance
// (degrees and mm, shortest exact numbers; the distance empty where the NC
// tip is unknown).
#pragma once

#include <cstdint>
#include <cstdio>

namespace kinecalc::compare {

class PairsCsv {
public:
    explicit PairsCsv(std::FILE* file);  // writes the header
    void Write(std::uint64_t ncLine, std::uint64_t clsfLine, double angle, double distance);
    bool Failed() const { return failed_; }

private:
    std::FILE* file_;
    bool failed_ = false;
};

}  // namespace kinecalc::compare
