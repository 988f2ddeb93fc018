#include "program/nc_modal_state.h"

#include <cmath>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "program/address_value.h"
#include "program/decimal_scan.h"

namespace kinecalc {

namespace {

// The first number of an address value, as "%lf" reads it.
bool ScanValue(std::string_view value, double& number) {
    return !value.empty() && ScanDecimals(value.data(), value.data() + value.size(), &number, 1) == 1;
}

// The first G, A, B and C of a block and whether it holds a carriage
// return, found in one pass: most blocks lack some of the letters, and a
// search per letter would read those blocks to their end several times.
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

}  // namespace

const AxisAngles& NcModalState::Apply(std::string_view block) {
    const BlockLetters letters(block);
    carriageReturn_ = letters.carriageReturn;
    const char* end = block.data() + block.size();
    const char* firstG = letters.first[0];
    if (firstG != nullptr && !AddressValueSpanAt(firstG, end).empty()) {
        for (const char* p = firstG; (p = static_cast<const char*>(std::memchr(p, 'G', end - p))) != nullptr; ++p) {
            double number = 0;
            if (!ScanValue(AddressValueSpanAt(p, end), number)) continue;
            if (number == 90.0) incremental_ = false;
            if (number == 91.0) incremental_ = true;
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        double word = 0;
        const char* letter = letters.first[1 + axis];
        // A value beyond the double range (A1e400) is no value: the axis
        // keeps its modal angle.
        const bool present =
            letter != nullptr && ScanValue(AddressValueSpanAt(letter, end), word) && std::isfinite(word);
        if (incremental_) {
            // The sum is formed even without a word: 0 + -0.0 is +0.0, and
            // the log has always shown that zero. A sum beyond the double
            // range keeps the previous angle.
            const double sum = (present ? word : 0.0) + pose_[axis];
            if (std::isfinite(sum)) pose_[axis] = sum;
        } else if (present) {
            pose_[axis] = word;
        }
    }
    return pose_;
}

}  // namespace kinecalc
