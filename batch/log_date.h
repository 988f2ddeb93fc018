// The date line of a CLSF log.
#pragma once

#include <ctime>
#include <string>

namespace kinecalc {

// The local time as "Www Mmm dd hh:mm:ss yyyy\n" with English names whatever
// the locale, the day of the month with a leading zero.
std::string DateLineText(std::time_t when);

}  // namespace kinecalc
