/*
 * Writes synthetic CLSF and NC part programs for benchmarks. Each writer starts its own Sequence
 * from the same seed, so a given size always produces the same bytes. Opening or writing failures
 * throw std::runtime_error naming the path.
 */
#include "bench/sample_programs.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>

namespace kinecalc::bench {

namespace {

// A fixed sequence, so every run of the benchmark reads the same files.
class Sequence {
public:
    // Advances the state by one multiply-add step, then scales the top 53 bits into [0, 1), so the
    // result lies in [low, high).
    double Uniform(double low, double high) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return low + (high - low) * static_cast<double>(state_ >> 11) / 9007199254740992.0;
    }

private:
    // Every Sequence starts from this state, so each writer sees the same stream of numbers.
    std::uint64_t state_ = 0x2545F4914F6CDD1DULL;
};

std::FILE* CreateOrThrow(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) throw std::runtime_error("cannot create " + path);
    return file;
}

void CloseOrThrow(std::FILE* file, const std::string& path) {
    // ferror is checked before fclose, so an earlier failed write is reported even if closing
    // succeeds.
    if (std::ferror(file) != 0 || std::fclose(file) != 0) throw std::runtime_error("cannot write " + path);
}

}  // namespace

void WriteClsfSample(const std::string& path, long motions) {
    std::FILE* out = CreateOrThrow(path);
    Sequence random;
    std::fputs("TOOL PATH/VARIABLE_CONTOUR,TOOL,BPR-SNR-323S32\n"
               "TLDATA/MILL,32.0000,5.0000,75.0000,0.0000,0.0000\n"
               "MSYS/-120.2591,-1196.5000,142.5000,0.0000000,1.0000000,0.0000000,1.0000000,0.0000000,0.0000000\n"
               "$$ centerline data\n"
               "PAINT/PATH\nPAINT/SPEED,10\nLOAD/TOOL,2,ADJUST,2 \nSELECT/TOOL,2\n",
               out);
    double x = 0, y = 220, z = -110, tilt = 0.3, turn = 0;
    for (long n = 0; n < motions; ++n) {
        // Every 400 motions a colour, RAPID and three-number GOTO 60 above the current point are
        // written, with the colour cycling from 186 to 225 (n=800 gives 188). Otherwise every 50th
        // motion gets a feed line. Motion 0 takes the first branch.
        if (n % 400 == 0) {
            std::fprintf(out, "PAINT/COLOR,%d\nRAPID\nGOTO/%.4f,%.4f,%.4f\n", 186 + static_cast<int>(n / 400 % 40),
                         x, y, z + 60);
        } else if (n % 50 == 0) {
            std::fprintf(out, "FEDRAT/MMPM,%.4f\n", random.Uniform(150, 2500));
        }
        x += random.Uniform(-1.5, 1.5);
        y += random.Uniform(-1.5, 1.5);
        z += random.Uniform(-0.4, 0.4);
        tilt += random.Uniform(-0.01, 0.01);
        turn += random.Uniform(-0.02, 0.03);
        // Since sin² + cos² = 1, the axis (i, j, k) has unit length.
        const double i = std::sin(tilt) * std::cos(turn);
        const double j = std::sin(tilt) * std::sin(turn);
        const double k = std::cos(tilt);
        std::fprintf(out, "GOTO/%.4f,%.4f,%.4f,%.7f,%.7f,%.7f\n", x, y, z, i, j, k);
    }
    std::fputs("PAINT/SPEED,10\nPAINT/TOOL,NOMORE\nEND-OF-PATH\n", out);
    CloseOrThrow(out, path);
}

void WriteNcSample(const std::string& path, long blocks) {
    std::FILE* out = CreateOrThrow(path);
    Sequence random;
    std::fputs("%\nO1001 (IMPELLER ROUGHING)\n(T1 D=12. CR=6. - ZMIN=-40. - BALL MILL)\n"
               "G21 G40 G49 G80 G90\nT1 M6\nS12000 M3\nG0 G54 X0. Y0. A0. C0.\nG43 H1 Z100. M8\n",
               out);
    double x = 0, y = 0, z = 20, a = -60, c = 0;
    for (long n = 0; n < blocks; ++n) {
        const long number = 100 + n * 2;
        // Block 4000 of every 5000 is a G91 move with random A and C, and block 4001 returns to
        // G90. N advances by 2 per block, including blocks written as comments.
        if (n % 5000 == 4000) {
            // A short run of incremental rotary moves, as a probing or
            // indexing cycle writes them.
            std::fprintf(out, "N%ld G91 A%.3f C%.3f\n", number, random.Uniform(-1, 1), random.Uniform(-2, 2));
            continue;
        }
        if (n % 5000 == 4001) {
            std::fprintf(out, "N%ld G90 (BACK TO ABSOLUTE)\n", number);
            continue;
        }
        // Blocks 999, 1999 and so on become unnumbered pass comments, so the N sequence skips a
        // value there; n=999 writes "(PASS 1)".
        if (n % 1000 == 999) {
            std::fprintf(out, "(PASS %ld)\n", n / 1000 + 1);
            continue;
        }
        x += random.Uniform(-1, 1);
        y += random.Uniform(-1, 1);
        z += random.Uniform(-0.3, 0.3);
        a += random.Uniform(-0.2, 0.2);
        c += random.Uniform(-0.5, 0.7);
        // When both tests hold (n=38), the first branch wins and no rotary words are written.
        if (n % 7 == 3) {
            std::fprintf(out, "N%ld X%.3f Y%.3f Z%.3f\n", number, x, y, z);  // rotary axes stay modal
        } else if (n % 11 == 5) {
            std::fprintf(out, "N%ld G1 X%.3f Y%.3f Z%.3f A%.3f C%.3f F%.0f\n", number, x, y, z, a, c,
                         random.Uniform(100, 3000));
        } else {
            std::fprintf(out, "N%ld X%.3f Y%.3f Z%.3f A%.3f C%.3f\n", number, x, y, z, a, c);
        }
    }
    std::fputs("G0 Z100. M9\nM5\nG91 G28 Z0.\nG90\nM30\n%\n", out);
    CloseOrThrow(out, path);
}

void WriteClsfPoseSample(const std::string& path, long lines) {
    std::FILE* out = CreateOrThrow(path);
    Sequence random;
    for (long n = 0; n < lines; ++n) {
        // A tilt kept between 0.05 and 1.4 rad keeps k = cos(tilt) above zero.
        const double tilt = random.Uniform(0.05, 1.4), turn = random.Uniform(-3.1, 3.1);
        std::fprintf(out, "GOTO/%.4f,%.4f,%.4f,%.7f,%.7f,%.7f\r\n", random.Uniform(-300, 300),
                     random.Uniform(-300, 300), random.Uniform(-50, 50), std::sin(tilt) * std::cos(turn),
                     std::sin(tilt) * std::sin(turn), std::cos(tilt));
    }
    CloseOrThrow(out, path);
}

void WriteNcPoseSample(const std::string& path, long lines) {
    std::FILE* out = CreateOrThrow(path);
    Sequence random;
    for (long n = 0; n < lines; ++n) {
        // Block numbers start at 10 and rise by 1; every line is a full pose ending in CR LF.
        std::fprintf(out, "N%ld X%.3f Y%.3f Z%.3f A%.3f C%.3f\r\n", 10 + n, random.Uniform(-300, 300),
                     random.Uniform(-300, 300), random.Uniform(-50, 50), random.Uniform(-90, 90),
                     random.Uniform(-360, 360));
    }
    CloseOrThrow(out, path);
}

}  // namespace kinecalc::bench
