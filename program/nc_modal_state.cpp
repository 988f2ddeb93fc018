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

NcBlockWords NcModalState::Read(std::string_view block) {
    const BlockLetters letters(block);
    NcBlockWords words;
    words.carriageReturn = letters.carriageReturn;
    const char* end = block.data() + block.size();
    const char* firstG = letters.first[0];
    if (firstG != nullptr && !AddressValueSpanAt(firstG, end).empty()) {
        for (const char* p = firstG; (p = static_cast<const char*>(std::memchr(p, 'G', end - p))) != nullptr; ++p) {
            double number = 0;
            if (!ScanValue(AddressValueSpanAt(p, end), number)) continue;
            if (number == 90.0) words.mode = NcBlockWords::Mode::Absolute;
            if (number == 91.0) words.mode = NcBlockWords::Mode::Incremental;
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        const char* letter = letters.first[1 + axis];
        // A value beyond the double range (A1e400) is no value: the axis
        // keeps its modal angle.
        words.present[axis] = letter != nullptr && ScanValue(AddressValueSpanAt(letter, end), words.word[axis]) &&
                              std::isfinite(words.word[axis]);
        if (!words.present[axis]) words.word[axis] = 0;
    }
    return words;
}

const AxisAngles& NcModalState::Apply(const NcBlockWords& words) {
    carriageReturn_ = words.carriageReturn;
    if (words.mode != NcBlockWords::Mode::Keep) incremental_ = words.mode == NcBlockWords::Mode::Incremental;
    for (int axis = 0; axis < 3; ++axis) {
        if (incremental_) {
            // The sum is formed even without a word: 0 + -0.0 is +0.0, and
            // the log has always shown that zero. A sum beyond the double
            // range keeps the previous angle.
            const double sum = (words.present[axis] ? words.word[axis] : 0.0) + pose_[axis];
            if (std::isfinite(sum)) pose_[axis] = sum;
        } else if (words.present[axis]) {
            pose_[axis] = words.word[axis];
        }
    }
    return pose_;
}

}  // namespace kinecalc
