// The "Проверка программы" command: asks for a program (unless one is
// given), checks it against the chosen machine under a progress dialog that
// can cancel, and opens the program-check window on the result.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "check/program_files.h"
#include "engine/machine.h"

class QWidget;

namespace kinecalc {

// method 0: an NC program (angles given); otherwise a CLSF file. Returns the
// window opened, or nullptr when nothing was checked (a machine without
// rotary axes, no file chosen, the file could not be read, or the run was
// cancelled).
QWidget* RunProgramCheck(QWidget* parent, std::shared_ptr<const Machine> machine, int method,
                         const std::string& path = {}, const check::CheckOptions& options = {});

// Checks a program under a progress dialog that can cancel; a file that
// cannot be read or memory running out is told in a message. False when
// there is no result to show.
bool CheckUnderProgress(QWidget* parent, const Machine& machine, const std::filesystem::path& source,
                        check::ProgramKind kind, const check::CheckOptions& options, check::CheckResult& result,
                        check::SourceIndex& index);

}  // namespace kinecalc
