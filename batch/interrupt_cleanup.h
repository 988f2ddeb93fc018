// A recoding ended from outside (Ctrl-C, SIGTERM, a closed terminal, a
// window program whose display went away) leaves no temporary log behind:
// the log writer names its temporary file here while it exists, and the
// process removes it on the way out. The older log is never touched, since
// only a finished run renames over it.
#pragma once

#include <filesystem>

namespace kinecalc {

// Installs handlers for SIGINT, SIGTERM and SIGHUP that remove the temporary
// log of the run in progress, then end the process by the signal with its
// default action, so that the caller sees an exit by that signal. A signal
// the process ignores (nohup, a background job) stays ignored. An exit()
// in the middle of a run (the window toolkit's answer to a lost display)
// removes it too. Call once at start-up. On Windows nothing is installed.
void RemoveTemporaryLogOnEarlyEnd();

// The temporary log the handlers remove, until it is forgotten. One at a
// time, as both fronts run one recoding at a time: false (and nothing to
// forget) while another one is remembered.
bool RememberTemporaryLog(const std::filesystem::path& path);
void ForgetTemporaryLog();

}  // namespace kinecalc
