// The status-bar text of every catalogue row, as a person reads it: the
// engine's own test and the window's test under a decimal-comma locale both
// hold their texts against this one table.
#pragma once

#include "engine/catalogue.h"

namespace kinecalc::test {

inline const char* const kExpectedAxisSummaries[MachineCount] = {
    "Cферическиe - оси Theta (+0.0,+180.0), Phi (+0.0,+360.0)",
    "MAG3ex - оси A (-110.0,+110.0), C (-360.0,+360.0)",
    "Variaxis-630 - оси A (-120.0,+30.0), C (-360.0,+360.0)",
    "DMU-50ev - оси B (+0.0,+180.0), C (-360.0,+360.0)",
    "DMU-125PA - оси A (-120.0,+10.0), C (-360.0,+360.0)",
    "DMU-125PB - оси B (+0.0,+180.0), C (-360.0,+360.0)",
    "DMU-200PT - оси B (+0.0,+180.0), C (-360.0,+360.0)",
    "V-STAR (+POGO) - оси B (-110.0,+110.0), C (-400.0,+400.0)",
    "BФ-5BC - оси B (-110.0,+110.0), C (-360.0,+360.0)",
    "FSQV-80KR - оси A (-180.0,+30.0), B (-90.0,+90.0)",
    "MA655c5 - оси A (-21.5,+21.5), B (-21.5,+21.5)",
    ">ФП-14В7 - оси A (-21.5,+21.5), B (-21.5,+21.5)",
    "NC-1325IP - оси B (-105.0,+105.0), C (-200.0,+200.0)",
    "PФП-6K - оси A (-30.0,+30.0), C (-270.0,+270.0)",
    "AGP630-800b - оси B (-360.0,+360.0)",
    "DMU-35M - оси B (-15.0,+105.0), C (-360.0,+360.0)",
    "Kлеп. авт. Ipac - оси A (-180.0,+180.0)",
    "none - оси ",
};

}  // namespace kinecalc::test
