// One ordered list of every machine a front end offers: the catalogue rows
// under their numbers 0..17, then the own machines in the order they were
// loaded (numbers 18 on). Every front end takes its machines from here, by
// number or by name.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/machine.h"
#include "machines/machine_description.h"

namespace kinecalc {

class MachineRegistry {
public:
    // The catalogue rows, then the described machines in order.
    explicit MachineRegistry(const std::vector<OwnMachineDescription>& own = {});

    int Count() const { return static_cast<int>(machines_.size()); }
    bool IsIndex(int index) const { return index >= 0 && index < Count(); }
    const Machine& At(int index) const { return *machines_[index]; }
    // The same machine, for a holder that may outlive the registry.
    std::shared_ptr<const Machine> Share(int index) const { return machines_[index]; }
    // An own machine's description (for its sketch and its file); null for a
    // catalogue row.
    const OwnMachineDescription* Description(int index) const;

    // The number of "0".."Count()-1" or of a machine whose name is exactly
    // the text; -1 for anything else.
    int Find(std::string_view text) const;

private:
    std::vector<std::shared_ptr<const Machine>> machines_;
    std::vector<const OwnMachineDescription*> descriptions_;  // by number; null for the catalogue
};

}  // namespace kinecalc
