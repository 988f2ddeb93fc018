/*
 * Holds every machine in one vector of shared pointers, with a parallel vector of description
 * pointers, so that a number or a name resolves through Find to one place in both.
 */
#include "machines/machine_registry.h"

#include <charconv>

#include "machines/own_machine.h"

namespace kinecalc {

MachineRegistry::MachineRegistry(const std::vector<OwnMachineDescription>& own) {
    machines_.reserve(MachineCount + own.size());
    for (int row = 0; row < MachineCount; ++row) {
        // The catalogue's machines live as long as the program.
        machines_.emplace_back(std::shared_ptr<const Machine>(), &BuiltInMachine(row));
        // The null marks a catalogue row and keeps descriptions_ at the same numbers as machines_.
        descriptions_.push_back(nullptr);
    }
    for (const OwnMachineDescription& description : own) {
        auto machine = std::make_shared<const OwnMachine>(description);
        // The pointer is taken before the move: the description lives inside the heap object, so
        // its address stays valid once machines_ owns it.
        descriptions_.push_back(&machine->Description());
        machines_.push_back(std::move(machine));
    }
}

const OwnMachineDescription* MachineRegistry::Description(int index) const {
    return IsIndex(index) ? descriptions_[index] : nullptr;
}

int MachineRegistry::Find(std::string_view text) const {
    int index = -1;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, index);
    // Text that reads wholly as an integer is only ever a number: "3" gives 3, and "99" past the
    // end gives -1 with no name search. "3x", "+3" and "" fall through to the names.
    if (!text.empty() && error == std::errc() && stop == end) return IsIndex(index) ? index : -1;
    for (int n = 0; n < Count(); ++n)
        if (machines_[n]->Name() == text) return n;
    return -1;
}

}  // namespace kinecalc
