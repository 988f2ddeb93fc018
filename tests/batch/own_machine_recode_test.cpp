// Recoding for own machines. A built-in scheme under the user's name writes
// the catalogue's bytes; a general machine equivalent to a built-in scheme
// gives that scheme's angles on every line of real CLSF files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "batch/recoders.h"
#include "engine/catalogue.h"
#include "engine/transforms.h"
#include "machines/own_machine.h"
#include "tests/batch/test_files.h"
#include "tests/own_machine_examples.h"

namespace kinecalc {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::WriteBytes;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

OwnMachine SchemeMachine(int scheme) {
    OwnMachineDescription d;
    d.name = "Own";
    d.scheme = scheme;
    const SchemeAxes axes = AxesOfScheme(scheme);
    for (int slot = 0; slot < 3; ++slot) {
        d.present[slot] = axes.present[slot];
        d.axisName[slot] = axes.name[slot];
        d.limit[slot] = {-360, 360};
    }
    return OwnMachine(d);
}

// Scheme 0 as a trunnion table with the usual table senses.
OwnMachine TrunnionAC() {
    return OwnMachine(GeneralDescription("Trunnion A/C", {{0, {AxisMount::Table, {-1, 0, 0}}, -120, 120},
                                                          {2, {AxisMount::Table, {0, 0, -1}}, -99999, 99999}}));
}

// A few hundred statements with random tool axes, and repeats of each, so the
// test does not depend on the sample corpus being present.
std::string RandomClsf() {
    std::mt19937_64 random(30);
    std::normal_distribution<double> normal;
    std::string text = "TOOL PATH/RANDOM\nMSYS/0,0,0,1,0,0,0,1,0\n";
    char line[200];
    for (int n = 0; n < 400; ++n) {
        double v[3] = {normal(random), normal(random), normal(random)};
        const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        std::snprintf(line, sizeof line, "GOTO/%.4f,%.4f,%.4f,%.17g,%.17g,%.17g\n", n * 0.1, 0.0, 5.0,
                      v[0] / length, v[1] / length, v[2] / length);
        text += line;
        text += line;
    }
    text += "GOTO/1,2,3,0.0000000,0.0000000,1.0000000\nEND-OF-PATH\n";
    return text;
}

class OwnRecode : public testing::ScratchFolderTest {};

TEST_F(OwnRecode, BuiltInSchemeUnderAnotherNameWritesTheCatalogueBytes) {
    const fs::path source = folder_ / "part.cls";
    WriteBytes(source, RandomClsf());
    const fs::path nc = folder_ / "part.up";
    WriteBytes(nc, "G90 A10 C20\nB-35.5\nG91 C5\nA-400 B1e3\n");
    for (int scheme : {0, 1, 2, 3, 4, 5, 6, 7, 8, SchemeSpherical}) {
        const OwnMachine own = SchemeMachine(scheme);
        const int code = scheme == SchemeSpherical ? -1 : scheme;
        ASSERT_EQ(ConvertClsfFile(code, 1, source, folder_ / "a.log"), ConvertClsfFile(own, source, folder_ / "b.log"));
        std::vector<std::string> a = Lines(ReadBytes(folder_ / "a.log")), b = Lines(ReadBytes(folder_ / "b.log"));
        a.erase(a.begin());  // the date line
        b.erase(b.begin());
        EXPECT_EQ(a, b) << "scheme " << scheme;
        ASSERT_EQ(ConvertNcFile(code, 0, nc, folder_ / "c.log"), ConvertNcFile(own, nc, folder_ / "d.log"));
        EXPECT_EQ(ReadBytes(folder_ / "c.log"), ReadBytes(folder_ / "d.log")) << "scheme " << scheme;
    }
}

// The six printed angles of an annotated log line, NaN where the line marks
// no solution ("-"); false for a copied line.
bool PrintedAngles(const std::string& line, double* angles) {
    const std::size_t at = line.rfind(" $$  ");
    if (at == std::string::npos) return false;
    std::istringstream in(line.substr(at + 5));
    std::string words[7];
    for (std::string& word : words) in >> word;
    if (in.fail() || words[3] != "|") return false;
    for (int n = 0; n < 6; ++n) {
        const std::string& word = words[n < 3 ? n : n + 1];
        angles[n] = word == "-" ? std::nan("") : std::strtod(word.c_str(), nullptr);
    }
    return true;
}

double TurnGap(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

// Line by line, each of the built-in scheme 0's two solutions (its degrees
// taken back to radians by its own factor) is one of the general machine's
// two branches within 1e-6 degrees, modulo whole turns. Lines where the
// built-in rows' tolerance tests snap (i or j within 1e-6 of 0) or the tool
// is along C (C free) are counted apart.
void CompareWithSchemeZero(const fs::path& source, const fs::path& folder) {
    const int lines = ConvertClsfFile(0, 1, source, folder / "builtin.log");
    ASSERT_GT(lines, 0);
    ASSERT_EQ(ConvertClsfFile(TrunnionAC(), source, folder / "general.log"), lines);
    const std::vector<std::string> builtIn = Lines(ReadBytes(folder / "builtin.log"));
    const std::vector<std::string> general = Lines(ReadBytes(folder / "general.log"));
    ASSERT_EQ(builtIn.size(), general.size());
    EXPECT_EQ(general[1], "$$ Machine 100 / Methods 1 \r");
    const double factor = DegreeFactor * 180 / std::numbers::pi;
    int compared = 0, snapped = 0;
    double worst = 0;
    for (std::size_t n = 2; n + 4 < builtIn.size(); ++n) {
        double b[6], g[6];
        const bool annotated = PrintedAngles(builtIn[n], b);
        ASSERT_EQ(annotated, PrintedAngles(general[n], g)) << source << " line " << n;
        if (!annotated) {
            EXPECT_EQ(builtIn[n], general[n]);
            continue;
        }
        EXPECT_EQ(builtIn[n].substr(0, builtIn[n].rfind(" $$  ")), general[n].substr(0, general[n].rfind(" $$  ")));
        // The vector again from the built-in's first solution (A, C).
        const double a = b[0] * DegreeFactor, c = b[2] * DegreeFactor;
        const double i = std::sin(a) * std::sin(c), j = -std::sin(a) * std::cos(c);
        if (std::fabs(i) <= 2e-6 || std::fabs(j) <= 2e-6 || std::isnan(g[3])) {
            ++snapped;
            continue;
        }
        for (int s = 0; s < 2; ++s) {
            double best = 1e9;
            for (int t = 0; t < 2; ++t)
                best = std::min(best, std::max(TurnGap(b[3 * s] * factor, g[3 * t]),
                                               TurnGap(b[3 * s + 2] * factor, g[3 * t + 2])));
            worst = std::max(worst, best);
            EXPECT_LE(best, 1e-6) << source << " line " << n << ": " << builtIn[n] << " / " << general[n];
        }
        ++compared;
    }
    std::printf("%s: %d statements compared, %d near an axis, worst %.3g degrees\n",
                source.filename().string().c_str(), compared, snapped, worst);
}

// The file with every GOTO's tool axis brought to unit length to the last
// bit. The built-in rows take a vector within 1e-6 of unit length as it is,
// and their acos then reads the few 1e-8 of length error of a 7-decimal file
// as up to 1e-5 degrees of angle; the general solver normalises first. On
// unit vectors the two must agree.
std::string WithUnitToolAxes(const std::string& text) {
    static const std::regex gotoSix(R"(^(.*GOTO/\s*)([^,]+),([^,]+),([^,]+),([^,]+),([^,]+),([^,\s]+)(\s*)$)");
    std::string out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_match(line, m, gotoSix)) {
            double v[3];
            bool numbers = true;
            for (int k = 0; k < 3; ++k) {
                const std::string text = m[5 + k].str();
                char* end = nullptr;
                v[k] = std::strtod(text.c_str(), &end);
                numbers = numbers && *end == 0;
            }
            const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
            if (length > 0.5 && numbers) {
                char numbers[120];
                std::snprintf(numbers, sizeof numbers, "%.17g,%.17g,%.17g", v[0] / length, v[1] / length,
                              v[2] / length);
                line = m[1].str() + m[2].str() + "," + m[3].str() + "," + m[4].str() + "," + numbers + m[8].str();
            }
        }
        out += line + "\n";
    }
    return out;
}

// A described machine prints a second solution only where there is one, keeps
// the marks out of MIN/MAX, and says when a vector is out of its reach.
TEST_F(OwnRecode, LogMarksWhatIsNoSolutionAndVectorsOutOfReach) {
    const OwnMachineDescription d =
        GeneralDescription("Trunnion A/C short", {{0, {AxisMount::Table, {-1, 0, 0}}, -120, 30},
                                                  {2, {AxisMount::Table, {0, 0, -1}}, -360, 360}});
    const fs::path source = folder_ / "down.cls";
    WriteBytes(source, "GOTO/0,0,0,0.0000000,0.0000000,-1.0000000\n");
    ASSERT_EQ(ConvertClsfFile(OwnMachine(d), source, folder_ / "down.log"), 1);
    const std::vector<std::string> down = Lines(ReadBytes(folder_ / "down.log"));
    // Only A = 180 (a turn outside the travel) points the tool down: A = 0
    // would point it up, so nothing stands in the second place.
    EXPECT_EQ(down[5], "GOTO/0,0,0,0.0000000,0.0000000,-1.0000000  $$  180.00000000  0.00000000  0.00000000  |  -  -  -\r");
    EXPECT_EQ(down[7], "$$ MIN = 180.00000000 0.00000000 0.00000000  | 999999.99900000 999999.99900000 999999.99900000\r");

    const OwnMachineDescription tilt = GeneralDescription("Tilt B", {{1, {AxisMount::Head, {0, 1, 0}}, -90, 90}});
    const fs::path aside = folder_ / "aside.cls";
    WriteBytes(aside, "GOTO/0,0,0,0.6,0.64,0.48\n");
    ASSERT_EQ(ConvertClsfFile(OwnMachine(tilt), aside, folder_ / "aside.log"), 1);
    const std::string line = Lines(ReadBytes(folder_ / "aside.log"))[5];
    EXPECT_NE(line.find("  ! недостижим, до ближайшего направления 39.7918195"), std::string::npos) << line;
}

TEST_F(OwnRecode, GeneralMachineEquivalentToSchemeZeroGivesItsAngles) {
    const fs::path source = folder_ / "random.cls";
    WriteBytes(source, RandomClsf());
    CompareWithSchemeZero(source, folder_);

    const fs::path corpus = fs::path(KINECALC_CORPUS_DIR) / "clsf";
    if (!fs::exists(corpus)) GTEST_SKIP() << "the sample corpus is absent: " << corpus.string();
    for (const auto& entry : fs::directory_iterator(corpus)) {
        const fs::path copy = folder_ / entry.path().filename();
        WriteBytes(copy, WithUnitToolAxes(ReadBytes(entry.path())));
        CompareWithSchemeZero(copy, folder_);
    }
}

}  // namespace
}  // namespace kinecalc
