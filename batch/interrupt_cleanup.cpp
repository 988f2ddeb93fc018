#include "batch/interrupt_cleanup.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>

#ifndef _WIN32
#include <climits>
#include <unistd.h>
#endif

namespace kinecalc {

#ifdef _WIN32

// A console Ctrl-C ends the process from another thread while the log writer
// still holds the file open, and an open file cannot be removed there.
void RemoveTemporaryLogOnEarlyEnd() {}
bool RememberTemporaryLog(const std::filesystem::path&) { return false; }
void ForgetTemporaryLog() {}

#else

namespace {

// A handler may only read memory that is never freed under it: the path is
// copied into fixed storage, and the state says whether it is complete.
enum : int { kFree, kFilling, kArmed };
std::atomic<int> state{kFree};
char pendingPath[PATH_MAX];

void RemoveTemporaryLog() {
    if (state.load() == kArmed) unlink(pendingPath);
}

void RemoveTemporaryLogAndEnd(int signalNumber) {
    RemoveTemporaryLog();
    // The handler was reset to the default action on entry (SA_RESETHAND);
    // the signal raised again ends the process once this handler returns.
    raise(signalNumber);
}

static_assert(std::atomic<int>::is_always_lock_free, "the handler must not wait for a lock");

}  // namespace

void RemoveTemporaryLogOnEarlyEnd() {
    std::atexit(RemoveTemporaryLog);
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction current {};
        if (sigaction(signalNumber, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
        struct sigaction handler {};
        handler.sa_handler = RemoveTemporaryLogAndEnd;
        sigemptyset(&handler.sa_mask);
        handler.sa_flags = SA_RESETHAND;
        sigaction(signalNumber, &handler, nullptr);
    }
}

bool RememberTemporaryLog(const std::filesystem::path& path) {
    const std::string& text = path.native();
    if (text.size() >= sizeof pendingPath) return false;  // no file could be created under it either
    int expected = kFree;
    if (!state.compare_exchange_strong(expected, kFilling)) return false;
    std::memcpy(pendingPath, text.c_str(), text.size() + 1);
    state.store(kArmed);
    return true;
}

void ForgetTemporaryLog() { state.store(kFree); }

#endif

}  // namespace kinecalc
