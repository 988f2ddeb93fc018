/*
 * Reads CLSF statements a line at a time, turning GOTO, FROM and GOHOME into motions and other
 * statements into reader state. Scan reads one line alone and touches no reader state, so it may
 * run ahead of the reader. Read then applies continuations, RAPID, the units, the kept axis and
 * the MSYS frame, and so needs the lines in file order. A joined statement is parsed again in
 * full, and Finish reads one still pending at the end. Unreadable numbers and turning frames go
 * into notes_ instead of stopping the read.
 */
#include "program/clsf_reader.h"

#include <cmath>

#include "program/decimal_scan.h"

namespace kinecalc {

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr int kMsysNumbers = 9;

// Space, tab and CR only; the number scans skip the wider IsScanBlank set.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Only text is upper-cased, so word must be written in upper case.
bool SameWord(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (Upper(text[i]) != word[i]) return false;
    return true;
}

// A substring test: INCHES holds INCH, and MMPM holds MM.
bool HoldsWord(std::string_view text, std::string_view word) {
    for (std::size_t at = 0; at + word.size() <= text.size(); ++at)
        if (SameWord(text.substr(at, word.size()), word)) return true;
    return false;
}

// The leading numbers of a statement's arguments, blanks, ',' and '/'
// between them, as the recoder's sscanf reads them; -1 at a number beyond
// the double range, which makes the statement unreadable, with that number
// in `bad`.
int LeadingNumbers(std::string_view arguments, double* values, int count, std::string_view& bad) {
    const char* p = arguments.data();
    const char* end = p + arguments.size();
    // The scan the recoders use reads a line's numbers inline; only a number
    // beyond the double range sends the statement through the loop below,
    // which finds where it stands.
    const int scanned = ScanDecimals(p, end, values, count, true);
    // An out-of-range number reads as an infinity, the only non-finite result the grammar allows.
    bool finite = true;
    for (int n = 0; n < scanned; ++n) finite = finite && std::isfinite(values[n]);
    if (finite) return scanned;
    // The rescan stops at the first infinity: "1,1e999,3" gives -1 with bad = "1e999".
    int read = 0;
    while (read < count) {
        while (p < end && (IsScanBlank(*p) || *p == ',' || *p == '/')) ++p;
        const char* stop = ParseDecimal(p, end, values[read]);
        if (stop == nullptr) break;
        if (!std::isfinite(values[read])) {
            bad = std::string_view(p, static_cast<std::size_t>(stop - p));
            return -1;
        }
        ++read;
        p = stop;
    }
    return read;
}

int LeadingNumbers(std::string_view arguments, double* values, int count, std::uint64_t line, ReadNotes& notes) {
    std::string_view bad;
    const int read = LeadingNumbers(arguments, values, count, bad);
    if (read < 0) notes.Add(ReadNoteKind::Number, line, bad);
    return read;
}

// The statement's major word and its arguments, a "$$" comment left out.
ClsfScan::Kind SplitStatement(std::string_view text, std::string_view& major, std::string_view& arguments) {
    // The comment is cut first, so a '/' inside it never splits the statement.
    const std::size_t comment = text.find("$$");
    if (comment != std::string_view::npos) text = text.substr(0, comment);
    const std::size_t slash = text.find('/');
    major = Trimmed(text.substr(0, slash));
    arguments = slash == std::string_view::npos ? std::string_view() : text.substr(slash + 1);
    if (SameWord(major, "GOTO")) return ClsfScan::Kind::Goto;
    if (SameWord(major, "FROM") || SameWord(major, "GOHOME")) return ClsfScan::Kind::Rapid;
    return ClsfScan::Kind::Other;
}

// The first field of the arguments that is a number (FEDRAT/MMPM,250 and
// FEDRAT/250,IPM alike).
bool FirstNumberField(std::string_view arguments, double& value, std::uint64_t line, ReadNotes& notes) {
    // ParseDecimal takes a number prefix, so "MMPM" is passed over and "250" taken; empty
    // arguments give false, with the feed unchanged.
    std::size_t begin = 0;
    while (begin <= arguments.size()) {
        std::size_t comma = arguments.find(',', begin);
        if (comma == std::string_view::npos) comma = arguments.size();
        const std::string_view field = Trimmed(arguments.substr(begin, comma - begin));
        double number = 0;
        const char* stop = ParseDecimal(field.data(), field.data() + field.size(), number);
        if (stop != nullptr) {
            if (std::isfinite(number)) {
                value = number;
                return true;
            }
            // An out-of-range feed ends the search with a note, and the feed stays as it was.
            notes.Add(ReadNoteKind::Number, line, field);
            return false;
        }
        begin = comma + 1;
    }
    return false;
}

bool Near(double a, double b) { return std::fabs(a - b) <= 1e-9; }

}  // namespace

void ClsfReader::Scan(std::string_view text, ClsfScan& scan) {
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // A trailing "$$" marks a comment, not a continuation.
    scan.continues = !text.empty() && text.back() == '$' && (text.size() < 2 || text[text.size() - 2] != '$');
    if (scan.continues) text.remove_suffix(1);
    scan.text = text;
    scan.kind = ClsfScan::Kind::Other;
    scan.count = 0;
    // A fragment may hold half a number, so it is neither classified nor scanned.
    if (scan.continues) return;
    std::string_view major;
    scan.kind = SplitStatement(text, major, scan.arguments);
    if (scan.kind != ClsfScan::Kind::Other) scan.count = LeadingNumbers(scan.arguments, scan.numbers, 6, scan.badNumber);
}

bool ClsfReader::Read(std::uint64_t line, std::string_view text) {
    ClsfScan scan;
    Scan(text, scan);
    return Read(line, scan);
}

bool ClsfReader::Read(std::uint64_t line, const ClsfScan& scan) {
    if (scan.continues) {
        if (!continued_) {
            joined_.assign(scan.text);
            joinedLine_ = line;
            continued_ = true;
        } else {
            joined_.append(scan.text);
        }
        return false;
    }
    // The joined text is parsed again by Statement; what Scan found for this last line alone is
    // ignored.
    if (continued_) {
        joined_.append(scan.text);
        continued_ = false;
        return Statement(joinedLine_, joined_);
    }
    switch (scan.kind) {
    case ClsfScan::Kind::Goto: {
        // RAPID covers one GOTO and is cleared even when that GOTO yields no motion.
        const MoveType type = rapidNext_ ? MoveType::Rapid : MoveType::Feed;
        rapidNext_ = false;
        return Move(line, scan, type);
    }
    case ClsfScan::Kind::Rapid: rapidNext_ = false; return Move(line, scan, MoveType::Rapid);
    default: return Statement(line, scan.text);
    }
}

bool ClsfReader::Finish() {
    if (!continued_) return false;
    continued_ = false;
    return Statement(joinedLine_, joined_);
}

bool ClsfReader::Statement(std::uint64_t line, std::string_view text) {
    std::string_view major, arguments;
    const ClsfScan::Kind kind = SplitStatement(text, major, arguments);
    if (kind == ClsfScan::Kind::Goto) {
        const MoveType type = rapidNext_ ? MoveType::Rapid : MoveType::Feed;
        rapidNext_ = false;
        return Move(line, arguments, type);
    }
    if (kind == ClsfScan::Kind::Rapid) {
        rapidNext_ = false;
        return Move(line, arguments, MoveType::Rapid);
    }
    if (SameWord(major, "RAPID")) {
        rapidNext_ = true;
    } else if (SameWord(major, "FEDRAT")) {
        // FEDRAT also cancels a pending RAPID.
        FirstNumberField(arguments, feed_, line, notes_);
        rapidNext_ = false;
    } else if (SameWord(major, "MULTAX")) {
        // Any argument but OFF, an empty one included, turns MULTAX on.
        multax_ = !SameWord(Trimmed(arguments), "OFF");
    } else if (SameWord(major, "UNITS")) {
        // With both words present, MM is tested last and wins.
        if (HoldsWord(arguments, "INCH")) inches_ = true;
        if (HoldsWord(arguments, "MM")) inches_ = false;
    } else if (SameWord(major, "MSYS")) {
        // Statement's comment cut was local, so it is cut again before SetFrame looks for the '/'.
        const std::size_t comment = text.find("$$");
        SetFrame(line, comment != std::string_view::npos ? text.substr(0, comment) : text);
    }
    return false;
}

bool ClsfReader::Move(std::uint64_t line, std::string_view arguments, MoveType type) {
    ClsfScan scan;
    scan.arguments = arguments;
    scan.count = LeadingNumbers(arguments, scan.numbers, 6, scan.badNumber);
    return Move(line, scan, type);
}

bool ClsfReader::Move(std::uint64_t line, const ClsfScan& scan, MoveType type) {
    // An out-of-range number (count -1) or fewer than three numbers give no motion and keep the
    // axis.
    if (scan.count < 0) notes_.Add(ReadNoteKind::Number, line, scan.badNumber);
    if (scan.count < 3) return false;
    const double* numbers = scan.numbers;
    const std::string_view arguments = scan.arguments;
    // Four or five numbers move the point but keep the old axis.
    if (scan.count == 6) axis_ = {numbers[3], numbers[4], numbers[5]};
    double point[3] = {numbers[0], numbers[1], numbers[2]};
    // Points are scaled before framing, and SetFrame scales the origin itself. A finite value that
    // overflows by the factor is noted and gives no motion.
    if (inches_) {
        for (double& x : point) {
            x *= kMillimetresPerInch;
            if (!std::isfinite(x)) {
                notes_.Add(ReadNoteKind::Number, line, Trimmed(arguments));
                return false;
            }
        }
    }
    motion_.line = line;
    motion_.type = type;
    if (!framed_) {
        for (int i = 0; i < 3; ++i) motion_.point[i] = point[i];
        motion_.vector = axis_;
        return true;
    }
    // The point becomes origin + px X + py Y + pz Z, the vector the same without the origin. With
    // origin (10, 0, 0), X = (0, 1, 0) and Y = (-1, 0, 0), so Z = (0, 0, 1), the point (1, 2, 0)
    // goes to (8, 1, 0).
    for (int row = 0; row < 3; ++row) {
        motion_.point[row] = origin_[row];
        motion_.vector[row] = 0;
        for (int column = 0; column < 3; ++column) {
            motion_.point[row] += frameAxes_[column][row] * point[column];
            motion_.vector[row] += frameAxes_[column][row] * axis_[column];
        }
    }
    return true;
}

void ClsfReader::SetFrame(std::uint64_t line, std::string_view statement) {
    // Without a '/', npos + 1 wraps to 0 and the scan starts at the major word, reading no
    // numbers.
    const std::string_view arguments = statement.substr(statement.find('/') + 1);
    double numbers[kMsysNumbers];
    // A short or unreadable MSYS leaves any earlier frame in force.
    if (LeadingNumbers(arguments, numbers, kMsysNumbers, line, notes_) != kMsysNumbers) return;
    const double* x = numbers + 3;
    const double* y = numbers + 6;
    const bool turns = !(Near(x[0], 1) && Near(x[1], 0) && Near(x[2], 0) && Near(y[0], 0) && Near(y[1], 1) &&
                         Near(y[2], 0));
    // The turning note is added in both modes, before the AsWritten return.
    if (turns) notes_.Add(ReadNoteKind::Frame, line, Trimmed(statement));
    if (frame_ != ClsfFrame::Absolute) return;
    // The origin takes the units in force at the MSYS; the axes stay unscaled.
    const double scale = inches_ ? kMillimetresPerInch : 1.0;
    for (int i = 0; i < 3; ++i) {
        origin_[i] = numbers[i] * scale;
        frameAxes_[0][i] = x[i];
        frameAxes_[1][i] = y[i];
    }
    // Z = X × Y, with X and Y used as written, not normalised.
    frameAxes_[2][0] = x[1] * y[2] - x[2] * y[1];
    frameAxes_[2][1] = x[2] * y[0] - x[0] * y[2];
    frameAxes_[2][2] = x[0] * y[1] - x[1] * y[0];
    framed_ = true;
}

}  // namespace kinecalc
