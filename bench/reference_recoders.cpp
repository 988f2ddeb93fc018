/*
 * Recodes a CLSF or NC program line by line through stdio and writes each input line to a log with
 * computed numbers appended after "$$". The CLSF recoder annotates only GOTO/, FROM/ and GOHOME/
 * lines with six numeric arguments, turning the last three into six angles and tracking per-column
 * MIN and MAX for a closing summary. The NC recoder keeps modal A/B/C values across lines,
 * following G90/G91, and annotates every line with a three-number vector. Each returns the number
 * of lines read, -1 if the source cannot be opened, or -2 if the log cannot be opened or closed.
 */
#include "bench/reference_recoders.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/types.h>

#include "engine/transforms.h"

namespace kinecalc::bench {

namespace {

// Written between the header, the body and the summary; it ends in CR LF like every other log
// line.
const char kSeparator[] = "$$ =====================================================================\r\n";

// Cuts the line end (LF or CR LF) off a line read by getline; true if it had one.
bool CutLineEnd(char* line, ssize_t& length) {
    // A last line with no LF is left as it is and reported without a line end, so the caller does
    // not add one.
    if (length == 0 || line[length - 1] != '\n') return false;
    --length;
    if (length > 0 && line[length - 1] == '\r') --length;
    line[length] = '\0';
    return true;
}

// Any CR left after CutLineEnd, inside the line or at the end of a line with no LF, becomes a
// blank, so the appended "$$" numbers stay on the same log line.
void BlankReturns(char* line) {
    for (char* p = line; *p != '\0'; ++p) {
        if (*p == '\r') *p = ' ';
    }
}

// A negative scheme selects the spherical transform; any other value is passed on to the numbered
// scheme.
void Transform(int scheme, int direction, double* angles, double* vector) {
    if (scheme < 0) {
        TransformSpherical(direction, angles, vector);
    } else {
        TransformScheme(scheme, direction, angles, vector);
    }
}

// Takes the run of digits, blanks, signs and dots after the first occurrence of letter and returns
// its length, or 0 if the letter is absent or nothing fits. For example, "G1 X5" with 'G' yields
// "1 " with length 2. value must have room for the run plus a terminator.
int ExtractValue(const char* text, char letter, char* value) {
    const char* at = std::strchr(text, letter);
    if (at == nullptr) return 0;
    ++at;
    int count = 0;
    while (at[count] != '\0' && std::strchr("0123456789 +-.", at[count]) != nullptr) ++count;
    if (count == 0) return 0;
    std::memcpy(value, at, count);
    value[count] = '\0';
    return count;
}

}  // namespace

int ReferenceClsfRecode(int scheme, int direction, const std::string& sourcePath, const std::string& logPath,
                        const std::string& dateLine) {
    std::FILE* in = std::fopen(sourcePath.c_str(), "rb");
    if (in == nullptr) return -1;
    std::FILE* out = std::fopen(logPath.c_str(), "wb");
    if (out == nullptr) {
        std::fclose(in);
        return -2;
    }
    std::fprintf(out, "$$ Current date : %s\r\n", dateLine.c_str());
    std::fprintf(out, "$$ Machine %d / Methods %d \r\n", scheme, direction);
    std::fputs(kSeparator, out);
    std::fputs("$$ FORMAT = $$       A1         B1         C1      |       A2         B2         C2 \r\n", out);
    std::fputs(kSeparator, out);

    double angles[AngleSlotCount] = {};
    double minimum[6], maximum[6];
    for (int n = 0; n < 6; ++n) {
        // These start values let the first decoded angle replace both bounds; if no line decodes,
        // the sentinels are printed as MIN and MAX.
        minimum[n] = 999999.999;
        maximum[n] = -999999.999;
    }
    char* line = nullptr;
    size_t capacity = 0;
    char* arguments = nullptr;
    size_t argumentsCapacity = 0;
    ssize_t length;
    int count = 0;
    while ((length = getline(&line, &capacity, in)) > 0) {
        const bool hasLineEnd = CutLineEnd(line, length);
        const char* found = nullptr;
        // Keywords are tried in this order and only the first match is used; found then points
        // just past the slash.
        if ((found = std::strstr(line, "GOTO/")) != nullptr) {
            found += 5;
        } else if ((found = std::strstr(line, "FROM/")) != nullptr) {
            found += 5;
        } else if ((found = std::strstr(line, "GOHOME/")) != nullptr) {
            found += 7;
        }
        bool decoded = false;
        if (found != nullptr) {
            // The buffer grows to the line buffer's capacity, so the tail copied from line always
            // fits.
            if (argumentsCapacity < capacity) {
                argumentsCapacity = capacity;
                arguments = static_cast<char*>(std::realloc(arguments, argumentsCapacity));
            }
            std::strcpy(arguments, found);
            // Commas and slashes become blanks so sscanf can read six numbers; lines with fewer
            // numbers, such as three-number GOTOs, are copied unchanged.
            for (char* p = arguments; *p != '\0'; ++p) {
                if (*p == ',' || *p == '/') *p = ' ';
            }
            double numbers[6];
            if (std::sscanf(arguments, "%lf %lf %lf %lf %lf %lf", &numbers[0], &numbers[1], &numbers[2],
                            &numbers[3], &numbers[4], &numbers[5]) == 6) {
                decoded = true;
                // Only the last three arguments, the tool axis, go to Transform. angles is not
                // reset between lines, so each call receives the values the previous line left.
                double vector[3] = {numbers[3], numbers[4], numbers[5]};
                Transform(scheme, direction, angles, vector);
                BlankReturns(line);
                std::fprintf(out, "%s%s $$  %.8lf  %.8lf  %.8lf  |  %.8lf  %.8lf  %.8lf\r\n", line,
                             hasLineEnd ? " " : "", angles[0], angles[1], angles[2], angles[3], angles[4],
                             angles[5]);
                for (int n = 0; n < 6; ++n) {
                    // The negated comparisons also store a NaN angle, which then prints as the
                    // bound.
                    if (!(angles[n] > minimum[n])) minimum[n] = angles[n];
                    if (!(angles[n] < maximum[n])) maximum[n] = angles[n];
                }
            }
        }
        // Lines that were not decoded keep their text, and their LF or CR LF end is rewritten as
        // CR LF.
        if (!decoded) std::fprintf(out, "%s%s", line, hasLineEnd ? "\r\n" : "");
        ++count;
    }
    std::free(line);
    std::free(arguments);
    std::fclose(in);
    std::fputs(kSeparator, out);
    std::fprintf(out, "$$ MIN = %.8lf %.8lf %.8lf  | %.8lf %.8lf %.8lf\r\n", minimum[0], minimum[1], minimum[2],
                 minimum[3], minimum[4], minimum[5]);
    std::fprintf(out, "$$ MAX = %.8lf %.8lf %.8lf  | %.8lf %.8lf %.8lf\r\n", maximum[0], maximum[1], maximum[2],
                 maximum[3], maximum[4], maximum[5]);
    std::fputs(kSeparator, out);
    return std::fclose(out) == 0 ? count : -2;
}

int ReferenceNcRecode(int scheme, int direction, const std::string& sourcePath, const std::string& logPath) {
    std::FILE* in = std::fopen(sourcePath.c_str(), "rb");
    if (in == nullptr) return -1;
    std::FILE* out = std::fopen(logPath.c_str(), "wb");
    if (out == nullptr) {
        std::fclose(in);
        return -2;
    }
    // Absolute mode (90) is in force until a G91 word is read.
    int mode = 90;
    double current[3] = {}, previous[3] = {}, angles[AngleSlotCount] = {};
    char* line = nullptr;
    size_t capacity = 0;
    char* value = nullptr;
    size_t valueCapacity = 0;
    ssize_t length;
    int count = 0;
    while ((length = getline(&line, &capacity, in)) > 0) {
        const bool hasLineEnd = CutLineEnd(line, length);
        if (valueCapacity < capacity) {
            valueCapacity = capacity;
            value = static_cast<char*>(std::realloc(value, valueCapacity));
        }
        double number;
        if (ExtractValue(line, 'G', value) > 0) {
            // Every G word on the line is checked, so the last G90 or G91 wins; "G91 G90" leaves
            // the mode absolute.
            for (const char* g = std::strchr(line, 'G'); g != nullptr; g = std::strchr(g + 1, 'G')) {
                if (ExtractValue(g, 'G', value) > 0 && std::sscanf(value, "%lf", &number) == 1) {
                    if (number == 90) mode = 90;
                    if (number == 91) mode = 91;
                }
            }
        }
        // In incremental mode, axes with no word on this line add 0. For example, previous A=10
        // and "G91 A2." give A=12. In absolute mode, a missing word keeps its modal value.
        if (mode == 91) current[0] = current[1] = current[2] = 0;
        const char letters[] = "ABC";
        for (int axis = 0; axis < 3; ++axis) {
            if (ExtractValue(line, letters[axis], value) > 0 && std::sscanf(value, "%lf", &number) == 1) {
                current[axis] = number;
            }
        }
        for (int axis = 0; axis < 3; ++axis) {
            if (mode == 91) current[axis] += previous[axis];
            previous[axis] = current[axis];
            angles[axis] = current[axis];
        }
        // Every line is written with the vector Transform leaves, even if it has no A, B or C
        // word.
        double vector[3] = {0, 0, 0};
        Transform(scheme, direction, angles, vector);
        BlankReturns(line);
        std::fprintf(out, "%s%s                  $$  %.8lf  %.8lf  %.8lf \r\n", line, hasLineEnd ? " " : "",
                     vector[0], vector[1], vector[2]);
        ++count;
    }
    std::free(line);
    std::free(value);
    std::fclose(in);
    return std::fclose(out) == 0 ? count : -2;
}

}  // namespace kinecalc::bench
