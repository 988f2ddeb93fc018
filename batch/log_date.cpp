/*
 * Builds the CLSF log's date line from a time: the platform's reentrant local-time call fills a
 * tm, and fixed English name tables keep the text the same in any locale.
 */
#include "batch/log_date.h"

#include <cstdio>

namespace kinecalc {

std::string DateLineText(std::time_t when) {
    static const char* const kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &when);
#else
    localtime_r(&when, &local);
#endif
    char text[64];
    // tm_year counts years from 1900, and the modulo keeps each name index inside its table.
    std::snprintf(text, sizeof text, "%s %s %02d %02d:%02d:%02d %d\n", kWeekdays[local.tm_wday % 7],
                  kMonths[local.tm_mon % 12], local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  local.tm_year + 1900);
    return text;
}

}  // namespace kinecalc
