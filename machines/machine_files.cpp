/*
 * Reads machine description files into a MachineLoad and writes descriptions back as file text.
 * Each file's bytes go through ReadFileText, which applies type and size limits, then ParseInto.
 * ParseInto runs a UTF-8 check, the JSON parse and a duplicate-key pass, then checks the name and
 * either the scheme form or the rotary form, with a Checker counting every finding. A description
 * is appended only when its own file raised none. One TakenNames shared over a load makes each
 * later name clash with the catalogue rows and with the machines already appended. MachineFileText
 * writes only keys the reader accepts, and BuiltInMachineDescription turns a catalogue row into
 * the same description.
 */
#include "machines/machine_files.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>
#include <unordered_map>

#include <nlohmann/json.hpp>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kinecalc {

namespace {

using nlohmann::json;

// Indexed by an axis slot 0..2; names a general machine's rotary axis in findings and in the file
// text MachineFileText writes.
constexpr const char* kSlotLetters[3] = {"A", "B", "C"};
// Two axes closer than this (sine of their angle) turn the tool about one
// line: the second adds nothing and the solver has nothing to solve.
constexpr double kParallelSine = 1e-6;
// A machine file is a few hundred bytes; anything this large is something else.
constexpr std::uintmax_t kLargestFile = 1 << 20;
// The widest travel of a catalogue row; beyond it the axis summary has no
// room for the number, and no machine turns that far.
constexpr double kWidestLimit = 99999;

// ASCII and Russian capitals to small letters, byte-wise on UTF-8: enough to
// compare machine names the way a person reads them.
std::string FoldCase(const std::string& text) {
    // The output has the same byte count as the input: each branch writes one byte for one, or two
    // for two.
    std::string out;
    out.reserve(text.size());
    for (std::size_t n = 0; n < text.size(); ++n) {
        const unsigned char c = text[n];
        // An ASCII capital plus 32 is its small letter, e.g. 'Q' (0x51) becomes 'q' (0x71).
        if (c >= 'A' && c <= 'Z') {
            out += static_cast<char>(c + 32);
        } else if (c == 0xD0 && n + 1 < text.size()) {
            const unsigned char d = text[n + 1];
            // Second bytes 0x90..0x9F keep the lead byte and gain 0x20, e.g. D0 95 becomes D0 B5.
            if (d >= 0x90 && d <= 0x9F) {  // А..П
                out += static_cast<char>(0xD0);
                out += static_cast<char>(d + 0x20);
            } else if (d >= 0xA0 && d <= 0xAF) {  // Р..Я
                out += static_cast<char>(0xD1);
                out += static_cast<char>(d - 0x20);
            } else if (d == 0x81) {  // Ё
                out += static_cast<char>(0xD1);
                out += static_cast<char>(0x91);
            } else {
                out += static_cast<char>(c);
                out += static_cast<char>(d);
            }
            // Both bytes of the pair are consumed, so the loop's own increment moves past the
            // second.
            ++n;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Strips blanks, tabs, CR and LF at both ends; an all-blank text gives an empty string, which
// ParseInto reports as an empty name.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The place of the first byte that is not UTF-8 (overlong forms, surrogates
// and code points past U+10FFFF included), or npos. A file saved in the
// Windows code page fails here before the parser could blame its commas.
std::size_t FirstNonUtf8(const std::string& text) {
    // The lead byte sets the sequence length and the range its second byte may take; later bytes
    // must be 0x80..0xBF. Example: E0 80 80 is refused at the E0 because 0x80 is below that lead's
    // low of 0xA0, and ED A0 80 because 0xA0 is above ED's high of 0x9F. Lone continuation bytes,
    // C0, C1 and F5..FF match no lead and return their own place.
    const std::size_t size = text.size();
    for (std::size_t n = 0; n < size;) {
        const unsigned char c = text[n];
        if (c < 0x80) {
            ++n;
            continue;
        }
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;  // the second byte's range
        if (c >= 0xC2 && c <= 0xDF) length = 2;
        else if (c == 0xE0) length = 3, low = 0xA0;
        else if (c == 0xED) length = 3, high = 0x9F;
        else if (c >= 0xE1 && c <= 0xEF) length = 3;
        else if (c == 0xF0) length = 4, low = 0x90;
        else if (c >= 0xF1 && c <= 0xF3) length = 4;
        else if (c == 0xF4) length = 4, high = 0x8F;
        else return n;
        // A sequence cut off by the end of the text is reported at its lead byte.
        if (n + length > size) return n;
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char d = text[n + k];
            if (d < (k == 1 ? low : 0x80) || d > (k == 1 ? high : 0xBF)) return n;
        }
        n += length;
    }
    return std::string::npos;
}

// A byte's place as a line and a column of characters, both from 1.
std::pair<int, int> LineAndColumn(const std::string& text, std::size_t stop) {
    int line = 1, column = 1;
    for (std::size_t n = 0; n < stop && n < text.size(); ++n) {
        if (text[n] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[n]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return {line, column};
}

// The first control character of a UTF-8 text (C0, DEL or C1) as "U+001B",
// or empty: in a name it would split the list's lines or steer the terminal.
std::string FirstControlCharacter(const std::string& text) {
    // Runs on text already known to be UTF-8. A C1 control is written as C2 80..C2 9F, so after a
    // 0xC2 lead the next byte is the code point; other bytes from 0x80 up are skipped. Example: a
    // tab gives "U+0009", the bytes C2 85 give "U+0085", and C2 A0 passes since 0xA0 lies outside
    // both ranges.
    for (std::size_t n = 0; n < text.size(); ++n) {
        unsigned code = static_cast<unsigned char>(text[n]);
        if (code == 0xC2 && n + 1 < text.size()) code = static_cast<unsigned char>(text[n + 1]);
        else if (code >= 0x80) continue;
        if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "U+%04X", code);
            return buffer;
        }
    }
    return {};
}

// "5", "-1", "+17", "007": --machine reads such a text as a catalogue index,
// so a machine of that name could never be chosen.
bool IsWholeNumber(const std::string& text) {
    // digits is 1 only when exactly one sign leads the text. Examples: "+17" skips the plus and
    // passes; "007" and "5" pass with digits 0; "+-5" leaves digits 0 and fails at the plus; a
    // lone "-" fails at its sign, and "" fails the size test. ParseInto calls it on the trimmed
    // name.
    const std::size_t digits = text.find_first_not_of("+-") == 1 ? 1 : 0;
    return text.size() > digits && text.find_first_not_of("0123456789", digits) == std::string::npos;
}

// Walks a valid JSON text and keeps the JSON path of every key that its
// object already has: the parser itself keeps the last value silently.
class DuplicateKeys : public nlohmann::json_sax<nlohmann::json> {
public:
    // Filled only by key(); ParseInto runs json::sax_parse with this object over text json::parse
    // already accepted.
    std::vector<std::pair<std::string, std::string>> found;  // path, key

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    // The object counts as an element of an enclosing array before its own frame is pushed, so
    // Path shows the index of the object itself.
    bool start_object(std::size_t) override {
        Value();
        frames_.push_back({false, 0, {}, {}});
        return true;
    }
    // The frame's key is set before Path is built, so the recorded path ends in the repeated key.
    // Example: {"rotary": [{"axis": "A", "axis": "B"}]} records ("/rotary/0/axis", "axis").
    bool key(string_t& key) override {
        Frame& frame = frames_.back();
        frame.key = key;
        if (!frame.keys.insert(key).second) found.emplace_back(Path(), key);
        return true;
    }
    bool end_object() override { return Pop(); }
    bool start_array(std::size_t) override {
        Value();
        frames_.push_back({true, 0, {}, {}});
        return true;
    }
    bool end_array() override { return Pop(); }
    // Returning false stops the walk at the first error.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    struct Frame {
        bool array;
        std::size_t count;  // elements begun so far, for an array
        std::string key;    // the current key, for an object
        // Every key seen in this object so far; insert fails on a repeat, which is how key() finds
        // one.
        std::set<std::string> keys;
    };
    // Only a value begun inside an array is counted; in an object the current key already names
    // it.
    bool Value() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().count;
        return true;
    }
    bool Pop() {
        frames_.pop_back();
        return true;
    }
    std::string Path() const {
        std::string path;
        // An array frame adds count - 1, the index of the element being read, since Value has
        // already counted it; an object frame adds its current key.
        for (const Frame& frame : frames_) path += "/" + (frame.array ? std::to_string(frame.count - 1) : frame.key);
        return path;
    }
    std::vector<Frame> frames_;
};

// Collects the findings of one file.
class Checker {
public:
    // Reports into load's findings for one file; ParseInto makes a new Checker per file, so Errors
    // counts that file's findings only.
    Checker(const std::string& file, MachineLoad& load) : file_(file), load_(load) {}

    // A finding placed by JSON path with line and column 0; an empty path, meaning the root, is
    // stored as "/".
    void At(const std::string& path, const char* code, MachineFault fault, std::vector<std::string> args = {},
            int scheme = 0, MachinePart part = MachinePart::Tool) {
        load_.findings.push_back({file_, 0, 0, path.empty() ? "/" : path, code, fault, std::move(args), scheme, part});
        ++errors_;
    }
    // A finding placed by line and column with no path, for text that never became a JSON tree.
    void AtPosition(int line, int column, const char* code, MachineFault fault) {
        load_.findings.push_back({file_, line, column, {}, code, fault});
        ++errors_;
    }
    // Callers compare it before and after a step to tell whether that step added findings.
    int Errors() const { return errors_; }

    // Reports every key of object not in allowed or in further; the message
    // lists further's keys only when shown (the geometry's keys are no help
    // to a file that names a scheme, which may not have them).
    void OnlyKeys(const json& object, const std::string& path, std::initializer_list<const char*> allowed,
                  std::initializer_list<const char*> further = {}, bool showFurther = false) {
        const auto has = [](std::initializer_list<const char*> keys, const std::string& key) {
            return std::any_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; });
        };
        // One finding per unknown key, each carrying the full list of keys the message offers;
        // keys in further are accepted silently either way.
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!has(allowed, it.key()) && !has(further, it.key())) {
                std::string list;
                for (const char* key : allowed) list += (list.empty() ? "" : ", ") + Quoted(key);
                if (showFurther)
                    for (const char* key : further) list += ", " + Quoted(key);
                At(path + "/" + it.key(), "unknown-key", MachineFault::UnknownKey, {it.key(), list});
            }
        }
    }

    // A missing key is reported at the object's own path and gives null; otherwise the result
    // points into object and is valid while object lives.
    const json* Required(const json& object, const std::string& path, const char* key) {
        const auto it = object.find(key);
        if (it == object.end()) {
            At(path, "missing-key", MachineFault::MissingKey, {key});
            return nullptr;
        }
        return &*it;
    }

    bool Number(const json& value, const std::string& path, double& out) {
        // is_number takes integers and floats alike; a string such as "5" is refused.
        if (!value.is_number()) {
            At(path, "not-a-number", MachineFault::NotANumber);
            return false;
        }
        out = value.get<double>();
        if (!std::isfinite(out)) {
            At(path, "not-finite", MachineFault::NumberTooLarge);
            return false;
        }
        return true;
    }

    // out is written only when every test passes. Examples: [-400, 400] is taken; [100000, 0]
    // fails at /0 for width before its order is looked at; [10, 10] fails because the ends must
    // differ.
    bool Limits(const json& value, const std::string& path, const std::string& axis, AxisRange& out) {
        if (!value.is_array() || value.size() != 2) {
            At(path, "axis-limits", MachineFault::RotaryLimitsShape, {axis});
            return false;
        }
        double low = 0, high = 0;
        if (!Number(value[0], path + "/0", low) || !Number(value[1], path + "/1", high)) return false;
        // Each end is tested on its own against ±kWidestLimit, so the finding points at the end
        // that is too wide.
        for (int end = 0; end < 2; ++end) {
            if (std::fabs(end == 0 ? low : high) > kWidestLimit) {
                At(path + "/" + std::to_string(end), "axis-limits", MachineFault::RotaryLimitTooWide, {axis});
                return false;
            }
        }
        if (!(low < high)) {
            At(path, "axis-limits", MachineFault::MinNotBelowMax, {axis});
            return false;
        }
        out = {low, high};
        return true;
    }

    // Linear travel in mm: no widest limit as for the degrees of a rotary axis.
    bool LinearLimits(const json& value, const std::string& path, const std::string& axis, double& low,
                      double& high) {
        // The same shape and order tests as Limits; low and high are left untouched on any
        // failure.
        if (!value.is_array() || value.size() != 2) {
            At(path, "axis-limits", MachineFault::LinearLimitsShape, {axis});
            return false;
        }
        double a = 0, b = 0;
        if (!Number(value[0], path + "/0", a) || !Number(value[1], path + "/1", b)) return false;
        if (!(a < b)) {
            At(path, "axis-limits", MachineFault::MinNotBelowMax, {axis});
            return false;
        }
        low = a;
        high = b;
        return true;
    }

    // fault: the linear axis's sentence (mm/min) or the rotary one's (deg/min).
    bool Speed(const json& value, const std::string& path, const std::string& axis, MachineFault fault,
               std::optional<double>& out) {
        // Zero and negative speeds are refused, and out keeps its old value then.
        double speed = 0;
        if (!Number(value, path, speed)) return false;
        if (!(speed > 0)) {
            At(path, "max-speed", fault, {axis});
            return false;
        }
        out = speed;
        return true;
    }

    // Three numbers [x, y, z]; `shape` is the finding for anything else.
    bool ThreeNumbers(const json& value, const std::string& path, MachineFault shape, MachinePart part,
                      const std::string& axis, Vec3& out) {
        // Components are read in order and the first bad one stops the read, so out may be left
        // partly written; Point reads into a scratch vector, so its own out changes only on
        // success.
        if (!value.is_array() || value.size() != 3) {
            At(path, "not-a-vector", shape, {axis}, 0, part);
            return false;
        }
        for (int k = 0; k < 3; ++k)
            if (!Number(value[k], path + "/" + std::to_string(k), out[k])) return false;
        return true;
    }

    // A point in mm: three numbers, any of them 0.
    bool Point(const json& value, const std::string& path, MachinePart part, const std::string& axis, Vec3& out) {
        Vec3 v;
        if (!ThreeNumbers(value, path, MachineFault::PointShape, part, axis, v)) return false;
        out = v;
        return true;
    }

    // A direction: three numbers, not all zero; brought to unit length.
    bool Direction(const json& value, const std::string& path, MachinePart part, const std::string& axis,
                   Vec3& out) {
        // out is set from the normalised vector before the zero test, so a refused direction still
        // leaves that value in out; the test is made on the normalised result.
        Vec3 v;
        if (!ThreeNumbers(value, path, MachineFault::DirectionShape, part, axis, v)) return false;
        out = Normalised(v);
        if (out[0] == 0 && out[1] == 0 && out[2] == 0) {
            At(path, "zero-vector", MachineFault::ZeroDirection, {axis}, 0, part);
            return false;
        }
        return true;
    }

private:
    std::string file_;
    MachineLoad& load_;
    int errors_ = 0;
};

// The length of the cross product, |a||b| times the sine of the angle between them, which is the
// sine itself for unit vectors. Opposite directions give 0 just as equal ones do: (0, 0, 1)
// against (0, 0, -1) gives 0, and against (1, 0, 0) gives 1.
double Sine(const Vec3& a, const Vec3& b) {
    return std::hypot(a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]);
}

// The names taken so far, folded: the catalogue's and the machines loaded.
// One look-up per file keeps a folder of thousands of files quick.
class TakenNames {
public:
    // Seeds the map with the machines the load already holds, so a file read later clashes with
    // them too.
    explicit TakenNames(const MachineLoad& load) {
        for (std::size_t n = 0; n < load.machines.size(); ++n) Add(load, n);
    }
    // Keys are folded names and values are indexes into load.machines; emplace keeps the first
    // machine when two names fold alike.
    void Add(const MachineLoad& load, std::size_t machine) { own_.emplace(FoldCase(load.machines[machine].name), machine); }

    // Who has the name already: a built-in machine (NameOfBuiltIn, its name)
    // or a file (NameOfFile, the file); nothing when the name is free.
    std::optional<std::pair<MachineFault, std::string>> Owner(const std::string& name, const MachineLoad& load) const {
        // The catalogue is searched before the files, so a name used by both is reported as a
        // built-in one.
        const std::string folded = FoldCase(name);
        // Built once per process, on the first call, from every catalogue row's folded name.
        static const std::unordered_map<std::string, int> builtIn = [] {
            std::unordered_map<std::string, int> rows;
            for (int row = 0; row < MachineCount; ++row) rows.emplace(FoldCase(MachineName(row)), row);
            return rows;
        }();
        if (const auto row = builtIn.find(folded); row != builtIn.end())
            return std::pair{MachineFault::NameOfBuiltIn, MachineName(row->second)};
        if (const auto own = own_.find(folded); own != own_.end())
            return std::pair{MachineFault::NameOfFile, load.machines[own->second].file};
        return std::nullopt;
    }

private:
    std::unordered_map<std::string, std::size_t> own_;
};

// Called only when root has "scheme". Only an integer 0..8 or the string "spherical" is accepted.
// A float such as 3.0 fails is_number_integer and, like any other value, ends the form with one
// finding before "axes" is looked at.
void ReadSchemeForm(const json& root, Checker& check, OwnMachineDescription& m) {
    const json& scheme = root["scheme"];
    if (scheme.is_string() && scheme.get<std::string>() == "spherical") {
        m.scheme = SchemeSpherical;
    } else if (scheme.is_number_integer() && scheme.get<long long>() >= 0 && scheme.get<long long>() <= 8) {
        m.scheme = static_cast<int>(scheme.get<long long>());
    } else {
        check.At("/scheme", "scheme", MachineFault::SchemeNumber);
        return;
    }
    // axisName is set for all three slots, driven or not. names lists only the driven slots, for
    // the messages, e.g. "B" for scheme 6 and "Theta, Phi" for the spherical scheme.
    const SchemeAxes axes = AxesOfScheme(m.scheme);
    std::string names;
    for (int slot = 0; slot < 3; ++slot) {
        m.axisName[slot] = axes.name[slot];
        if (axes.present[slot]) names += (names.empty() ? "" : ", ") + std::string(axes.name[slot]);
    }
    const json* given = check.Required(root, "", "axes");
    if (!given) return;
    if (!given->is_object()) {
        check.At("/axes", "axes", MachineFault::AxesShape, {names}, m.scheme);
        return;
    }
    // Each key is matched by exact name to a slot the scheme drives. With scheme 6, {"B": [0,
    // 360], "A": [0, 90]} takes B and reports A as an axis the scheme lacks. A slot is marked
    // present only when its limits pass.
    for (auto it = given->begin(); it != given->end(); ++it) {
        int slot = -1;
        for (int s = 0; s < 3; ++s)
            if (axes.present[s] && it.key() == axes.name[s]) slot = s;
        if (slot < 0) {
            check.At("/axes/" + it.key(), "axes", MachineFault::SchemeHasNoAxis, {it.key(), names}, m.scheme);
            continue;
        }
        if (check.Limits(it.value(), "/axes/" + it.key(), it.key(), m.limit[slot])) m.present[slot] = true;
    }
    // Driven slots with no key at all are reported after the given keys, one finding each; a key
    // whose limits failed was reported already and is not named again.
    for (int slot = 0; slot < 3; ++slot)
        if (axes.present[slot] && !given->contains(axes.name[slot]))
            check.At("/axes", "axes", MachineFault::AxisLimitsMissing, {axes.name[slot]}, m.scheme);
}

constexpr const char* kLinearLetters[3] = {"X", "Y", "Z"};
constexpr std::initializer_list<const char*> kGeometryKeys = {"spindle", "origin", "linear"};
constexpr std::initializer_list<const char*> kRotaryGeometryKeys = {"point", "max_speed"};

// True when the file gives any member of the geometry: only then has the
// machine positions and speeds.
bool HasGeometry(const json& root) {
    // Only the presence of a key counts here, not whether its value is valid, which the readers
    // judge; rotary items that are not objects are skipped.
    for (const char* key : kGeometryKeys)
        if (root.contains(key)) return true;
    const auto rotary = root.find("rotary");
    if (rotary == root.end() || !rotary->is_array()) return false;
    for (const json& item : *rotary)
        if (item.is_object())
            for (const char* key : kRotaryGeometryKeys)
                if (item.contains(key)) return true;
    return false;
}

void ReadLinearAxes(const json& linear, Checker& check, MachineGeometry& g) {
    // Called only when root has "linear"; a value that is not a list is one finding for the whole
    // key.
    if (!linear.is_array()) {
        check.At("/linear", "linear", MachineFault::LinearList);
        return;
    }
    for (std::size_t n = 0; n < linear.size(); ++n) {
        const std::string path = "/linear/" + std::to_string(n);
        const json& item = linear[n];
        if (!item.is_object()) {
            check.At(path, "linear", MachineFault::LinearItem);
            continue;
        }
        check.OnlyKeys(item, path, {"axis", "limits", "max_speed"});
        const json* a = check.Required(item, path, "axis");
        if (!a) continue;
        const std::string text = a->is_string() ? a->get<std::string>() : "";
        // Only the exact capitals X, Y and Z index the three linear slots; a non-string axis value
        // becomes "" and fails here.
        const int index = text == "X" ? 0 : text == "Y" ? 1 : text == "Z" ? 2 : -1;
        if (index < 0) {
            check.At(path + "/axis", "axis-name", MachineFault::LinearAxisName);
            continue;
        }
        LinearAxisGeometry& axis = g.linear[index];
        // A second item naming the same axis is reported and skipped, so the first item's values
        // stay.
        if (axis.present) {
            check.At(path + "/axis", "axis-twice", MachineFault::AxisTwice, {text});
            continue;
        }
        // present is set before limits and speed are read; if they fail they add findings, and
        // those keep the machine out of the load.
        axis.present = true;
        // limits and max_speed are optional; an axis without them keeps min, max and maxSpeed
        // unset.
        if (item.contains("limits")) {
            double low = 0, high = 0;
            if (check.LinearLimits(item["limits"], path + "/limits", text, low, high)) {
                axis.min = low;
                axis.max = high;
            }
        }
        if (item.contains("max_speed")) check.Speed(item["max_speed"], path + "/max_speed", text, MachineFault::LinearSpeed, axis.maxSpeed);
    }
}

// Called only when root has "rotary" and no "scheme".
void ReadGeneralForm(const json& root, Checker& check, OwnMachineDescription& m) {
    m.scheme = SchemeGeneral;
    GeneralMachineDescription& g = m.general;
    g.name = m.name;
    // Counting findings from here on lets the kinematic checks below know whether every axis was
    // read whole.
    const int before = check.Errors();
    if (root.contains("tool")) check.Direction(root["tool"], "/tool", MachinePart::Tool, {}, g.tool);
    // Decided from key presence before any value is read; it alone controls whether m.geometry is
    // set at the end.
    const bool hasGeometry = HasGeometry(root);
    MachineGeometry geometry;
    if (root.contains("spindle")) check.Point(root["spindle"], "/spindle", MachinePart::Spindle, {}, geometry.spindle);
    if (root.contains("origin")) check.Point(root["origin"], "/origin", MachinePart::ProgramZero, {}, geometry.origin);
    if (root.contains("linear")) ReadLinearAxes(root["linear"], check, geometry);
    const json& rotary = root["rotary"];
    // Only one or two axes are taken; an empty list or three items end the form with a single
    // finding.
    if (!rotary.is_array() || rotary.empty() || rotary.size() > 2) {
        check.At("/rotary", "kinematics", MachineFault::RotaryList);
        return;
    }
    g.axisCount = static_cast<int>(rotary.size());
    bool slotTaken[3] = {};
    for (int n = 0; n < g.axisCount; ++n) {
        const std::string path = "/rotary/" + std::to_string(n);
        const json& item = rotary[n];
        if (!item.is_object()) {
            check.At(path, "kinematics", MachineFault::RotaryItem);
            continue;
        }
        check.OnlyKeys(item, path, {"axis", "on", "direction", "limits"}, kRotaryGeometryKeys, true);
        GeneralAxis& axis = g.axes[n];
        // Stays "?" in messages when the axis letter is missing, unknown or repeated.
        std::string letter = "?";
        if (const json* a = check.Required(item, path, "axis")) {
            const std::string text = a->is_string() ? a->get<std::string>() : "";
            // The exact capitals A, B and C give slots 0, 1 and 2; any other text, or a value that
            // is not a string, gives -1.
            axis.slot = text == "A" ? 0 : text == "B" ? 1 : text == "C" ? 2 : -1;
            if (axis.slot < 0) {
                check.At(path + "/axis", "axis-name", MachineFault::RotaryAxisName);
            } else if (slotTaken[axis.slot]) {
                check.At(path + "/axis", "axis-twice", MachineFault::AxisTwice, {text});
            } else {
                slotTaken[axis.slot] = true;
                letter = text;
            }
        }
        if (const json* on = check.Required(item, path, "on")) {
            const std::string text = on->is_string() ? on->get<std::string>() : "";
            if (text == "head")
                axis.axis.mount = AxisMount::Head;
            else if (text == "table")
                axis.axis.mount = AxisMount::Table;
            else
                check.At(path + "/on", "mount", MachineFault::Mount);
        }
        if (const json* d = check.Required(item, path, "direction"))
            check.Direction(*d, path + "/direction", MachinePart::AxisDirection, letter, axis.axis.direction);
        // Limits writes range only when it passes, so min and max are copied only then.
        AxisRange range{};
        if (const json* l = check.Required(item, path, "limits"))
            if (check.Limits(*l, path + "/limits", letter, range)) {
                axis.min = range.Min;
                axis.max = range.Max;
            }
        // Geometry is kept per list position n, not per slot; the slot itself is copied in at the
        // end.
        RotaryAxisGeometry& placed = geometry.rotary[n];
        if (item.contains("point")) check.Point(item["point"], path + "/point", MachinePart::AxisPoint, letter, placed.point);
        if (item.contains("max_speed"))
            check.Speed(item["max_speed"], path + "/max_speed", letter, MachineFault::RotarySpeed, placed.maxSpeed);
    }
    // Any finding in this form stops here, so the checks below can rely on every axis having a
    // valid slot, mount, direction and limits; letterOf indexes kSlotLetters by slot.
    if (check.Errors() != before) return;

    const auto letterOf = [&](int n) { return std::string(kSlotLetters[g.axes[n].slot]); };
    // Two axes whose directions have a sine under 1e-6 are refused. Example: (0, 0, 1) with (0, 0,
    // -1) gives 0, and so does (0, 0, 1) with itself.
    if (g.axisCount == 2 && Sine(g.axes[0].axis.direction, g.axes[1].axis.direction) < kParallelSine) {
        check.At("/rotary", "kinematics", MachineFault::ParallelAxes, {letterOf(0), letterOf(1)});
        return;
    }
    // The axis that turns the tool first (the last head axis, or with none the
    // table axis on the bed) must not lie along it, or it turns nothing.
    int inner = -1;
    // inner ends as the last head axis in list order; with both axes on the table it is item 0.
    for (int n = 0; n < g.axisCount; ++n)
        if (g.axes[n].axis.mount == AxisMount::Head) inner = n;
    if (inner < 0) inner = 0;
    // The finding points at /tool when the file gives a tool, and otherwise at the inner axis's
    // item. The form goes on after it, but that finding alone keeps the machine out of the load.
    if (Sine(g.axes[inner].axis.direction, g.tool) < kParallelSine)
        check.At(root.contains("tool") ? "/tool" : "/rotary/" + std::to_string(inner), "kinematics",
                 MachineFault::ToolAlongAxis, {letterOf(inner)});
    // Slots and limits are copied into the per-slot fields a catalogue row also fills, so
    // OwnAxisRanges treats both forms alike.
    for (int n = 0; n < g.axisCount; ++n) {
        const int slot = g.axes[n].slot;
        m.present[slot] = true;
        m.limit[slot] = {g.axes[n].min, g.axes[n].max};
    }
    // Only when the file has a geometry key are the rotary count, tool, slot, mount and direction
    // copied in; spindle, origin and any missing point keep what a default MachineGeometry holds.
    if (hasGeometry) {
        geometry.rotaryCount = g.axisCount;
        geometry.tool = g.tool;
        for (int n = 0; n < g.axisCount; ++n) {
            geometry.rotary[n].slot = g.axes[n].slot;
            geometry.rotary[n].mount = g.axes[n].axis.mount;
            geometry.rotary[n].direction = g.axes[n].axis.direction;
        }
        m.geometry = geometry;
    }
}

// Findings placed by parse position show "line:column"; the others show their JSON path.
std::string PositionText(const MachineFinding& f) {
    if (f.line > 0) return std::to_string(f.line) + ":" + std::to_string(f.column);
    return f.path;
}

// The number as the JSON library writes it, so MachineFileText's output reads back through the
// same parser.
std::string NumberText(double value) { return json(value).dump(); }

// "%+.1f" without the locale's decimal mark.
std::string SignedOneDecimal(double value) {
    // to_chars ignores the locale, and its fixed form with precision 1 rounds as printf does. A
    // plus is put before any text that does not start with a minus: 90 gives "+90.0" and -120.5
    // gives "-120.5". A failed conversion gives "?".
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    if (error != std::errc()) return "?";
    std::string text(buffer, end);
    return text[0] == '-' ? text : "+" + text;
}

}  // namespace

// Gives, per slot, whether the scheme drives it and its name. Example: scheme 6 drives B only,
// scheme 4 drives A and B, and the spherical scheme drives Theta and Phi with its third slot
// absent. Any other value drives nothing.
SchemeAxes AxesOfScheme(int scheme) {
    switch (scheme) {
    case SchemeSpherical: return {{true, true, false}, {"Theta", "Phi", "r"}};
    case 0: case 5: case 7: return {{true, false, true}, {"A", "B", "C"}};
    case 1: case 2: case 3: return {{false, true, true}, {"A", "B", "C"}};
    case 4: return {{true, true, false}, {"A", "B", "C"}};
    case 6: return {{false, true, false}, {"A", "B", "C"}};
    case 8: return {{true, false, false}, {"A", "B", "C"}};
    default: return {{false, false, false}, {"A", "B", "C"}};
    }
}

// A path finding gets a blank after the colon and a position finding none, e.g. "m.json:3:7: "
// against "m.json: /rotary/0/axis: ".
std::string FindingPlace(const MachineFinding& finding) {
    return finding.file + ":" + (finding.line > 0 ? "" : " ") + PositionText(finding) + ": ";
}

namespace {

// The first steps run in order and each failure returns: UTF-8, then JSON, then a top-level
// object, then duplicate keys. Only after those do the key, name and kinematics checks run, and
// each of them can add several findings.
void ParseInto(const std::string& text, const std::string& fileName, MachineLoad& into, TakenNames& taken) {
    Checker check(fileName, into);
    if (const std::size_t bad = FirstNonUtf8(text); bad != std::string::npos) {
        const auto [line, column] = LineAndColumn(text, bad);
        check.AtPosition(line, column, "not-utf8", MachineFault::NotUtf8);
        return;
    }
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        // The byte the parser stopped at, as a line and a column of characters.
        const auto [line, column] = LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0);
        check.AtPosition(line, column, "invalid-json", MachineFault::NotJson);
        return;
    } catch (const json::exception&) {
        // The parser gives no place for a number that overflows a double.
        check.At("", "not-finite", MachineFault::NumberTooLargeInFile);
        return;
    }
    // A valid JSON text that is an array, a string or a number at the top is refused here.
    if (!root.is_object()) {
        check.At("", "invalid-json", MachineFault::NotAnObject);
        return;
    }
    // The parser keeps the last of two equal keys; which one the user meant
    // is unknown, so the file is refused.
    DuplicateKeys duplicates;
    // Every repeated key in the file is reported, at any depth.
    json::sax_parse(text, &duplicates);
    for (const auto& [path, key] : duplicates.found)
        check.At(path, "duplicate-key", MachineFault::DuplicateKey, {key});
    // Only duplicate-key findings can exist at this point; with any of them, no later check runs.
    if (check.Errors() != 0) return;
    // Geometry keys pass silently here. When "scheme" is present they are reported below as keys
    // without "rotary", and only without it are they shown in the unknown-key list.
    check.OnlyKeys(root, "", {"name", "scheme", "axes", "tool", "rotary"}, kGeometryKeys, !root.contains("scheme"));

    OwnMachineDescription m;
    m.file = fileName;
    if (const json* name = check.Required(root, "", "name")) {
        // A name that is not a string becomes "" and is reported as empty.
        const std::string given = name->is_string() ? name->get<std::string>() : "";
        // The tests run in this order and only the first one that fails is reported; e.g. " 007 "
        // is trimmed to "007" and refused as a whole number.
        if (Trimmed(given).empty()) {
            check.At("/name", "name", MachineFault::EmptyName);
        } else if (const std::string control = FirstControlCharacter(given); !control.empty()) {
            check.At("/name", "name", MachineFault::ControlInName, {control});
        } else if (IsWholeNumber(Trimmed(given))) {
            check.At("/name", "name", MachineFault::NumericName);
        } else {
            m.name = Trimmed(given);
            // The trimmed name is the one stored and compared, against the catalogue and the names
            // loaded before this file.
            if (const auto owner = taken.Owner(m.name, into))
                check.At("/name", "duplicate-name", owner->first, {m.name, owner->second});
        }
    }
    const bool scheme = root.contains("scheme");
    const bool rotary = root.contains("rotary");
    // With both forms given, neither one is read, so that single kinematic finding is all this
    // part adds.
    if (scheme && rotary) {
        check.At("", "kinematics", MachineFault::SchemeAndRotary);
    } else if (scheme) {
        // In the scheme form, tool and each geometry key are reported one by one, and the scheme
        // is still read for its own findings.
        if (root.contains("tool")) check.At("/tool", "kinematics", MachineFault::KeyWithoutRotary, {"tool"});
        for (const char* key : kGeometryKeys)
            if (root.contains(key))
                check.At(std::string("/") + key, "kinematics", MachineFault::KeyWithoutRotary, {key});
        ReadSchemeForm(root, check, m);
    } else if (rotary) {
        if (root.contains("axes")) check.At("/axes", "kinematics", MachineFault::AxesWithoutScheme);
        ReadGeneralForm(root, check, m);
    } else {
        check.At("", "missing-key", MachineFault::NoKinematics);
    }
    // Only a file with no findings at all yields a machine. m.general.name is set in either form,
    // so the general part carries the trimmed name. The name joins TakenNames, so later files in
    // this load clash with it.
    if (check.Errors() == 0) {
        m.general.name = m.name;
        into.machines.push_back(std::move(m));
        taken.Add(into, into.machines.size() - 1);
    }
}

// What reading one file gave: its text, or a finding's code and fault.
struct FileText {
    std::string text;
    // Null when the read succeeded; otherwise the finding's code, with fault telling which.
    const char* code = nullptr;
    MachineFault fault = MachineFault::ReadFailed;
    std::string why;  // the system's words, for ReadFailed
};

FileText Refused(const char* code, MachineFault fault, std::string why = {}) {
    return {{}, code, fault, std::move(why)};
}

// The reason a file did not open, in the words of the other findings.
FileText Unreadable(const std::error_code& error, const std::filesystem::path& file) {
    // Each system error is matched to a fault; anything unmatched keeps the system's message as
    // the finding's argument.
    std::error_code ignored;
    // symlink_status looks at the path itself, so a link whose target is gone reads as a broken
    // link, not a missing file.
    if (error == std::errc::no_such_file_or_directory)
        return Refused("unreadable", std::filesystem::is_symlink(std::filesystem::symlink_status(file, ignored))
                                         ? MachineFault::BrokenLink
                                         : MachineFault::NoSuchFile);
    if (error == std::errc::is_a_directory) return Refused("unreadable", MachineFault::Folder);
    if (error == std::errc::too_many_symbolic_link_levels) return Refused("unreadable", MachineFault::LinkLoop);
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted)
        return Refused("unreadable", MachineFault::NoPermission);
    if (error == std::errc::not_a_directory) return Refused("unreadable", MachineFault::PathThroughFile);
    return Refused("unreadable", MachineFault::ReadFailed, error.message());
}

// Reads a file of at most kLargestFile bytes. A pipe or a device is read only
// when the user named it (--machine-file <(...) is a pipe); a search folder's
// one is refused unopened, since nothing may ever write to it.
FileText ReadFileText(const std::filesystem::path& file, bool namedByUser) {
    FileText result;
#ifdef _WIN32
    std::error_code error;
    // status follows links, so the type tested is that of the target.
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (error) return Unreadable(error, file);
    if (std::filesystem::is_directory(status)) return Unreadable(std::make_error_code(std::errc::is_a_directory), file);
    // An object that is neither a folder nor a regular file, and was not named by the user, is
    // refused before opening.
    if (!std::filesystem::is_regular_file(status) && !namedByUser) return Refused("not-a-file", MachineFault::NotAPlainFile);
    std::FILE* stream = _wfopen(file.c_str(), L"rb");
    if (!stream) return Unreadable(std::error_code(errno, std::generic_category()), file);
    char buffer[16384];
    // Reading stops at end of file or once more than kLargestFile bytes are held; the overrun is
    // at most one buffer, and it is refused after the loop.
    while (result.text.size() <= kLargestFile) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, stream);
        if (got == 0) break;
        result.text.append(buffer, got);
    }
    const bool failed = std::ferror(stream) != 0;
    std::fclose(stream);
    if (failed) return Unreadable(std::make_error_code(std::errc::io_error), file);
    // Anything not regular that got this far was named by the user and counts as a pipe, so an
    // empty one is refused below.
    const bool pipe = !std::filesystem::is_regular_file(status);
#else
    // Opened without waiting: a FIFO with no writer would hold open() for ever.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Unreadable(std::error_code(errno, std::generic_category()), file);
    // fstat on the open descriptor tests the object actually opened, not the result of a second
    // look-up of the path.
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return Unreadable(std::error_code(error, std::generic_category()), file);
    }
    const bool pipe = S_ISFIFO(info.st_mode);
    std::optional<MachineFault> refusal;
    const char* code = "not-a-file";
    // Opening a folder read-only can succeed, so a folder is caught here by its type.
    if (S_ISDIR(info.st_mode)) {
        ::close(fd);
        return Unreadable(std::make_error_code(std::errc::is_a_directory), file);
    }
    // The refusals in order: anything not regular from a search folder; a named object that is
    // neither regular nor a FIFO, such as a device; and a regular file whose size already passes
    // kLargestFile, refused without reading. A FIFO has no size, so only the read loop caps it.
    if (!S_ISREG(info.st_mode) && !namedByUser) {
        refusal = MachineFault::NotAPlainFile;
    } else if (!S_ISREG(info.st_mode) && !pipe) {
        refusal = MachineFault::Device;
    } else if (!pipe && static_cast<std::uintmax_t>(info.st_size) > kLargestFile) {
        refusal = MachineFault::TooLarge;
        code = "too-large";
    }
    if (refusal) {
        ::close(fd);
        return Refused(code, *refusal);
    }
    // From here on a read waits for a writer that is there (a pipe being
    // filled); a FIFO without one reads as empty at once.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    char buffer[16384];
    // As on Windows, at most kLargestFile plus one buffer is held, and the test after the loop
    // refuses the overrun; a regular file that grew after fstat is caught the same way.
    while (result.text.size() <= kLargestFile) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A read cut short by a signal is repeated.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            return Unreadable(std::error_code(error, std::generic_category()), file);
        }
        if (got == 0) break;
        result.text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
#endif
    // Example: a FIFO giving 2 MiB stops after the first buffer that takes it past 1 MiB (1 << 20
    // bytes) and is refused here as too large.
    if (result.text.size() > kLargestFile) return Refused("too-large", MachineFault::TooLarge);
    // Only a pipe that gave nothing is refused here; an empty regular file goes on to the parser,
    // which refuses it as JSON.
    if (pipe && result.text.empty())
        return Refused("unreadable", MachineFault::EmptyPipe);
    return result;
}

// One TakenNames serves the whole list, so each file clashes with the catalogue, with the load's
// earlier machines and with the files before it in list order.
void LoadInto(const std::vector<std::filesystem::path>& files, bool namedByUser, MachineLoad& load) {
    TakenNames taken(load);
    for (const std::filesystem::path& path : files) {
        // UTF-8 on every system: string() would give Windows' ANSI code page.
        const std::u8string utf8Name = path.u8string();
        const std::string name(utf8Name.begin(), utf8Name.end());
        const FileText read = ReadFileText(path, namedByUser);
        // A file that could not be read gives one finding placed at "/"; only ReadFailed adds the
        // system's message to it.
        if (read.code) {
            MachineFinding finding{name, 0, 0, "/", read.code, read.fault};
            if (!read.why.empty()) finding.args.push_back(read.why);
            load.findings.push_back(std::move(finding));
            continue;
        }
        ParseInto(read.text, name, load, taken);
    }
}

}  // namespace

// Parses one text as if it had been read from fileName, with the same checks as a file; names
// already in into count as taken.
void ParseMachineText(const std::string& text, const std::string& fileName, MachineLoad& into) {
    TakenNames taken(into);
    ParseInto(text, fileName, into, taken);
}

// Files from a search folder: anything that is not a regular file is refused unopened.
MachineLoad LoadMachineFiles(const std::vector<std::filesystem::path>& files) {
    MachineLoad load;
    LoadInto(files, false, load);
    return load;
}

// Files the user named: pipes are read, and the results are added to into, whose machines' names
// count as taken.
void LoadNamedMachineFiles(const std::vector<std::filesystem::path>& files, MachineLoad& into) {
    LoadInto(files, true, into);
}

std::vector<std::filesystem::path> MachineFilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // An error opening or walking the folder ends the walk quietly with what was found so far, so
    // a missing folder gives an empty list.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // Everything but a folder, so that a broken link or a pipe named
        // *.json gets its finding instead of vanishing.
        std::error_code ignored;
        // is_directory follows links, so a link to a folder is skipped, while a broken link, with
        // its error ignored, is kept. The extension test is exact, so "x.JSON" is not taken.
        if (it->path().extension() == ".json" && !it->is_directory(ignored)) files.push_back(it->path());
    }
    // Sorting fixes the load order: of two files whose names fold alike, the later one in this
    // order is the one refused.
    std::sort(files.begin(), files.end());
    return files;
}

std::filesystem::path DefaultMachineFolder() {
#ifdef _WIN32
    // Windows keeps a user's settings under %APPDATA%; read wide, since the
    // user's name may have letters outside the ANSI code page.
    const wchar_t* appData = _wgetenv(L"APPDATA");
    // A relative or empty APPDATA gives an empty path rather than a folder relative to the working
    // directory.
    if (appData && *appData && std::filesystem::path(appData).is_absolute())
        return std::filesystem::path(appData) / L"kinecalc" / L"machines";
    return {};
#else
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // XDG_CONFIG_HOME is used only when it is absolute; otherwise HOME/.config is used, and an
    // empty path results when HOME is unset or empty.
    if (config && *config && std::filesystem::path(config).is_absolute())
        return std::filesystem::path(config) / "kinecalc" / "machines";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".config" / "kinecalc" / "machines";
    return {};
#endif
}

// Lists the present slots in slot order, each with its name and rounded limits. Example: A on
// [-120, 30] and C on [0, 360] give "A (-120.0,+30.0), C (+0.0,+360.0)"; with no slot present the
// result is an empty string.
std::string OwnAxisRanges(const OwnMachineDescription& machine) {
    std::string text;
    bool first = true;
    for (int slot = 0; slot < 3; ++slot) {
        if (!machine.present[slot]) continue;
        text += (first ? "" : ", ") + machine.axisName[slot] + " (" + SignedOneDecimal(machine.limit[slot].Min) + "," +
                SignedOneDecimal(machine.limit[slot].Max) + ")";
        first = false;
    }
    return text;
}

std::string MachineFileText(const OwnMachineDescription& m) {
    std::ostringstream out;
    // The name goes through the JSON writer, so quotes and backslashes in it come out escaped.
    out << "{\n  \"name\": " << json(m.name).dump() << ",\n";
    // The scheme form writes only the name, the scheme and the present axes' limits, the keys
    // ReadSchemeForm reads.
    if (m.scheme != SchemeGeneral) {
        out << "  \"scheme\": " << (m.scheme == SchemeSpherical ? "\"spherical\"" : std::to_string(m.scheme)) << ",\n";
        out << "  \"axes\": {";
        bool first = true;
        for (int slot = 0; slot < 3; ++slot) {
            if (!m.present[slot]) continue;
            out << (first ? " " : ", ") << json(m.axisName[slot]).dump() << ": [" << NumberText(m.limit[slot].Min)
                << ", " << NumberText(m.limit[slot].Max) << "]";
            first = false;
        }
        out << " }\n}\n";
        return out.str();
    }
    const GeneralMachineDescription& g = m.general;
    const auto vector = [](const Vec3& v) {
        return "[" + NumberText(v[0]) + ", " + NumberText(v[1]) + ", " + NumberText(v[2]) + "]";
    };
    // A general machine always gets a tool line; spindle, origin, linear axes and per-axis points
    // are written only when the description holds a geometry.
    out << "  \"tool\": " << vector(g.tool) << ",\n";
    const MachineGeometry* geometry = m.geometry ? &*m.geometry : nullptr;
    if (geometry) {
        out << "  \"spindle\": " << vector(geometry->spindle) << ",\n  \"origin\": " << vector(geometry->origin) << ",\n";
        std::vector<std::string> linear;
        for (int k = 0; k < 3; ++k) {
            const LinearAxisGeometry& axis = geometry->linear[k];
            if (!axis.present) continue;
            std::string item = std::string("{ \"axis\": \"") + kLinearLetters[k] + "\"";
            // Limits are written only with both ends set, and max_speed only when it is set,
            // matching the optional keys ReadLinearAxes accepts.
            if (axis.min && axis.max) item += ", \"limits\": [" + NumberText(*axis.min) + ", " + NumberText(*axis.max) + "]";
            if (axis.maxSpeed) item += ", \"max_speed\": " + NumberText(*axis.maxSpeed);
            linear.push_back(item + " }");
        }
        if (!linear.empty()) {
            out << "  \"linear\": [\n";
            for (std::size_t n = 0; n < linear.size(); ++n)
                out << "    " << linear[n] << (n + 1 < linear.size() ? "," : "") << "\n";
            out << "  ],\n";
        }
    }
    out << "  \"rotary\": [\n";
    // Rotary items keep the list order, so geometry->rotary[n] stays paired with axes[n] as
    // ReadGeneralForm stored them.
    for (int n = 0; n < g.axisCount; ++n) {
        const GeneralAxis& a = g.axes[n];
        out << "    { \"axis\": \"" << kSlotLetters[a.slot] << "\", \"on\": \""
            << (a.axis.mount == AxisMount::Head ? "head" : "table") << "\", \"direction\": " << vector(a.axis.direction);
        if (geometry) out << ", \"point\": " << vector(geometry->rotary[n].point);
        out << ", \"limits\": [" << NumberText(a.min) << ", " << NumberText(a.max) << "]";
        if (geometry && geometry->rotary[n].maxSpeed) out << ", \"max_speed\": " << NumberText(*geometry->rotary[n].maxSpeed);
        out << " }" << (n + 1 < g.axisCount ? "," : "") << "\n";
    }
    out << "  ]\n}\n";
    return out.str();
}

// The none row and indexes outside the catalogue give false and leave out untouched. Otherwise out
// is first reset to defaults, which leaves general and geometry empty, and then the row is copied
// in.
bool BuiltInMachineDescription(int index, OwnMachineDescription& out) {
    if (!IsMachineIndex(index) || index == MachineNoneIndex) return false;
    const MachineInfo& row = MachineTable[index];
    out = OwnMachineDescription{};
    out.name = MachineName(index);
    out.scheme = row.SchemeType;
    for (int slot = 0; slot < 3; ++slot) {
        // AxisPresent counts as present only when it equals 1.
        out.present[slot] = row.AxisPresent[slot] == 1;
        out.axisName[slot] = row.AxisName[slot];
        out.limit[slot] = row.AxisLimit[slot];
    }
    return true;
}

}  // namespace kinecalc
