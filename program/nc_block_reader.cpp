/*
 * Reads NC blocks in two stages. BlockScan walks one block's text, skips comments and strings, and
 * records G and M effects, axis, arc and feed words and note samples in an NcBlockScan, without
 * touching earlier state. NcBlockReader::Apply then folds that scan into the modal NcState in file
 * order: it converts inches, adds incremental steps, picks rapid or feed and passes notes to
 * notes_. The scan keeps views into the block's text, so that text must stay alive until Apply has
 * run.
 */
#include "program/nc_block_reader.h"

#include <cmath>
#include <cstring>

#include "program/decimal_scan.h"

namespace kinecalc {

namespace {

// Apply scales X, Y, Z, I, J, K and a per-minute feed by this factor while inch mode is on.
constexpr double kMillimetresPerInch = 25.4;

bool IsLetter(char c) {
    // OR-ing 0x20 folds ASCII upper case onto lower case, so 'X' (0x58) becomes 'x' (0x78); '['
    // becomes '{' and stays outside a..z.
    const unsigned char u = static_cast<unsigned char>(c) | 0x20;
    return u >= 'a' && u <= 'z';
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// '\r' counts as a blank, so a carriage return left in a block ends a word and a sample.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The piece of the block a note shows: from `at` to the next blank.
std::string_view SampleAt(const char* at, const char* end) {
    const char* stop = at;
    while (stop < end && !IsBlank(*stop) && *stop != ';' && stop - at < 64) ++stop;
    return {at, static_cast<std::size_t>(stop - at)};
}

// Past the bracket that closes the one at `open` (nested ones counted); at a
// comment inside it, or the end of the block, when it is not closed first:
// a comment hides words wherever it starts.
const char* Past(const char* open, const char* end, char opening, char closing) {
    // Starting at the opening bracket, depth is 1 after the first character. For "[1+[2]]", depth
    // reaches 2 and falls back to 0 at the last ']'.
    int depth = 0;
    for (const char* p = open; p < end; ++p) {
        // Returning at '(' or ';' hands that character back to Scan, which then skips the comment
        // or ends the block.
        if (*p == ';' || *p == '(') return p;
        if (*p == opening) ++depth;
        if (*p == closing && --depth == 0) return p + 1;
    }
    return end;
}

// The slot order matches the NcWord bits, so NcWordX << slot gives X..C as bits 3..8.
int AxisSlot(char letter) {
    switch (letter) {
    case 'X': return 0;
    case 'Y': return 1;
    case 'Z': return 2;
    case 'A': return 3;
    case 'B': return 4;
    case 'C': return 5;
    default: return -1;
    }
}

bool OneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    for (const std::string_view n : names)
        if (name == n) return true;
    return false;
}

// Reads one block's words into an NcBlockScan: G words set the modal fields
// in the order written, the axis words wait for Apply, where every G word of
// the block (G91 X10 or X10 G91) is known.
class BlockScan {
public:
    explicit BlockScan(NcBlockScan& out) : out_(out) {}

    void Scan(std::string_view text);

private:
    void Word(char letter, double value, std::string_view literal);
    void GWord(double value, std::string_view literal);
    void MWord(double value, std::string_view literal);
    void Identifier(std::string_view name, const char* at, const char* after, const char* end);
    // Only the first sample of each kind in a block is kept; later hits of that kind only set the
    // bit again.
    void Note(ReadNoteKind kind, std::string_view sample) {
        const int bit = 1 << static_cast<int>(kind);
        if ((out_.noted & bit) == 0) out_.samples[static_cast<int>(kind)] = sample;
        out_.noted = static_cast<std::uint8_t>(out_.noted | bit);
    }
    void Mark(NcBlockScan::Sets field) { out_.sets = static_cast<std::uint8_t>(out_.sets | field); }
    void SetTcp(bool on) {
        out_.tcp = on;
        Mark(NcBlockScan::SetsTcp);
    }
    void SetCycle(bool on) {
        out_.cycle = on;
        Mark(NcBlockScan::SetsCycle);
    }

    NcBlockScan& out_;
    bool stop_ = false;         // the rest of the block is no words (DEF ...)
    // Lets Identifier tell TOOL CALL from a bare CALL.
    char previous_[16] = {};    // the identifier before the one in hand
};

void BlockScan::Scan(std::string_view text) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end && !stop_) {
        const char c = *p;
        if (c == '(') {  // a comment, or the arguments of a call such as MSG("...")
            // Parentheses do not nest here: the first ')' closes the comment, and an unclosed one
            // hides the rest of the block.
            const void* close = std::memchr(p, ')', end - p);
            p = close != nullptr ? static_cast<const char*>(close) + 1 : end;
        } else if (c == ';') {
            break;
        } else if (c == '"') {
            const void* close = std::memchr(p + 1, '"', end - p - 1);
            p = close != nullptr ? static_cast<const char*>(close) + 1 : end;
        } else if (c == '#') {
            Note(ReadNoteKind::Variable, SampleAt(p, end));
            ++p;
            // Past sees '<' at depth 1, so everything up to the matching '>' is skipped.
            if (p < end && *p == '<') p = Past(p, end, '<', '>');  // #<_name>: nothing in it is a word
        } else if (c == '[') {
            Note(ReadNoteKind::Expression, SampleAt(p, end));
            p = Past(p, end, '[', ']');
        } else if (c == '_' || (IsLetter(c) && p + 1 < end && (IsLetter(p[1]) || p[1] == '_'))) {
            const char* q = p + 1;
            while (q < end && (IsLetter(*q) || IsDigit(*q) || *q == '_')) ++q;
            char name[16] = {};
            const std::size_t length = static_cast<std::size_t>(q - p);
            // A name of 16 characters or more stays all zeros, so it reads as empty and matches no
            // keyword.
            if (length < sizeof name)
                for (std::size_t i = 0; i < length; ++i) name[i] = Upper(p[i]);
            Identifier(std::string_view(name), p, q, end);
            // previous_ is copied after Identifier runs, so Identifier sees the name before the
            // current one.
            std::memcpy(previous_, name, sizeof name);
            p = q;
        } else if (IsLetter(c)) {
            const char letter = Upper(c);
            const char* q = p + 1;
            while (q < end && IsBlank(*q)) ++q;
            double value = 0;
            const char* stop = ParseDecimal(q, end, value);
            // When no number follows, only the letter and its blanks are consumed; scanning
            // resumes at what follows them.
            if (stop == nullptr) {
                const char* r = q;
                if (r < end && (*r == '+' || *r == '-')) ++r;
                // X=..., F=...: a value the reader cannot compute.
                if (r < end && *r == '=' && std::strchr("XYZABCIJKF", letter) != nullptr)
                    Note(ReadNoteKind::Expression, SampleAt(p, end));
                p = q;
                continue;
            }
            const char* after = stop;
            while (after < end && IsBlank(*after)) ++after;
            if (after < end && *after == '=') {  // R1=5: a parameter set, not a word
                Note(ReadNoteKind::Variable, SampleAt(p, end));
                // Scanning resumes after '=', so the assigned text is scanned for words like any
                // other text.
                p = after + 1;
                continue;
            }
            // The literal runs from the letter through the number, blanks included, for example "X
            // 16.339".
            Word(letter, value, std::string_view(p, static_cast<std::size_t>(stop - p)));
            p = stop;
        } else {
            ++p;
        }
    }
}

void BlockScan::Identifier(std::string_view name, const char* at, const char* after, const char* end) {
    const std::string_view previous(previous_);
    // A leading underscore marks a system variable, whatever name follows.
    if (at[0] == '_') {
        Note(ReadNoteKind::Variable, SampleAt(at, end));
    } else if (name == "DEF") {
        Note(ReadNoteKind::Definition, SampleAt(at, end));
        // DEF ends word reading for the whole block; stop_ stops Scan's loop.
        out_.noPositions = stop_ = true;
        return;
    } else if (name == "CYCL") {  // Heidenhain CYCL DEF: datum shift, tilt and the like
        Note(ReadNoteKind::TiltedPlane, SampleAt(at, end));
        out_.noPositions = stop_ = true;
        return;
    } else if (OneOf(name, {"AROT", "ROT", "AROTS", "ROTS", "TRANS", "ATRANS", "CYCLE800", "PLANE", "MIRROR",
                            "AMIRROR", "SCALE", "ASCALE"})) {
        Note(ReadNoteKind::TiltedPlane, SampleAt(at, end));
        // Unlike DEF and CYCL, these names leave the rest of the block scanned, but its axis words
        // are not taken as positions.
        out_.noPositions = true;
    } else if (name == "TRAORI") {
        SetTcp(true);
    } else if (name == "TRAFOOF") {
        SetTcp(false);
    } else if (name == "FMAX") {
        out_.rapidBlock = true;
    } else if (name == "CC") {  // Heidenhain circle centre
        out_.noPositions = true;
    } else if (name == "CALL" && previous == "TOOL") {
        // TOOL CALL: a tool change
    } else if (OneOf(name, {"CALL", "PCALL", "MCALL", "SUB", "ENDSUB", "REPEAT", "ENDREPEAT", "WHILE", "ENDWHILE",
                            "DO", "IF", "ELSE", "ENDIF", "RETURN", "GOTO", "GOTOF", "GOTOB", "GOTOC", "LOOP",
                            "ENDLOOP", "FOR", "ENDFOR", "LBL"})) {
        Note(ReadNoteKind::Subprogram, SampleAt(at, end));
    } else if (OneOf(name, {"IX", "IY", "IZ", "IA", "IB", "IC"}) && after < end &&
               (IsDigit(*after) || *after == '+' || *after == '-' || *after == '.')) {
        Note(ReadNoteKind::Expression, SampleAt(at, end));  // Heidenhain incremental coordinate
    } else {
        const char* q = after;
        while (q < end && IsBlank(*q)) ++q;
        // Any other name followed by '=', such as "RADIUS = 5", is an assignment.
        if (q < end && *q == '=') Note(ReadNoteKind::Variable, SampleAt(at, end));
    }
}

void BlockScan::Word(char letter, double value, std::string_view literal) {
    // A value that is not finite sets no word bit and is reported as a Number note with its
    // literal.
    if (!std::isfinite(value)) {
        Note(ReadNoteKind::Number, literal);
        return;
    }
    const int slot = AxisSlot(letter);
    if (slot >= 0) {
        out_.value[slot] = value;
        out_.literal[slot] = literal;
        out_.words |= static_cast<std::uint16_t>(NcWordX << slot);
        return;
    }
    switch (letter) {
    case 'N': out_.words |= NcWordN; break;
    case 'G': out_.words |= NcWordG; GWord(value, literal); break;
    case 'M': out_.words |= NcWordM; MWord(value, literal); break;
    case 'I':
    case 'J':
    case 'K': {
        // I, J and K map to arc slots 0, 1 and 2 and to the bits NcWordI, NcWordJ and NcWordK.
        const int i = letter - 'I';
        out_.arc[i] = value;
        out_.hasArc[i] = true;
        out_.words |= static_cast<std::uint16_t>(NcWordI << i);
        break;
    }
    case 'F': out_.feed = value; out_.hasFeed = true; out_.words |= NcWordF; break;
    case 'S': out_.words |= NcWordS; break;
    case 'T': out_.words |= NcWordT; break;
    default: break;
    }
}

void BlockScan::GWord(double g, std::string_view literal) {
    // Naming G0..G3 also ends a canned cycle.
    auto motion = [&](NcMotionMode mode) {
        out_.motionMode = mode;
        Mark(NcBlockScan::SetsMotion);
        SetCycle(false);
    };
    if (g == 0) motion(NcMotionMode::Rapid);
    else if (g == 1) motion(NcMotionMode::Linear);
    else if (g == 2) motion(NcMotionMode::ArcClockwise);
    else if (g == 3) motion(NcMotionMode::ArcCounterClockwise);
    else if (g == 4 || g == 10 || g == 52 || (g >= 92 && g < 93)) out_.noPositions = true;  // dwell, offsets
    else if (g == 20 || g == 700) { out_.inch = true; Mark(NcBlockScan::SetsInch); }
    else if (g == 21 || g == 710) { out_.inch = false; Mark(NcBlockScan::SetsInch); }
    else if (g == 28 || g == 30) out_.rapidBlock = true;
    else if (g == 43.4 || g == 43.5 || g == 234) SetTcp(true);
    else if (g == 49) SetTcp(false);
    else if ((g > 53 && g < 54) || (g >= 68 && g < 69)) {
        Note(ReadNoteKind::TiltedPlane, literal);
        out_.noPositions = true;
    } else if (g == 80) SetCycle(false);
    else if (g == 73 || g == 74 || g == 76 || (g >= 81 && g <= 89)) SetCycle(true);
    else if (g == 90) { out_.incremental = false; Mark(NcBlockScan::SetsIncremental); }
    else if (g == 91) { out_.incremental = true; Mark(NcBlockScan::SetsIncremental); }
    else if (g == 93) { out_.feedMode = FeedMode::InverseTime; Mark(NcBlockScan::SetsFeedMode); }
    else if (g == 94) { out_.feedMode = FeedMode::PerMinute; Mark(NcBlockScan::SetsFeedMode); }
    else if (g == 95) { out_.feedMode = FeedMode::PerRevolution; Mark(NcBlockScan::SetsFeedMode); }
}

void BlockScan::MWord(double m, std::string_view literal) {
    // M98 and M198 call subprograms the reader does not follow.
    if (m == 98 || m == 198) Note(ReadNoteKind::Subprogram, literal);
    else if (m == 128 || m == 428) SetTcp(true);
    else if (m == 129 || m == 429) SetTcp(false);
}

}  // namespace

void NcBlockReader::Scan(std::string_view text, NcBlockScan& scan) {
    // The scan is reset first, so no field carries over from an earlier block.
    scan = NcBlockScan{};
    BlockScan(scan).Scan(text);
}

const NcBlock& NcBlockReader::Apply(std::uint64_t line, const NcBlockScan& scan) {
    block_ = NcBlock{};
    block_.line = line;
    block_.words = scan.words;
    // Modal words are applied before the axes, so G91 X10 and X10 G91 both move incrementally.
    if ((scan.sets & NcBlockScan::SetsMotion) != 0) {
        state_.motionMode = scan.motionMode;
        state_.motionModeSet = true;
    }
    if ((scan.sets & NcBlockScan::SetsCycle) != 0) state_.cycle = scan.cycle;
    if ((scan.sets & NcBlockScan::SetsIncremental) != 0) state_.incremental = scan.incremental;
    if ((scan.sets & NcBlockScan::SetsInch) != 0) state_.inch = scan.inch;
    if ((scan.sets & NcBlockScan::SetsFeedMode) != 0) state_.feedMode = scan.feedMode;
    if ((scan.sets & NcBlockScan::SetsTcp) != 0) state_.tcp = scan.tcp;

    // Only X, Y and Z are scaled; for example, G20 X1 gives 25.4 mm, while A1 stays 1 degree.
    const double scale = state_.inch ? kMillimetresPerInch : 1.0;
    int noted = scan.noted;
    std::string_view numberSample = scan.samples[static_cast<int>(ReadNoteKind::Number)];
    if (!scan.noPositions) {
        for (int slot = 0; slot < NcAxisCount; ++slot) {
            if ((block_.words & (NcWordX << slot)) == 0) continue;
            const double step = slot < 3 ? scan.value[slot] * scale : scan.value[slot];
            // With axes[0] at 10, G91 X5 gives 15; G90 X5 gives 5.
            const double target = state_.incremental ? state_.axes[slot] + step : step;
            if (!std::isfinite(target)) {  // 1e308 inches, or a sum beyond the range
                // Bit 0 is the Number kind, as the loop below reads it; a literal of this kind
                // found during the scan takes precedence.
                if ((noted & 1) == 0) numberSample = scan.literal[slot];
                noted |= 1;
                // The axis keeps its previous value, and the block does not count as a motion
                // because of it.
                continue;
            }
            state_.axes[slot] = target;
            // motion is set only if at least one axis took a finite new value.
            block_.motion = true;
        }
    }
    for (int i = 0; i < 3; ++i)
        if (scan.hasArc[i]) block_.arc[i] = scan.arc[i] * scale;
    // Inverse-time and per-revolution feeds are stored as written, without inch scaling.
    if (scan.hasFeed) state_.feed = state_.feedMode == FeedMode::PerMinute ? scan.feed * scale : scan.feed;
    // An active canned cycle makes even a block in rapid mode a feed move, unless the block is
    // itself a rapid return such as G28 or FMAX.
    if (scan.rapidBlock || (!state_.cycle && state_.motionMode == NcMotionMode::Rapid))
        block_.type = MoveType::Rapid;
    else
        block_.type = MoveType::Feed;
    // Each kind noted in the block goes to notes_ once, with its first sample.
    for (int kind = 0; kind < ReadNoteKindCount; ++kind)
        if ((noted & (1 << kind)) != 0)
            notes_.Add(static_cast<ReadNoteKind>(kind), line, kind == 0 ? numberSample : scan.samples[kind]);
    return block_;
}

// Scan and Apply on one thread, for callers that need no split.
const NcBlock& NcBlockReader::Read(std::uint64_t line, std::string_view text) {
    NcBlockScan scan;
    Scan(text, scan);
    return Apply(line, scan);
}

}  // namespace kinecalc
