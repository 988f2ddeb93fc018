// A recoding interrupted from outside (Ctrl-C, SIGTERM, a closed terminal)
// leaves no temporary log behind: the log writer names its temporary file
// here while it exists, and the signal handlers remove it before the process
// ends by the same signal. The older log is never touched, since only a
// finished run renames over it.
#pragma once

#include <filesystem>

namespace kinecalc {

// Installs handlers for SIGINT, SIGTERM and SIGHUP that remove the temporary
// log of the run in progress, then end the process by the signal with its
// default action, so that the caller sees an exit by that signal. A signal
// the process ignores (nohup, a background job) stays ignored. Call once at
// start-up. On Windows nothing is installed.
void RemoveTemporaryLogOnInterrupt();

// The temporary log the handlers remove, until it is forgotten. One at a
// time, as both fronts run one recoding at a time: false (and nothing to
// forget) while another one is remembered.
bool RememberTemporaryLog(const std::filesystem::path& path);
void ForgetTemporaryLog();

}  // namespace kinecalc
