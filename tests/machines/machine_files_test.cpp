// Machine files: the two forms load into the descriptions the solver needs,
// and every kind of fault becomes a finding with its place and sentence while
// the other files still load.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "messages/machine_file_texts.h"
#include "engine/catalogue.h"
#include "machines/machine_files.h"
#include "machines/own_machine.h"

namespace kinecalc {
namespace {

// Parses one text as the file m.json and returns each finding formatted in Russian, in the order
// reported. It also holds the all-or-nothing rule: a text with no finding must give exactly one
// machine, and a text with any finding gives none. An empty expected list therefore also asserts
// that the file loads.
std::vector<std::string> Findings(const std::string& text) {
    MachineLoad load;
    ParseMachineText(text, "m.json", load);
    std::vector<std::string> out;
    for (const MachineFinding& f : load.findings) out.push_back(FormatFinding(Language::Russian, f));
    if (load.findings.empty()) EXPECT_EQ(load.machines.size(), 1u);
    else EXPECT_TRUE(load.machines.empty()) << "a file with an error loads no machine";
    return out;
}

// The label names the case in failure messages. The expected list holds every formatted finding in
// order, and an empty list means the text must load.
struct InvalidCase {
    const char* label;
    const char* text;
    std::vector<std::string> expected;
};

// Each text breaks one rule, or sits just inside it to show the rule is not too broad: the
// Cyrillic name, equal keys in separate objects, the characters just past the C1 block, and a name
// like 5A. Findings from reading the JSON give line:column. Findings from checking content give a
// slash path to the member, with array items by index, such as /rotary/1/axis. A missing key and a
// misspelt key in one object give two findings, the misspelling first.
const InvalidCase kInvalid[] = {
    {"not json", "{ \"name\": \"X\",\n  \"scheme\": 3\n  \"axes\": {} }",
     {"m.json:3:8: это не JSON: запись нарушена здесь (проверьте кавычки, запятые и скобки)."}},
    {"empty file", "", {"m.json:1:1: это не JSON: запись нарушена здесь (проверьте кавычки, запятые и скобки)."}},
    {"not an object", "[1, 2]", {"m.json: /: файл станка — один объект JSON в фигурных скобках { ... }."}},
    {"unknown key", R"({"name": "X", "scheme": 6, "axes": {"B": [-90, 90]}, "colour": "red"})",
     {"m.json: /colour: неизвестный ключ \"colour\"; здесь допустимы: \"name\", \"scheme\", \"axes\", \"tool\", \"rotary\"."}},
    {"missing name", R"({"scheme": 6, "axes": {"B": [-90, 90]}})", {"m.json: /: нет обязательного ключа \"name\"."}},
    {"empty name", R"({"name": "  ", "scheme": 6, "axes": {"B": [-90, 90]}})",
     {"m.json: /name: у станка должно быть непустое имя."}},
    {"built-in name in other case", R"({"name": "dmu-125pb", "scheme": 2, "axes": {"B": [0, 180], "C": [-360, 360]}})",
     {"m.json: /name: имя \"dmu-125pb\" уже занято встроенным станком \"DMU-125PB\"."}},
    {"built-in Cyrillic name in other case", "{\"name\": \"вф-5вс\", \"scheme\": 6, \"axes\": {\"B\": [-9, 9]}}",
     {}},  // the built-in is written with a Latin B and C: a different name
    {"neither form", R"({"name": "X"})", {"m.json: /: нет ни \"scheme\" (встроенная схема), ни \"rotary\" (свои оси)."}},
    {"both forms", R"({"name": "X", "scheme": 6, "axes": {"B": [-90, 90]}, "rotary": []})",
     {"m.json: /: задайте либо \"scheme\" с \"axes\" (встроенная схема), либо \"rotary\" (свои оси), не оба."}},
    {"scheme out of range", R"({"name": "X", "scheme": 9, "axes": {}})",
     {"m.json: /scheme: номер схемы должен быть от 0 до 8 или \"spherical\"."}},
    {"scheme as text", R"({"name": "X", "scheme": "3", "axes": {}})",
     {"m.json: /scheme: номер схемы должен быть от 0 до 8 или \"spherical\"."}},
    {"axis not in scheme", R"({"name": "X", "scheme": 3, "axes": {"A": [0, 1], "B": [0, 90], "C": [0, 360]}})",
     {"m.json: /axes/A: у схемы 3 нет оси \"A\"; её оси: B, C."}},
    {"axis missing", R"({"name": "X", "scheme": "spherical", "axes": {"Theta": [0, 180]}})",
     {"m.json: /axes: не заданы пределы оси Phi сферической схемы."}},
    {"min not below max", R"({"name": "X", "scheme": 6, "axes": {"B": [90, 90]}})",
     {"m.json: /axes/B: у оси B минимум должен быть меньше максимума."}},
    {"limits too large", R"({"name": "X", "scheme": 6, "axes": {"B": [-1e400, 90]}})",
     {"m.json: /: в файле есть число, слишком большое для станка."}},
    {"limits as one number", R"({"name": "X", "scheme": 6, "axes": {"B": 90}})",
     {"m.json: /axes/B: пределы оси B задаются как [минимум, максимум] в градусах."}},
    {"tool with a scheme", R"({"name": "X", "scheme": 6, "axes": {"B": [-9, 9]}, "tool": [0, 0, 1]})",
     {"m.json: /tool: \"tool\" задаётся только вместе с \"rotary\"."}},
    {"no rotary axes", R"({"name": "X", "rotary": []})",
     {"m.json: /rotary: нужна одна или две поворотные оси: \"rotary\": [ {...}, {...} ]."}},
    {"axis slot twice",
     R"({"name": "X", "rotary": [{"axis": "C", "on": "head", "direction": [0, 0, 1], "limits": [-360, 360]},
                                 {"axis": "C", "on": "head", "direction": [1, 0, 0], "limits": [-90, 90]}]})",
     {"m.json: /rotary/1/axis: ось C задана дважды."}},
    {"key missing and misspelt",
     R"({"name": "X", "rotary": [{"axis": "B", "on": "head", "direction": [0, 1, 0], "limts": [-90, 90]}]})",
     {"m.json: /rotary/0/limts: неизвестный ключ \"limts\"; здесь допустимы: \"axis\", \"on\", \"direction\", \"limits\", \"point\", \"max_speed\".",
      "m.json: /rotary/0: нет обязательного ключа \"limits\"."}},
    {"mount unknown", R"({"name": "X", "rotary": [{"axis": "B", "on": "base", "direction": [0, 1, 0], "limits": [-9, 9]}]})",
     {"m.json: /rotary/0/on: ось стоит на шпиндельной головке (\"head\") или на столе (\"table\")."}},
    {"zero direction", R"({"name": "X", "rotary": [{"axis": "B", "on": "head", "direction": [0, 0, 0], "limits": [-9, 9]}]})",
     {"m.json: /rotary/0/direction: направление оси B не может быть нулевым вектором."}},
    {"zero tool",
     R"({"name": "X", "tool": [0, 0, 0], "rotary": [{"axis": "B", "on": "head", "direction": [0, 1, 0], "limits": [-9, 9]}]})",
     {"m.json: /tool: направление инструмента не может быть нулевым вектором."}},
    {"parallel axes",
     R"({"name": "X", "rotary": [{"axis": "A", "on": "table", "direction": [1, 0, 0], "limits": [-9, 9]},
                                 {"axis": "B", "on": "head", "direction": [-2, 0, 0], "limits": [-9, 9]}]})",
     {"m.json: /rotary: оси A и B параллельны: такой станок не наклоняет инструмент в двух направлениях."}},
    {"tool along the only axis",
     R"({"name": "X", "rotary": [{"axis": "C", "on": "table", "direction": [0, 0, -1], "limits": [-9, 9]}]})",
     {"m.json: /rotary/0: инструмент направлен вдоль оси C: её поворот не наклоняет инструмент."}},
    {"tool along the inner axis",
     R"({"name": "X", "tool": [1, 0, 0], "rotary": [{"axis": "C", "on": "head", "direction": [0, 0, 1], "limits": [-9, 9]},
                                                    {"axis": "A", "on": "head", "direction": [1, 0, 0], "limits": [-9, 9]}]})",
     {"m.json: /tool: инструмент направлен вдоль оси A: её поворот не наклоняет инструмент."}},
    {"saved in Windows-1251", "{\"name\": \"\xD1\xF2\xE0\xED\xEE\xEA\", \"scheme\": 6, \"axes\": {\"B\": [-9, 9]}}",
     {"m.json:1:11: файл не в кодировке UTF-8 (первый чужой байт здесь): сохраните его в UTF-8."}},
    {"overlong UTF-8 on the second line", "{\"name\": \"Станок\",\n \"scheme\": 6, \"axes\": {\"B\": [-9, 9]}} \xC0\xAF",
     {"m.json:2:39: файл не в кодировке UTF-8 (первый чужой байт здесь): сохраните его в UTF-8."}},
    {"UTF-16 with its byte order mark", "\xFF\xFE{",
     {"m.json:1:1: файл не в кодировке UTF-8 (первый чужой байт здесь): сохраните его в UTF-8."}},
    {"limit beyond the catalogue's widest", R"({"name": "X", "scheme": 3, "axes": {"B": [-1e300, 1e300], "C": [0, 9]}})",
     {"m.json: /axes/B/0: предел оси B должен быть от -99999 до 99999 градусов."}},
    {"general limit beyond the catalogue's widest",
     R"({"name": "X", "rotary": [{"axis": "C", "on": "head", "direction": [1, 0, 0], "limits": [-99999, 99999.5]}]})",
     {"m.json: /rotary/0/limits/1: предел оси C должен быть от -99999 до 99999 градусов."}},
    {"key twice at the top", R"({"name": "X", "scheme": 6, "axes": {"B": [-9, 9]}, "name": "Y"})",
     {"m.json: /name: ключ \"name\" задан дважды."}},
    {"key twice deep down",
     R"({"name": "X", "rotary": [{"axis": "B", "on": "head", "direction": [0, 1, 0], "limits": [-9, 9]},
                                 {"axis": "A", "on": "head", "direction": [1, 0, 0], "limits": [-9, 9], "limits": [0, 1]}]})",
     {"m.json: /rotary/1/limits: ключ \"limits\" задан дважды."}},
    {"equal keys in two objects", R"({"name": "X", "rotary": [{"axis": "B", "on": "head", "direction": [0, 1, 0], "limits": [-9, 9]},
                                 {"axis": "A", "on": "head", "direction": [1, 0, 0], "limits": [-9, 9]}]})",
     {}},
    {"newline in the name", R"({"name": "Shop\nB/C", "scheme": 6, "axes": {"B": [-9, 9]}})",
     {"m.json: /name: в имени станка не может быть управляющих символов (здесь U+000A)."}},
    {"NUL in the name", R"({"name": "Shop\u0000", "scheme": 6, "axes": {"B": [-9, 9]}})",
     {"m.json: /name: в имени станка не может быть управляющих символов (здесь U+0000)."}},
    {"ESC in the name", R"({"name": "\u001b[31mShop", "scheme": 6, "axes": {"B": [-9, 9]}})",
     {"m.json: /name: в имени станка не может быть управляющих символов (здесь U+001B)."}},
    {"DEL in the name", R"({"name": "Shop\u007f", "scheme": 6, "axes": {"B": [-9, 9]}})",
     {"m.json: /name: в имени станка не может быть управляющих символов (здесь U+007F)."}},
    {"C1 control in the name", R"({"name": "Shop\u009b1m", "scheme": 6, "axes": {"B": [-9, 9]}})",
     {"m.json: /name: в имени станка не может быть управляющих символов (здесь U+009B)."}},
    {"letters just past the C1 block", R"({"name": "Shop\u00a0\u00e9", "scheme": 6, "axes": {"B": [-9, 9]}})", {}},
    {"name a catalogue index", R"({"name": "5", "scheme": 6, "axes": {"B": [-9, 9]}})",
     {"m.json: /name: имя станка не может быть целым числом: число выбирает станок каталога по номеру."}},
    {"name a signed number with blanks", R"({"name": " -17 ", "scheme": 6, "axes": {"B": [-9, 9]}})",
     {"m.json: /name: имя станка не может быть целым числом: число выбирает станок каталога по номеру."}},
    {"name a number with letters", R"({"name": "5A", "scheme": 6, "axes": {"B": [-9, 9]}})", {}},
};

// Comparing whole vectors makes an extra or missing finding fail as surely as a wrong sentence.
TEST(MachineFiles, InvalidFilesGiveTheirFindings) {
    for (const InvalidCase& c : kInvalid) EXPECT_EQ(Findings(c.text), c.expected) << c.label;
}

// Three files go into one MachineLoad: a scheme machine, a general machine, and a third whose name
// matches the first except for letter case. The test shows that names clash across files
// regardless of case, that the finding names the earlier file, and that the clash removes nothing
// already loaded.
TEST(MachineFiles, BothFormsLoad) {
    MachineLoad load;
    ParseMachineText(R"({ "name": "Shop B/C 5-axis", "scheme": 3, "axes": { "B": [-115, 115], "C": [-99999, 99999] } })",
                     "a.json", load);
    ParseMachineText(R"({ "name": "Trunnion A/C", "tool": [0, 0, 2],
      "rotary": [
        { "axis": "A", "on": "table", "direction": [-3, 0, 0], "limits": [-120, 30] },
        { "axis": "C", "on": "table", "direction": [0, 0, -1], "limits": [-360, 360] } ] })",
                     "b.json", load);
    ParseMachineText(R"({"name": "shop b/c 5-AXIS", "scheme": 6, "axes": {"B": [-9, 9]}})", "c.json", load);
    ASSERT_EQ(load.machines.size(), 2u);
    ASSERT_EQ(load.findings.size(), 1u);
    EXPECT_EQ(FormatFinding(Language::Russian, load.findings[0]),
              "c.json: /name: имя \"shop b/c 5-AXIS\" уже занято станком из файла a.json.");

    // Slots 0, 1 and 2 stand for A, B and C. Scheme 3 with axes B and C leaves slot 0 absent,
    // while the trunnion's A and C fill slots 0 and 2.
    const OwnMachineDescription& shop = load.machines[0];
    EXPECT_EQ(shop.scheme, 3);
    EXPECT_FALSE(shop.present[0]);
    EXPECT_TRUE(shop.present[1] && shop.present[2]);
    EXPECT_EQ(shop.limit[1].Min, -115);
    // -99999 to 99999 is the widest range accepted; the out-of-range cases reject 99999.5.
    EXPECT_EQ(shop.limit[2].Max, 99999);

    const OwnMachineDescription& trunnion = load.machines[1];
    // A rotary list makes the machine SchemeGeneral, however many axes it has.
    EXPECT_EQ(trunnion.scheme, SchemeGeneral);
    EXPECT_EQ(trunnion.general.axisCount, 2);
    EXPECT_EQ(trunnion.general.tool, (Vec3{0, 0, 1})) << "normalised silently";
    // The direction is scaled to unit length with its sign kept, so [-3, 0, 0] becomes (-1, 0, 0).
    EXPECT_EQ(trunnion.general.axes[0].axis.direction, (Vec3{-1, 0, 0}));
    EXPECT_EQ(trunnion.general.axes[0].axis.mount, AxisMount::Table);
    EXPECT_TRUE(trunnion.present[0] && !trunnion.present[1] && trunnion.present[2]);
    EXPECT_EQ(trunnion.limit[0].Min, -120);
    // The machine keeps the file name it was loaded from, which a later name clash reports.
    EXPECT_EQ(trunnion.file, "b.json");
}

// Each catalogue row is exported with MachineFileText, renamed, read back, and must keep its
// scheme, its present slots and their limits.
TEST(MachineFiles, ExportReadsBackAsTheSameMachine) {
    for (int row = 0; row < MachineCount; ++row) {
        OwnMachineDescription builtIn;
        // Only the row with no machine may lack a description, and the loop skips it.
        if (!BuiltInMachineDescription(row, builtIn)) {
            EXPECT_EQ(row, MachineNoneIndex);
            continue;
        }
        std::string text = MachineFileText(builtIn);
        // The quotes make the search match the name value itself rather than the same letters
        // elsewhere in the text.
        const std::string quotedName = "\"" + builtIn.name + "\"";
        text.replace(text.find(quotedName), quotedName.size(), "\"Copy\"");  // built-in names are taken
        MachineLoad load;
        ParseMachineText(text, "copy.json", load);
        // The streamed message is built only when the assertion fails. findings[0] is therefore
        // read only when at least one finding exists.
        ASSERT_TRUE(load.findings.empty()) << text << FormatFinding(Language::Russian, load.findings[0]);
        const OwnMachineDescription& back = load.machines[0];
        EXPECT_EQ(back.scheme, builtIn.scheme) << row;
        for (int slot = 0; slot < 3; ++slot) {
            EXPECT_EQ(back.present[slot], builtIn.present[slot]) << row;
            if (!builtIn.present[slot]) continue;
            EXPECT_EQ(back.limit[slot].Min, builtIn.limit[slot].Min) << row;
            EXPECT_EQ(back.limit[slot].Max, builtIn.limit[slot].Max) << row;
        }
    }
    // Catalogue row 3 pins the exact text: its scheme number is 1, not 3. The output uses
    // two-space indent, limits with one decimal, and a closing newline.
    EXPECT_EQ(MachineFileText([] {
                  OwnMachineDescription d;
                  BuiltInMachineDescription(3, d);
                  return d;
              }()),
              "{\n  \"name\": \"DMU-50ev\",\n  \"scheme\": 1,\n  \"axes\": { \"B\": [0.0, 180.0], \"C\": [-360.0, 360.0] }\n}\n");
}

// One head axis B; each case adds its geometry member to it.
std::string WithGeometry(const std::string& top, const std::string& onAxis = "") {
    // The top text goes at the top level before rotary. onAxis is placed inside the single B axis
    // object after its limits, so it must start with a comma. The closing "}]}" ends the axis, the
    // list and the object.
    return R"({"name": "X", )" + top + R"("rotary": [{"axis": "B", "on": "head", "direction": [0, 1, 0], "limits": [-9, 9])" +
           onAxis + "}]}";
}

// Each fault in the optional geometry gives one finding at its path: spindle, origin, linear, and
// a rotary axis's point or max_speed. The two misspelling cases show that once a file has
// geometry, the top-level allowed-key list grows to include spindle, origin and linear.
TEST(MachineFiles, GeometryFaultsGiveTheirFindings) {
    struct GeometryCase {
        const char* label;
        std::string text;
        std::vector<std::string> expected;
    };
    const GeometryCase cases[] = {
        {"spindle not three numbers", WithGeometry(R"("spindle": [0, 0], )"),
         {"m.json: /spindle: точка шпинделя задаётся тремя числами [x, y, z] в мм."}},
        {"origin with text", WithGeometry(R"("origin": [0, 0, "-180"], )"),
         {"m.json: /origin/2: здесь должно быть число."}},
        {"linear not a list", WithGeometry(R"("linear": {"axis": "X"}, )"),
         {"m.json: /linear: \"linear\" — список линейных осей: [ { \"axis\": \"X\", \"limits\": [мин, макс], "
          "\"max_speed\": ... }, ... ]."}},
        {"linear item not an object", WithGeometry(R"("linear": ["X"], )"),
         {"m.json: /linear/0: описание линейной оси — объект с ключами \"axis\", \"limits\", \"max_speed\"."}},
        {"unknown linear axis", WithGeometry(R"("linear": [{"axis": "U", "limits": [0, 1]}], )"),
         {"m.json: /linear/0/axis: линейная ось называется \"X\", \"Y\" или \"Z\"."}},
        {"linear axis twice", WithGeometry(R"("linear": [{"axis": "Z", "limits": [-500, 0]}, {"axis": "Z", "max_speed": 1}], )"),
         {"m.json: /linear/1/axis: ось Z задана дважды."}},
        {"linear limits out of order", WithGeometry(R"("linear": [{"axis": "X", "limits": [325, -325]}], )"),
         {"m.json: /linear/0/limits: у оси X минимум должен быть меньше максимума."}},
        {"linear limits one number", WithGeometry(R"("linear": [{"axis": "Y", "limits": 300}], )"),
         {"m.json: /linear/0/limits: пределы оси Y задаются как [минимум, максимум] в мм."}},
        {"linear speed zero", WithGeometry(R"("linear": [{"axis": "X", "max_speed": 0}], )"),
         {"m.json: /linear/0/max_speed: наибольшая скорость оси X — положительное число (мм/мин)."}},
        {"linear speed as text", WithGeometry(R"("linear": [{"axis": "X", "max_speed": "fast"}], )"),
         {"m.json: /linear/0/max_speed: здесь должно быть число."}},
        {"linear key misspelt", WithGeometry(R"("linear": [{"axis": "X", "speed": 1}], )"),
         {"m.json: /linear/0/speed: неизвестный ключ \"speed\"; здесь допустимы: \"axis\", \"limits\", \"max_speed\"."}},
        {"rotary speed negative", WithGeometry("", R"(, "max_speed": -5400)"),
         {"m.json: /rotary/0/max_speed: наибольшая скорость оси B — положительное число (градусов/мин)."}},
        {"rotary point of two numbers", WithGeometry("", R"(, "point": [0, -120])"),
         {"m.json: /rotary/0/point: точка оси B задаётся тремя числами [x, y, z] в мм."}},
        {"geometry with a scheme", R"({"name": "X", "scheme": 6, "axes": {"B": [-9, 9]}, "spindle": [0, 0, 0]})",
         {"m.json: /spindle: \"spindle\" задаётся только вместе с \"rotary\"."}},
        {"misspelt key in a file with geometry", WithGeometry(R"("origin": [0, 0, 0], "spindel": [0, 0, 0], )"),
         {"m.json: /spindel: неизвестный ключ \"spindel\"; здесь допустимы: \"name\", \"scheme\", \"axes\", \"tool\", "
          "\"rotary\", \"spindle\", \"origin\", \"linear\"."}},
        {"misspelt axis key in a file with geometry", WithGeometry("", R"(, "max_speed": 5400, "pont": [0, 0, 0])"),
         {"m.json: /rotary/0/pont: неизвестный ключ \"pont\"; здесь допустимы: \"axis\", \"on\", \"direction\", "
          "\"limits\", \"point\", \"max_speed\"."}},
    };
    for (const GeometryCase& c : cases) EXPECT_EQ(Findings(c.text), c.expected) << c.label;
}

// The issue's trunnion, with every member of the geometry.
constexpr const char* kTrunnion650 = R"({ "name": "Trunnion A/C 650", "tool": [0, 0, 1], "spindle": [0, 0, 0], "origin": [0, 0, -180],
  "linear": [ { "axis": "X", "limits": [-325, 325], "max_speed": 30000 },
              { "axis": "Y", "limits": [-300, 300], "max_speed": 30000 },
              { "axis": "Z", "limits": [-500, 0],   "max_speed": 20000 } ],
  "rotary": [
    { "axis": "A", "on": "table", "direction": [-1, 0, 0], "point": [0, 0, -120], "limits": [-120, 30], "max_speed": 5400 },
    { "axis": "C", "on": "table", "direction": [0, 0, -1], "point": [0, 0, 0], "limits": [-99999, 99999], "max_speed": 10800 } ] })";

// Compares each member so a failure shows the linear index k. ASSERT_EQ on the counts returns
// before the rotary loop can index past the shorter list.
void ExpectSameGeometry(const MachineGeometry& a, const MachineGeometry& b) {
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(a.linear[k].present, b.linear[k].present) << k;
        EXPECT_EQ(a.linear[k].min, b.linear[k].min) << k;
        EXPECT_EQ(a.linear[k].max, b.linear[k].max) << k;
        EXPECT_EQ(a.linear[k].maxSpeed, b.linear[k].maxSpeed) << k;
    }
    ASSERT_EQ(a.rotaryCount, b.rotaryCount);
    for (int n = 0; n < a.rotaryCount; ++n) {
        EXPECT_EQ(a.rotary[n].slot, b.rotary[n].slot);
        EXPECT_EQ(a.rotary[n].mount, b.rotary[n].mount);
        EXPECT_EQ(a.rotary[n].direction, b.rotary[n].direction);
        EXPECT_EQ(a.rotary[n].point, b.rotary[n].point);
        EXPECT_EQ(a.rotary[n].maxSpeed, b.rotary[n].maxSpeed);
    }
    EXPECT_EQ(a.spindle, b.spindle);
    EXPECT_EQ(a.origin, b.origin);
    EXPECT_EQ(a.tool, b.tool);
}

// Loads a full geometry, a partial one and none. It checks the values read and the exact export of
// the full file, then round-trips both files that have geometry.
TEST(MachineFiles, GeometryLoadsAndExportsBack) {
    MachineLoad load;
    ParseMachineText(kTrunnion650, "t.json", load);
    // Only some members: Y without limits, X without a speed, one point.
    ParseMachineText(R"({"name": "Head B", "linear": [{"axis": "Y", "max_speed": 12000}, {"axis": "X", "limits": [-1, 1]}],
      "rotary": [{"axis": "B", "on": "head", "direction": [0, 2, 0], "point": [0, 0, 150.5], "limits": [-90, 90]}]})",
                     "h.json", load);
    ParseMachineText(R"({"name": "Plain", "rotary": [{"axis": "B", "on": "head", "direction": [0, 1, 0], "limits": [-9, 9]}]})",
                     "p.json", load);
    // The message reads findings[0] only on failure, when that finding exists.
    ASSERT_TRUE(load.findings.empty()) << FormatFinding(Language::Russian, load.findings[0]);
    ASSERT_EQ(load.machines.size(), 3u);

    const OwnMachineDescription& trunnion = load.machines[0];
    // Geometry is present only when the file gives geometry members; p.json has none and is
    // checked below.
    ASSERT_TRUE(trunnion.geometry);
    const MachineGeometry& g = *trunnion.geometry;
    EXPECT_EQ(g.linear[2].min, -500);
    EXPECT_EQ(g.linear[2].maxSpeed, 20000);
    EXPECT_EQ(g.rotaryCount, 2);
    // The A axis has slot 0, the same numbering as present.
    EXPECT_EQ(g.rotary[0].slot, 0);
    EXPECT_EQ(g.rotary[0].point, (Vec3{0, 0, -120}));
    EXPECT_EQ(g.rotary[1].maxSpeed, 10800);
    EXPECT_EQ(g.origin, (Vec3{0, 0, -180}));
    // Members are exported in a fixed order: name, tool, spindle, origin, linear, rotary. Every
    // number gets one decimal, so 30000 is written as 30000.0.
    EXPECT_EQ(MachineFileText(trunnion),
              "{\n  \"name\": \"Trunnion A/C 650\",\n  \"tool\": [0.0, 0.0, 1.0],\n"
              "  \"spindle\": [0.0, 0.0, 0.0],\n  \"origin\": [0.0, 0.0, -180.0],\n  \"linear\": [\n"
              "    { \"axis\": \"X\", \"limits\": [-325.0, 325.0], \"max_speed\": 30000.0 },\n"
              "    { \"axis\": \"Y\", \"limits\": [-300.0, 300.0], \"max_speed\": 30000.0 },\n"
              "    { \"axis\": \"Z\", \"limits\": [-500.0, 0.0], \"max_speed\": 20000.0 }\n  ],\n  \"rotary\": [\n"
              "    { \"axis\": \"A\", \"on\": \"table\", \"direction\": [-1.0, 0.0, 0.0], \"point\": [0.0, 0.0, -120.0], "
              "\"limits\": [-120.0, 30.0], \"max_speed\": 5400.0 },\n"
              "    { \"axis\": \"C\", \"on\": \"table\", \"direction\": [0.0, 0.0, -1.0], \"point\": [0.0, 0.0, 0.0], "
              "\"limits\": [-99999.0, 99999.0], \"max_speed\": 10800.0 }\n  ]\n}\n");

    // Geometry() is null both for an own machine without geometry and for a built-in row; only the
    // trunnion gives a non-null pointer.
    EXPECT_FALSE(load.machines[2].geometry) << "a file without geometry has none";
    EXPECT_EQ(OwnMachine(load.machines[2]).Geometry(), nullptr);
    EXPECT_EQ(BuiltInMachine(5).Geometry(), nullptr);
    EXPECT_NE(OwnMachine(trunnion).Geometry(), nullptr);

    // Only machines 0 and 1 have geometry. SCOPED_TRACE puts the machine's name on any failure
    // inside the loop.
    for (std::size_t n = 0; n < 2; ++n) {
        SCOPED_TRACE(load.machines[n].name);
        std::string text = MachineFileText(load.machines[n]);
        const std::string quotedName = "\"" + load.machines[n].name + "\"";
        text.replace(text.find(quotedName), quotedName.size(), "\"Copy\"");
        MachineLoad back;
        ParseMachineText(text, "copy.json", back);
        ASSERT_TRUE(back.findings.empty()) << text << FormatFinding(Language::Russian, back.findings[0]);
        ASSERT_TRUE(back.machines[0].geometry) << text;
        ExpectSameGeometry(*back.machines[0].geometry, *load.machines[n].geometry);
    }
    // Absent members read as zero or false. X has no speed, Y has no limits and Z is absent
    // entirely, since indices 0, 1 and 2 stand for X, Y and Z. The direction [0, 2, 0] is scaled
    // to (0, 1, 0).
    const MachineGeometry& head = *load.machines[1].geometry;
    EXPECT_FALSE(head.linear[0].maxSpeed);
    EXPECT_FALSE(head.linear[1].min);
    EXPECT_FALSE(head.linear[2].present);
    EXPECT_EQ(head.rotary[0].direction, (Vec3{0, 1, 0}));
    EXPECT_EQ(head.spindle, (Vec3{0, 0, 0})) << "absent points are at the origin";
}

TEST(MachineFiles, FolderLoadsEveryGoodFileAndReportsTheOthers) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "kinecalc_machine_files";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "sub.json");  // a folder is not a file
    // The temporary stream closes at the end of the statement, so each file is complete before the
    // folder is listed.
    std::ofstream(folder / "a.json") << R"({"name": "Alpha", "scheme": 6, "axes": {"B": [-9, 9]}})";
    std::ofstream(folder / "b.json") << "{ broken";
    std::ofstream(folder / "c.json") << R"({"name": "Gamma", "scheme": 8, "axes": {"A": [-9, 9]}})";
    std::ofstream(folder / "notes.txt") << "not a machine";
    const std::vector<std::filesystem::path> files = MachineFilesIn(folder);
    ASSERT_EQ(files.size(), 3u);
    MachineLoad load = LoadMachineFiles(files);
    ASSERT_EQ(load.machines.size(), 2u);
    EXPECT_EQ(load.machines[1].name, "Gamma");
    ASSERT_EQ(load.findings.size(), 1u);
    EXPECT_EQ(load.findings[0].code, "invalid-json");

    // A folder that does not exist gives an empty list, not a finding.
    EXPECT_TRUE(MachineFilesIn(folder / "absent").empty());
    std::filesystem::remove_all(folder);
}

// The sentence of the only finding of loading these files.
std::string OnlyFinding(const MachineLoad& load) {
    // If there is not exactly one finding, the count is returned so the expected text fails
    // visibly without reading past the vector. Otherwise the path and sentence are returned
    // without the file name, which keeps temporary folder paths out of the expected texts.
    if (load.findings.size() != 1) return std::to_string(load.findings.size()) + " findings";
    return load.findings[0].path + " " + MachineFaultText(Language::Russian, load.findings[0]);
}

// Each reason a file cannot be read has its own sentence at path /: no such file, a folder, or a
// file one byte over 1 MiB.
TEST(MachineFiles, AFileThatDoesNotOpenSaysWhy) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "kinecalc_unreadable";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "folder.json");
    EXPECT_EQ(OnlyFinding(LoadMachineFiles({folder / "absent.json"})),
              "/ файл не открывается для чтения: такого файла нет.");
    EXPECT_EQ(OnlyFinding(LoadMachineFiles({folder / "folder.json"})), "/ файл не открывается для чтения: это папка, а не файл.");
    std::ofstream(folder / "large.json") << std::string((1 << 20) + 1, ' ');
    EXPECT_EQ(OnlyFinding(LoadMachineFiles({folder / "large.json"})), "/ файл больше 1 МБ: это не описание станка.");
    std::filesystem::remove_all(folder);
}

#ifndef _WIN32
// Links, pipes and rights: what a user's folder or shell can hand over.
class MachineFilesOnPosix : public ::testing::Test {
protected:
    // Each test gets a folder named after it and emptied first, so files left by an earlier failed
    // run cannot change the listing. TearDown removes the folder again.
    void SetUp() override {
        folder_ = std::filesystem::path(::testing::TempDir()) / "kinecalc_machine_links" /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path folder_;
};

// A minimal valid machine, used where only the way a file is reached matters.
constexpr const char* kSmall = R"({"name": "Small", "scheme": 6, "axes": {"B": [-9, 9]}})";

// The folder holds a good file, a link to a missing file, a link to itself, a FIFO and a relative
// link to the good file. Each bad entry gives its own finding, and only a.json yields a machine.
TEST_F(MachineFilesOnPosix, BrokenLinksAndPipesInTheFolderAreReported) {
    std::ofstream(folder_ / "a.json") << kSmall;
    std::filesystem::create_symlink(folder_ / "gone.json", folder_ / "b.json");
    // A link to itself never resolves, which gives the sentence about too many links in a row.
    std::filesystem::create_symlink(folder_ / "c.json", folder_ / "c.json");
    ASSERT_EQ(::mkfifo((folder_ / "d.json").c_str(), 0600), 0);
    // A writer that never writes: reading the pipe would wait for ever.
    const int writer = ::open((folder_ / "d.json").c_str(), O_RDWR);
    ASSERT_GE(writer, 0);
    std::filesystem::create_symlink("a.json", folder_ / "e.json");
    // The writer end stays open until loading ends, so the FIFO has a writer for the whole call.
    const MachineLoad load = LoadMachineFiles(MachineFilesIn(folder_));
    ::close(writer);
    ASSERT_EQ(load.machines.size(), 1u) << "e.json names Small again";
    std::vector<std::string> findings;
    for (const MachineFinding& f : load.findings)
        findings.push_back(std::filesystem::path(f.file).filename().string() + " " + f.path + " " + MachineFaultText(Language::Russian, f));
    // The findings come in file order b, c, d, e, and the name clash reports the full path of
    // a.json, the file that loaded first.
    EXPECT_EQ(findings, (std::vector<std::string>{
                            "b.json / файл не открывается для чтения: ссылка ведёт на файл, которого нет.",
                            "c.json / файл не открывается для чтения: слишком много ссылок подряд (возможно, они замкнуты в круг).",
                            "d.json / это не обычный файл (канал или устройство): в папке станков читаются только файлы.",
                            "e.json /name имя \"Small\" уже занято станком из файла " + (folder_ / "a.json").string() + ".",
                        }));
}

// LoadNamedMachineFiles takes paths named one by one, such as /dev/fd/N. A pipe whose writer has
// written and closed loads normally, while an unwritten FIFO or a device gives a finding at once.
TEST_F(MachineFilesOnPosix, NamedPipesAreReadWithoutWaitingForAWriter) {
    // As the shell's <(cat m.json) hands it over: a pipe with a writer.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    // Writing the whole short text and then closing the write end lets the reader reach end of
    // file right after it.
    ASSERT_EQ(::write(ends[1], kSmall, std::strlen(kSmall)), static_cast<ssize_t>(std::strlen(kSmall)));
    ::close(ends[1]);
    MachineLoad load;
    // /dev/fd/N names the read end as a path, the way a shell passes a process substitution.
    LoadNamedMachineFiles({"/dev/fd/" + std::to_string(ends[0])}, load);
    ::close(ends[0]);
    ASSERT_EQ(load.machines.size(), 1u) << OnlyFinding(load);
    EXPECT_EQ(load.machines[0].name, "Small");

    // A FIFO nobody writes to: a finding at once, not a program that hangs.
    ASSERT_EQ(::mkfifo((folder_ / "fifo.json").c_str(), 0600), 0);
    MachineLoad fifo;
    LoadNamedMachineFiles({folder_ / "fifo.json"}, fifo);
    EXPECT_EQ(OnlyFinding(fifo), "/ из канала ничего не пришло: в него никто не пишет.");
    MachineLoad device;
    // /dev/zero never reaches end of file; it is refused as a device rather than read.
    LoadNamedMachineFiles({"/dev/zero"}, device);
    EXPECT_EQ(OnlyFinding(device), "/ это устройство, а не файл.");
}

TEST_F(MachineFilesOnPosix, AFileWithoutReadRightsSaysSo) {
    // geteuid is checked because the effective user decides the rights, and root would read the
    // locked file anyway.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    std::ofstream(folder_ / "locked.json") << kSmall;
    // perms::none also takes the owner's read right. The file can still be removed in TearDown,
    // because removal depends on the folder's rights.
    std::filesystem::permissions(folder_ / "locked.json", std::filesystem::perms::none);
    EXPECT_EQ(OnlyFinding(LoadMachineFiles({folder_ / "locked.json"})), "/ файл не открывается для чтения: нет прав на чтение.");
}
#endif

#ifdef _WIN32
TEST(MachineFiles, DefaultFolderIsUnderApplicationData) {
    const std::wstring appData = _wgetenv(L"APPDATA");
    ASSERT_FALSE(appData.empty());
    // The folder sits under %APPDATA%, in kinecalc\machines.
    EXPECT_EQ(DefaultMachineFolder(), std::filesystem::path(appData) / L"kinecalc" / L"machines");
}
#else
TEST(MachineFiles, DefaultFolderFollowsXdgConfigHome) {
    const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
    // The value is copied before setenv, because setenv may overwrite the string the getenv
    // pointer refers to. The copy lets the value be restored at the end.
    const std::string keep = savedConfig ? savedConfig : "";
    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(DefaultMachineFolder(), std::filesystem::path("/cfg/kinecalc/machines"));
    ::setenv("XDG_CONFIG_HOME", "relative", 1);  // ignored, as the XDG rules say
    ::setenv("HOME", "/home/u", 1);
    // With XDG_CONFIG_HOME relative, the folder falls back to HOME/.config/kinecalc/machines.
    EXPECT_EQ(DefaultMachineFolder(), std::filesystem::path("/home/u/.config/kinecalc/machines"));
    // XDG_CONFIG_HOME is restored, or unset if it was absent, so later tests see it as before.
    if (savedConfig) ::setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
}
#endif

}  // namespace
}  // namespace kinecalc
