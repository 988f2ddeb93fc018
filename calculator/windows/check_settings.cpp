/*
 * Stores the program-check options in QSettings. The tool length and the TCP-at-start flag sit
 * under shared keys, and the program zero sits under a key per machine as three comma-joined
 * numbers. Loading keeps CheckOptions' defaults for anything missing or unreadable.
 */
#include "calculator/windows/check_settings.h"

#include <QSettings>
#include <QStringList>
#include <QUrl>

namespace kinecalc {

namespace {

const QString kToolLengthKey = QStringLiteral("ProgramCheck/toolLength");
const QString kTcpStartKey = QStringLiteral("ProgramCheck/tcpStart");

// A machine's name may hold the settings' separators: kept percent-encoded.
QString OriginKey(const std::string& machine) {
    // Percent-encoding also turns a slash into %2F, so "A/B" stays one key rather than becoming a
    // subgroup.
    return QStringLiteral("ProgramCheckOrigin/") +
           QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(machine)));
}

// Numbers as text with the point, whatever the locale, exact to the last bit.
QString NumberText(double value) { return QString::number(value, 'g', 17); }

}  // namespace

check::CheckOptions LoadCheckOptions(QSettings& settings, const std::string& machine) {
    check::CheckOptions options;
    bool ok = false;
    const double length = settings.value(kToolLengthKey).toString().toDouble(&ok);
    if (ok) options.toolLength = length;
    options.tcpStart = settings.value(kTcpStartKey, false).toBool();
    const QStringList origin = settings.value(OriginKey(machine)).toString().split(QLatin1Char(','));
    // The zero is taken only when all three parts parse: "1,2" or "1,x,3" leave it unset.
    if (origin.size() == 3) {
        Vec3 point{};
        bool all = true;
        for (int i = 0; i < 3; ++i) {
            point[i] = origin[i].toDouble(&ok);
            all = all && ok;
        }
        if (all) options.origin = point;
    }
    return options;
}

void SaveCheckOptions(QSettings& settings, const std::string& machine, const check::CheckOptions& options) {
    settings.setValue(kToolLengthKey, NumberText(options.toolLength));
    settings.setValue(kTcpStartKey, options.tcpStart);
    if (options.origin) {
        const Vec3& o = *options.origin;
        settings.setValue(OriginKey(machine), QStringList{NumberText(o[0]), NumberText(o[1]), NumberText(o[2])}.join(QLatin1Char(',')));
    } else {
        // Removing the key makes the next load find no stored zero for this machine.
        settings.remove(OriginKey(machine));
    }
    settings.sync();
}

}  // namespace kinecalc
