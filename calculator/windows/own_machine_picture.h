// The picture of an own machine, drawn from its description: the table, the
// spindle head and the tool at the given angles, each rotary axis as an arrow
// with a curved arrow for its positive sense, in an oblique sketch.
#pragma once

#include <QPixmap>
#include <QSize>

#include "engine/machine.h"
#include "machines/machine_description.h"

namespace kinecalc {

QPixmap DrawOwnMachine(const OwnMachineDescription& machine, const AxisAngles& angles, const QSize& size);

}  // namespace kinecalc
