// The "Сравнить с CLSF..." command: asks for an NC program and then the
// CLSF file it was posted from (each in the folder last used for it),
// compares them on the chosen machine and opens the comparison window.
#pragma once

#include <filesystem>
#include <memory>

#include "compare/compare_files.h"
#include "engine/machine.h"

class QSettings;
class QWidget;

namespace kinecalc {

// The comparison's options as last used: the check's tool length, TCP and
// zero of the machine, and its own tolerances and CLSF frame.
void LoadCompareOptions(QSettings& settings, const std::string& machine, check::CheckOptions& read,
                        compare::CompareOptions& options);
void SaveCompareOptions(QSettings& settings, const std::string& machine, const check::CheckOptions& read,
                        const compare::CompareOptions& options);

// Returns the window opened, or nullptr when nothing was compared (a
// machine without rotary axes, no file chosen, a file that cannot be read).
// Given paths skip the file dialogs.
QWidget* RunCompare(QWidget* parent, std::shared_ptr<const Machine> machine, const std::filesystem::path& nc = {},
                    const std::filesystem::path& clsf = {});

// Compares under a progress dialog that can cancel; a file that cannot be
// read or memory running out is told in a message. False when there is no
// result to show (cancelled included).
bool CompareWithMessages(QWidget* parent, const Machine& machine, const std::filesystem::path& nc,
                         const std::filesystem::path& clsf, const check::CheckOptions& read,
                         const compare::CompareOptions& options, compare::CompareResult& result);

}  // namespace kinecalc
