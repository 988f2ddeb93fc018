// A random own machine from fuzz input, written as a machine file and read by
// the loader, so that only what a user's file could give is built: a built-in
// scheme with random limits, or one or two rotary axes on the head or the
// table about random directions with a random tool. A description the loader
// refuses (parallel axes, a tool along the inner axis) gives no machine.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "machines/machine_files.h"
#include "machines/own_machine.h"

namespace kinecalc::fuzz {

inline std::string JsonNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// [min, max] of a few turns, now and then a tiny or a huge travel.
inline std::string RandomLimits(FuzzedDataProvider& provider) {
    const double min = provider.ConsumeFloatingPointInRange<double>(-1e5, 1e5);
    const double width = provider.PickValueInArray({1e-6, 1.0, 90.0, 360.0, 720.0, 2e5}) *
                         provider.ConsumeFloatingPointInRange<double>(0.01, 1.0);
    return "[" + JsonNumber(min) + ", " + JsonNumber(min + width) + "]";
}

// A machine axis or a tool leans along a main axis more often than not.
inline std::string RandomDirection(FuzzedDataProvider& provider) {
    double v[3];
    if (provider.ConsumeBool()) {
        const int along = provider.ConsumeIntegralInRange<int>(0, 2);
        for (int n = 0; n < 3; ++n) v[n] = n == along ? (provider.ConsumeBool() ? 1 : -1) : 0;
    } else {
        for (double& component : v) component = provider.ConsumeFloatingPointInRange<double>(-1, 1);
    }
    return "[" + JsonNumber(v[0]) + ", " + JsonNumber(v[1]) + ", " + JsonNumber(v[2]) + "]";
}

inline std::string RandomSchemeText(FuzzedDataProvider& provider) {
    const int scheme = provider.ConsumeIntegralInRange<int>(0, 9);  // 9: spherical
    const SchemeAxes axes = AxesOfScheme(scheme == 9 ? SchemeSpherical : scheme);
    std::string text = "{ \"name\": \"fuzz\", \"scheme\": " + (scheme == 9 ? std::string("\"spherical\"")
                                                                          : std::to_string(scheme)) +
                       ", \"axes\": {";
    bool first = true;
    for (int slot = 0; slot < 3; ++slot) {
        if (!axes.present[slot]) continue;
        text += std::string(first ? " \"" : ", \"") + axes.name[slot] + "\": " + RandomLimits(provider);
        first = false;
    }
    return text + " } }";
}

inline std::string RandomGeneralText(FuzzedDataProvider& provider) {
    static const char* const kLetters[3] = {"A", "B", "C"};
    const int count = provider.ConsumeIntegralInRange<int>(1, 2);
    const int firstSlot = provider.ConsumeIntegralInRange<int>(0, 2);
    const int secondSlot = (firstSlot + provider.ConsumeIntegralInRange<int>(1, 2)) % 3;
    std::string text = "{ \"name\": \"fuzz\", ";
    if (provider.ConsumeBool()) text += "\"tool\": " + RandomDirection(provider) + ", ";
    text += "\"rotary\": [";
    for (int n = 0; n < count; ++n) {
        text += std::string(n ? ", " : " ") + "{ \"axis\": \"" + kLetters[n ? secondSlot : firstSlot] +
                "\", \"on\": \"" + (provider.ConsumeBool() ? "head" : "table") +
                "\", \"direction\": " + RandomDirection(provider) + ", \"limits\": " + RandomLimits(provider) + " }";
    }
    return text + " ] }";
}

inline std::unique_ptr<OwnMachine> RandomOwnMachine(FuzzedDataProvider& provider, bool general, std::string& text) {
    text = general ? RandomGeneralText(provider) : RandomSchemeText(provider);
    MachineLoad load;
    ParseMachineText(text, "fuzz.json", load);
    if (load.machines.size() != 1) return nullptr;
    return std::make_unique<OwnMachine>(load.machines[0]);
}

}  // namespace kinecalc::fuzz
