/*
 * Turns a machine file's findings into Russian or English sentences, and writes one-line summaries
 * of built-in machines and machines described in files. MachineFaultText picks Russian or English,
 * two parallel switches over the fault code. They fill in up to two string arguments and the
 * finding's machine part and scheme number. FormatFinding puts the finding's place before that
 * sentence. An argument that a finding lacks reads as empty, so no text indexes past args.
 */
#include "messages/machine_file_texts.h"

#include "engine/catalogue.h"

namespace kinecalc {

namespace {

// Adds the quotes without escaping, so a quote inside text stays as it is.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The finding's n-th argument; empty where a finding was made without it.
std::string Arg(const MachineFinding& f, std::size_t n) { return n < f.args.size() ? f.args[n] : std::string(); }

// "схемы 3" / "сферической схемы": the scheme in the genitive the Russian
// sentences need; "scheme 3" / "the spherical scheme" in English.
std::string SchemeText(Language language, int scheme) {
    // The spherical scheme has its own words; every other value prints as its number, e.g. 3 gives
    // "схемы 3" / "scheme 3".
    if (scheme == SchemeSpherical) return Pick(language, "сферической схемы", "the spherical scheme");
    return Pick(language, "схемы ", "scheme ") + std::to_string(scheme);
}

// The member a point or a direction sentence begins with.
std::string PartText(Language language, const MachineFinding& f) {
    // The two axis parts append the axis name from the first argument. A part outside the listed
    // cases yields an empty string, so the sentence then starts with its verb.
    switch (f.part) {
    case MachinePart::Tool: return Pick(language, "направление инструмента", "the tool axis");
    case MachinePart::Spindle: return Pick(language, "точка шпинделя", "the spindle point");
    case MachinePart::ProgramZero: return Pick(language, "ноль программы", "the program zero");
    case MachinePart::AxisDirection: return Pick(language, "направление оси ", "the direction of axis ") + Arg(f, 0);
    case MachinePart::AxisPoint: return Pick(language, "точка оси ", "the point of axis ") + Arg(f, 0);
    }
    return {};
}

// Each case returns one whole sentence ending in a period. This switch and the one in English
// cover the same faults, case for case, so a new fault needs a case in both.
std::string Russian(const MachineFinding& f) {
    // Both arguments are read up front; faults that need neither ignore them, and a missing one is
    // empty.
    const std::string a0 = Arg(f, 0), a1 = Arg(f, 1);
    // PartText and SchemeText take a language, so the Russian sentences ask for their Russian
    // pieces through this constant.
    const Language ru = Language::Russian;
    switch (f.fault) {
    // a0 is the unknown key and a1 the list of allowed keys, inserted without quotes just as the
    // finding gives it.
    case MachineFault::UnknownKey: return "неизвестный ключ " + Quoted(a0) + "; здесь допустимы: " + a1 + ".";
    case MachineFault::MissingKey: return "нет обязательного ключа " + Quoted(a0) + ".";
    case MachineFault::DuplicateKey: return "ключ " + Quoted(a0) + " задан дважды.";
    case MachineFault::NotANumber: return "здесь должно быть число.";
    case MachineFault::NumberTooLarge: return "число слишком велико для станка.";
    case MachineFault::NumberTooLargeInFile: return "в файле есть число, слишком большое для станка.";
    case MachineFault::RotaryLimitsShape: return "пределы оси " + a0 + " задаются как [минимум, максимум] в градусах.";
    // The bounds -99999 and 99999 are written into the text of both versions rather than taken
    // from the finding.
    case MachineFault::RotaryLimitTooWide: return "предел оси " + a0 + " должен быть от -99999 до 99999 градусов.";
    case MachineFault::LinearLimitsShape: return "пределы оси " + a0 + " задаются как [минимум, максимум] в мм.";
    case MachineFault::MinNotBelowMax: return "у оси " + a0 + " минимум должен быть меньше максимума.";
    case MachineFault::LinearSpeed: return "наибольшая скорость оси " + a0 + " — положительное число (мм/мин).";
    case MachineFault::RotarySpeed: return "наибольшая скорость оси " + a0 + " — положительное число (градусов/мин).";
    // PartText supplies the subject: for an AxisPoint part with a0 "B", this gives "точка оси B
    // задаётся тремя числами [x, y, z] в мм."
    case MachineFault::PointShape: return PartText(ru, f) + " задаётся тремя числами [x, y, z] в мм.";
    case MachineFault::DirectionShape: return PartText(ru, f) + " задаётся тремя числами [x, y, z].";
    case MachineFault::ZeroDirection: return PartText(ru, f) + " не может быть нулевым вектором.";
    // The range 0 to 8 and the word spherical are fixed in both versions' text.
    case MachineFault::SchemeNumber: return "номер схемы должен быть от 0 до 8 или \"spherical\".";
    case MachineFault::AxesShape:
        // a0 lists the scheme's axes after the scheme in the genitive, e.g. scheme 3 gives "...;
        // оси схемы 3: " followed by a0.
        return "\"axes\" задаёт пределы осей: { \"B\": [мин, макс], ... }; оси " + SchemeText(ru, f.scheme) + ": " + a0 +
               ".";
    case MachineFault::SchemeHasNoAxis:
        // "у" takes the genitive that SchemeText gives, so the sentence reads "у схемы 3" or "у
        // сферической схемы".
        return "у " + SchemeText(ru, f.scheme) + " нет оси " + Quoted(a0) + "; её оси: " + a1 + ".";
    // The scheme follows the axis name, also in the genitive: "не заданы пределы оси B схемы 3."
    case MachineFault::AxisLimitsMissing: return "не заданы пределы оси " + a0 + " " + SchemeText(ru, f.scheme) + ".";
    case MachineFault::LinearList:
        return "\"linear\" — список линейных осей: [ { \"axis\": \"X\", \"limits\": [мин, макс], \"max_speed\": ... }, "
               "... ].";
    case MachineFault::LinearItem: return "описание линейной оси — объект с ключами \"axis\", \"limits\", \"max_speed\".";
    case MachineFault::LinearAxisName: return "линейная ось называется \"X\", \"Y\" или \"Z\".";
    case MachineFault::AxisTwice: return "ось " + a0 + " задана дважды.";
    case MachineFault::RotaryList: return "нужна одна или две поворотные оси: \"rotary\": [ {...}, {...} ].";
    case MachineFault::RotaryItem: return "описание оси — объект с ключами \"axis\", \"on\", \"direction\", \"limits\".";
    case MachineFault::RotaryAxisName: return "ось называется \"A\", \"B\" или \"C\".";
    case MachineFault::Mount: return "ось стоит на шпиндельной головке (\"head\") или на столе (\"table\").";
    case MachineFault::ParallelAxes:
        // a0 and a1 name the two parallel axes; neither is quoted.
        return "оси " + a0 + " и " + a1 + " параллельны: такой станок не наклоняет инструмент в двух направлениях.";
    case MachineFault::ToolAlongAxis:
        return "инструмент направлен вдоль оси " + a0 + ": её поворот не наклоняет инструмент.";
    // "здесь" refers to the place that FormatFinding puts before the text.
    case MachineFault::NotUtf8: return "файл не в кодировке UTF-8 (первый чужой байт здесь): сохраните его в UTF-8.";
    case MachineFault::NotJson: return "это не JSON: запись нарушена здесь (проверьте кавычки, запятые и скобки).";
    case MachineFault::NotAnObject: return "файл станка — один объект JSON в фигурных скобках { ... }.";
    case MachineFault::EmptyName: return "у станка должно быть непустое имя.";
    // a0 is inserted as the finding formats it, without quotes.
    case MachineFault::ControlInName: return "в имени станка не может быть управляющих символов (здесь " + a0 + ").";
    case MachineFault::NumericName:
        return "имя станка не может быть целым числом: число выбирает станок каталога по номеру.";
    // a1 is the built-in machine's name, quoted like a0; in NameOfFile, a1 is a file name and
    // stays unquoted.
    case MachineFault::NameOfBuiltIn: return "имя " + Quoted(a0) + " уже занято встроенным станком " + Quoted(a1) + ".";
    case MachineFault::NameOfFile: return "имя " + Quoted(a0) + " уже занято станком из файла " + a1 + ".";
    case MachineFault::SchemeAndRotary:
        return "задайте либо \"scheme\" с \"axes\" (встроенная схема), либо \"rotary\" (свои оси), не оба.";
    case MachineFault::KeyWithoutRotary: return Quoted(a0) + " задаётся только вместе с \"rotary\".";
    case MachineFault::AxesWithoutScheme: return "\"axes\" задаётся только вместе со \"scheme\".";
    case MachineFault::NoKinematics: return "нет ни \"scheme\" (встроенная схема), ни \"rotary\" (свои оси).";
    case MachineFault::NoSuchFile: return "файл не открывается для чтения: такого файла нет.";
    case MachineFault::BrokenLink: return "файл не открывается для чтения: ссылка ведёт на файл, которого нет.";
    case MachineFault::Folder: return "файл не открывается для чтения: это папка, а не файл.";
    case MachineFault::LinkLoop:
        return "файл не открывается для чтения: слишком много ссылок подряд (возможно, они замкнуты в круг).";
    case MachineFault::NoPermission: return "файл не открывается для чтения: нет прав на чтение.";
    case MachineFault::PathThroughFile: return "файл не открывается для чтения: часть пути — не папка.";
    // Only ReadFailed carries its reason in a0; the other unreadable-file faults have fixed
    // reasons.
    case MachineFault::ReadFailed: return "файл не открывается для чтения: " + a0 + ".";
    case MachineFault::NotAPlainFile:
        return "это не обычный файл (канал или устройство): в папке станков читаются только файлы.";
    case MachineFault::Device: return "это устройство, а не файл.";
    // The 1 MB size is written into both versions as a fixed number.
    case MachineFault::TooLarge: return "файл больше 1 МБ: это не описание станка.";
    case MachineFault::EmptyPipe: return "из канала ничего не пришло: в него никто не пишет.";
    }
    // Reached only for a fault value outside the listed cases, which leaves the caller an empty
    // text.
    return {};
}

// Mirrors Russian case for case, with the same arguments in the same roles.
std::string English(const MachineFinding& f) {
    const std::string a0 = Arg(f, 0), a1 = Arg(f, 1);
    const Language en = Language::English;
    switch (f.fault) {
    case MachineFault::UnknownKey: return "unknown key " + Quoted(a0) + "; allowed here: " + a1 + ".";
    case MachineFault::MissingKey: return "required key " + Quoted(a0) + " is missing.";
    case MachineFault::DuplicateKey: return "key " + Quoted(a0) + " is given twice.";
    case MachineFault::NotANumber: return "a number is expected here.";
    case MachineFault::NumberTooLarge: return "number too large for a machine.";
    case MachineFault::NumberTooLargeInFile: return "the file has a number too large for a machine.";
    case MachineFault::RotaryLimitsShape: return "travel limits of axis " + a0 + " are given as [min, max] in degrees.";
    case MachineFault::RotaryLimitTooWide: return "a travel limit of axis " + a0 + " must lie within -99999..99999 degrees.";
    case MachineFault::LinearLimitsShape: return "travel limits of axis " + a0 + " are given as [min, max] in mm.";
    case MachineFault::MinNotBelowMax: return "axis " + a0 + ": the minimum must be less than the maximum.";
    case MachineFault::LinearSpeed: return "the maximum feed of axis " + a0 + " is a positive number (mm/min).";
    case MachineFault::RotarySpeed: return "the maximum feed of axis " + a0 + " is a positive number (deg/min).";
    case MachineFault::PointShape: return PartText(en, f) + " is given as three numbers [x, y, z] in mm.";
    case MachineFault::DirectionShape: return PartText(en, f) + " is given as three numbers [x, y, z].";
    case MachineFault::ZeroDirection: return PartText(en, f) + " cannot be a zero vector.";
    case MachineFault::SchemeNumber: return "the scheme number must be 0 to 8 or \"spherical\".";
    case MachineFault::AxesShape:
        return "\"axes\" gives the travel limits: { \"B\": [min, max], ... }; axes of " + SchemeText(en, f.scheme) +
               ": " + a0 + ".";
    case MachineFault::SchemeHasNoAxis:
        // In English the scheme starts the sentence: scheme 3 with a0 "D" gives "scheme 3 has no
        // axis "D"; its axes: " followed by a1.
        return SchemeText(en, f.scheme) + " has no axis " + Quoted(a0) + "; its axes: " + a1 + ".";
    case MachineFault::AxisLimitsMissing:
        return "no travel limits for axis " + a0 + " of " + SchemeText(en, f.scheme) + ".";
    case MachineFault::LinearList:
        return "\"linear\" is a list of linear axes: [ { \"axis\": \"X\", \"limits\": [min, max], \"max_speed\": ... }, "
               "... ].";
    case MachineFault::LinearItem: return "a linear axis is an object with keys \"axis\", \"limits\", \"max_speed\".";
    case MachineFault::LinearAxisName: return "a linear axis is named \"X\", \"Y\" or \"Z\".";
    case MachineFault::AxisTwice: return "axis " + a0 + " is given twice.";
    case MachineFault::RotaryList: return "one or two rotary axes are needed: \"rotary\": [ {...}, {...} ].";
    case MachineFault::RotaryItem: return "a rotary axis is an object with keys \"axis\", \"on\", \"direction\", \"limits\".";
    case MachineFault::RotaryAxisName: return "a rotary axis is named \"A\", \"B\" or \"C\".";
    case MachineFault::Mount: return "an axis sits on the spindle head (\"head\") or on the table (\"table\").";
    case MachineFault::ParallelAxes:
        return "axes " + a0 + " and " + a1 + " are parallel: such a machine cannot tilt the tool in two directions.";
    case MachineFault::ToolAlongAxis: return "the tool axis lies along axis " + a0 + ": turning it does not tilt the tool.";
    case MachineFault::NotUtf8: return "the file is not UTF-8 (first foreign byte here): save it as UTF-8.";
    case MachineFault::NotJson: return "not JSON: the text breaks here (check quotes, commas and brackets).";
    case MachineFault::NotAnObject: return "a machine file is one JSON object in braces { ... }.";
    case MachineFault::EmptyName: return "the machine needs a name.";
    case MachineFault::ControlInName: return "a machine name cannot hold control characters (here " + a0 + ").";
    case MachineFault::NumericName:
        return "a machine name cannot be a whole number: a number picks a catalogue machine by its index.";
    case MachineFault::NameOfBuiltIn:
        return "name " + Quoted(a0) + " is already taken by built-in machine " + Quoted(a1) + ".";
    case MachineFault::NameOfFile: return "name " + Quoted(a0) + " is already taken by the machine in file " + a1 + ".";
    case MachineFault::SchemeAndRotary:
        return "give either \"scheme\" with \"axes\" (a built-in scheme) or \"rotary\" (your own axes), not both.";
    case MachineFault::KeyWithoutRotary: return Quoted(a0) + " is given only together with \"rotary\".";
    case MachineFault::AxesWithoutScheme: return "\"axes\" is given only together with \"scheme\".";
    case MachineFault::NoKinematics: return "neither \"scheme\" (a built-in scheme) nor \"rotary\" (your own axes) is given.";
    case MachineFault::NoSuchFile: return "the file cannot be read: no such file.";
    case MachineFault::BrokenLink: return "the file cannot be read: the link points to a file that does not exist.";
    case MachineFault::Folder: return "the file cannot be read: it is a folder, not a file.";
    case MachineFault::LinkLoop: return "the file cannot be read: too many links in a row (they may form a loop).";
    case MachineFault::NoPermission: return "the file cannot be read: no read permission.";
    case MachineFault::PathThroughFile: return "the file cannot be read: part of the path is not a folder.";
    case MachineFault::ReadFailed: return "the file cannot be read: " + a0 + ".";
    case MachineFault::NotAPlainFile:
        return "not a plain file (a pipe or a device): only files are read from the machine folder.";
    case MachineFault::Device: return "this is a device, not a file.";
    case MachineFault::TooLarge: return "the file is larger than 1 MB: not a machine file.";
    case MachineFault::EmptyPipe: return "nothing came through the pipe: nobody writes to it.";
    }
    return {};
}

// Joins a name and its ranges text unchanged, e.g. name M and ranges R give "M - axes R".
std::string Summary(Language language, const std::string& name, const std::string& ranges) {
    return name + Pick(language, " - оси ", " - axes ") + ranges;
}

}  // namespace

// Any language other than Russian gets the English text.
std::string MachineFaultText(Language language, const MachineFinding& finding) {
    return language == Language::Russian ? Russian(finding) : English(finding);
}

// FindingPlace's text goes straight before the sentence; this function adds no separator between
// them.
std::string FormatFinding(Language language, const MachineFinding& finding) {
    return FindingPlace(finding) + MachineFaultText(language, finding);
}

// index goes unchanged to MachineName and AxisRanges, which supply the name and the ranges text.
std::string BuiltInMachineSummary(Language language, int index) {
    return Summary(language, MachineName(index), AxisRanges(index));
}

// Builds the same line as for a built-in machine, from the description's own name and
// OwnAxisRanges.
std::string OwnMachineSummary(Language language, const OwnMachineDescription& machine) {
    return Summary(language, machine.name, OwnAxisRanges(machine));
}

}  // namespace kinecalc
