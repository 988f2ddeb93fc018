// Angles to vector over an NC program: the modal A, B, C and the G90/G91
// positioning mode are followed block by block, and every line is annotated
// with the tool vector of the current angles.
#include <cstring>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "batch/address_value.h"
#include "batch/decimal_scan.h"
#include "batch/log_text.h"
#include "batch/recode_run.h"
#include "batch/recoders.h"
#include "engine/transforms.h"

namespace kinecalc {

namespace {

constexpr int kAbsolute = 90;
constexpr int kIncremental = 91;

// The first number of an address value, as "%lf" reads it.
bool ScanValue(std::string_view value, double& number) {
    return !value.empty() && ScanDecimals(value.data(), value.data() + value.size(), &number, 1) == 1;
}

// The first G, A, B and C of a block and whether it holds a carriage return,
// found in one pass: most blocks lack some of the letters, and a search per
// letter would read those blocks to their end several times.
struct BlockLetters {
    const char* first[4] = {nullptr, nullptr, nullptr, nullptr};  // G, A, B, C
    bool carriageReturn = false;

    explicit BlockLetters(std::string_view line) {
        const char* p = line.data();
        const char* end = p + line.size();
#ifdef __SSE2__
        // Sixteen bytes at a time; only the few letters found are looked at.
        const __m128i g = _mm_set1_epi8('G'), a = _mm_set1_epi8('A'), b = _mm_set1_epi8('B'),
                      c = _mm_set1_epi8('C'), cr = _mm_set1_epi8('\r');
        for (; end - p >= 16; p += 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i hits = _mm_or_si128(
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, g), _mm_cmpeq_epi8(chunk, a)),
                             _mm_or_si128(_mm_cmpeq_epi8(chunk, b), _mm_cmpeq_epi8(chunk, c))),
                _mm_cmpeq_epi8(chunk, cr));
            for (unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hits)); mask != 0; mask &= mask - 1) {
                Note(p + __builtin_ctz(mask));
            }
        }
#endif
        for (; p < end; ++p) Note(p);
    }

private:
    void Note(const char* at) {
        int slot;
        switch (*at) {
        case 'G': slot = 0; break;
        case 'A': slot = 1; break;
        case 'B': slot = 2; break;
        case 'C': slot = 3; break;
        case '\r': carriageReturn = true; return;
        default: return;
        }
        if (first[slot] == nullptr) first[slot] = at;
    }
};

// The G words of the block, run only when the first G has a value: each G
// with a value of exactly 90 or 91 sets the mode, the last one winning.
void FollowPositioningMode(std::string_view line, const char* firstG, int& mode) {
    const char* end = line.data() + line.size();
    if (firstG == nullptr || AddressValueSpanAt(firstG, end).empty()) return;
    for (const char* p = firstG; (p = static_cast<const char*>(std::memchr(p, 'G', end - p))) != nullptr; ++p) {
        double number = 0;
        if (!ScanValue(AddressValueSpanAt(p, end), number)) continue;
        if (number == 90.0) mode = kAbsolute;
        if (number == 91.0) mode = kIncremental;
    }
}

}  // namespace

int ConvertNcFile(int scheme, int direction, const std::filesystem::path& sourcePath,
                  const std::filesystem::path& logPath, const RecodeProgress& progress,
                  RecodeDetails* details) {
    RecodeRun run(sourcePath, logPath, progress, details);
    if (run.OpenResult() != 0) return run.OpenResult();
    LogWriter& out = run.Writer();

    int mode = kAbsolute;
    double current[3] = {};
    double previous[3] = {};
    double angles[AngleSlotCount] = {};
    double solvedAngles[3] = {};  // slots 0 to 2 of the last engine call
    bool haveVector = false;
    // The annotation of the last vector: "                  $$  i  j  k " and the line end.
    char annotation[32 + 3 * (FixedTextCapacity + 2)];
    std::size_t annotationSize = 0;
    int lineCount = 0;
    std::string_view line;
    bool hasLineEnd = false;
    while (!out.Failed() && run.Reader().Next(line, hasLineEnd)) {
        const BlockLetters letters(line);
        const char* end = line.data() + line.size();
        FollowPositioningMode(line, letters.first[0], mode);
        if (mode == kIncremental) current[0] = current[1] = current[2] = 0;
        for (int axis = 0; axis < 3; ++axis) {
            double number = 0;
            const char* letter = letters.first[1 + axis];
            if (letter != nullptr && ScanValue(AddressValueSpanAt(letter, end), number)) current[axis] = number;
        }
        if (mode == kIncremental) {
            for (int axis = 0; axis < 3; ++axis) current[axis] += previous[axis];
        }
        for (int axis = 0; axis < 3; ++axis) {
            previous[axis] = current[axis];
            angles[axis] = current[axis];
        }
        // The engine's vector is a pure function of slots 0 to 2, and blocks
        // without rotary words repeat them: the last answer serves again.
        if (!haveVector || std::memcmp(angles, solvedAngles, sizeof solvedAngles) != 0) {
            std::memcpy(solvedAngles, angles, sizeof solvedAngles);
            double vector[3] = {0, 0, 0};
            if (scheme < 0) {
                TransformSpherical(direction, angles, vector);
            } else {
                TransformScheme(scheme, direction, angles, vector);
            }
            haveVector = true;
            char* text = PutText(annotation, "                  $$  ");
            for (int n = 0; n < 3; ++n) {
                if (n > 0) text = PutText(text, "  ");
                text = FormatFixed8(text, vector[n]);
            }
            text = PutText(text, " ");
            text = PutText(text, kLogLineEnd);
            annotationSize = static_cast<std::size_t>(text - annotation);
        }

        char* p = out.Reserve(line.size() + 1 + annotationSize);
        if (p == nullptr) break;  // no memory for a line this long
        p = letters.carriageReturn ? PutLineBlankingReturns(p, line) : PutText(p, line);
        if (hasLineEnd) *p++ = ' ';  // the line end itself shows as a blank
        p = PutText(p, {annotation, annotationSize});
        out.Advance(p);
        ++lineCount;
    }
    return run.Finish(lineCount);
}

}  // namespace kinecalc
