// Large, realistic part programs for the throughput benchmark.
#pragma once

#include <string>

namespace kinecalc::bench {

// A five-axis CLSF file: `motions` six-number GOTO statements with a slowly
// turning tool axis, among the tool, feed, colour, rapid and three-number
// GOTO lines a CAM system writes around them.
void WriteClsfSample(const std::string& path, long motions);

// An NC program of `blocks` blocks for an A/C machine: numbered blocks with
// modal X/Y/Z/A/C words, comments, tool changes, and now and then a G91 run
// of incremental rotary moves closed by G90.
void WriteNcSample(const std::string& path, long blocks);

// The heaviest files of their size for the parallel recoders: every line a
// new pose (a new tool axis, a new set of angles), CR LF line ends.
void WriteClsfPoseSample(const std::string& path, long lines);
void WriteNcPoseSample(const std::string& path, long lines);

}  // namespace kinecalc::bench
