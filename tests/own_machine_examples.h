// Own machines the tests describe in code rather than in a file: a general
// machine from its rotary axes, with the present slots and travels the
// loader would derive from them.
#pragma once

#include <initializer_list>
#include <string>

#include "machines/machine_description.h"

namespace kinecalc {

inline OwnMachineDescription GeneralDescription(const std::string& name, std::initializer_list<GeneralAxis> axes,
                                                const Vec3& tool = {0, 0, 1}) {
    OwnMachineDescription d;
    d.name = name;
    d.scheme = SchemeGeneral;
    d.general.tool = tool;
    for (const GeneralAxis& axis : axes) {
        d.present[axis.slot] = true;
        d.limit[axis.slot] = {axis.min, axis.max};
        d.general.axes[d.general.axisCount++] = axis;
    }
    return d;
}

}  // namespace kinecalc
