// Opens a finished log in the desktop's text viewer.
#include "batch/text_viewer.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "program/path_text.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace kinecalc {

namespace {

// An absolute path can never be taken for an option or a URL by the viewer.
std::filesystem::path AbsolutePath(const std::string& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(PathFromUtf8(path), error);
    // In the system's own spelling: Notepad is given C:\folder\name, not C:/folder/name.
    return (error ? PathFromUtf8(path) : absolute).make_preferred();
}

}  // namespace

std::string ViewerFailureLine(int code) { return "WinExec failed; error code = " + std::to_string(code); }

#ifdef _WIN32
std::wstring TextViewerCommandLine(const std::string& path) {
    // No Windows file name holds a quote, so the quoted path is one argument.
    return L"notepad \"" + AbsolutePath(path).wstring() + L"\"";
}
#endif

TextViewerProcess TextViewerProcess::Start(const std::string& path) {
    TextViewerProcess viewer;
#ifdef _WIN32
    std::wstring commandLine = TextViewerCommandLine(path);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        viewer.startError_ = static_cast<int>(GetLastError());
        return viewer;
    }
    CloseHandle(process.hThread);
    viewer.process_ = process.hProcess;
#else
    // The path is one argument of its own: no shell ever sees it.
    std::string program = "xdg-open";
    std::string argument = AbsolutePath(path).string();
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    viewer.startError_ = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (viewer.startError_ == 0) viewer.pid_ = child;
#endif
    return viewer;
}

TextViewerProcess::TextViewerProcess(TextViewerProcess&& other) noexcept { *this = std::move(other); }

TextViewerProcess& TextViewerProcess::operator=(TextViewerProcess&& other) noexcept {
    std::swap(startError_, other.startError_);
    std::swap(exitStatus_, other.exitStatus_);
#ifdef _WIN32
    std::swap(process_, other.process_);
#else
    std::swap(pid_, other.pid_);
#endif
    return *this;
}

TextViewerProcess::~TextViewerProcess() {
#ifdef _WIN32
    if (process_ != nullptr) CloseHandle(process_);
#endif
    // A launcher still running is left to end on its own; the system reaps
    // it once this program has ended.
}

std::optional<int> TextViewerProcess::PollExit() { return Reap(false); }

int TextViewerProcess::WaitExit() { return Reap(true).value_or(0); }

std::optional<int> TextViewerProcess::Reap(bool wait) {
    if (exitStatus_) return exitStatus_;
#ifdef _WIN32
    if (process_ == nullptr) return exitStatus_ = 0;
    if (WaitForSingleObject(process_, wait ? INFINITE : 0) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    CloseHandle(process_);
    process_ = nullptr;
    return exitStatus_ = static_cast<int>(code);
#else
    if (pid_ == 0) return exitStatus_ = 0;
    int status = 0;
    pid_t ended = 0;
    do ended = waitpid(pid_, &status, wait ? 0 : WNOHANG);
    while (ended < 0 && errno == EINTR);
    if (ended == 0) return std::nullopt;
    pid_ = 0;
    if (ended < 0) return exitStatus_ = 0;  // reaped elsewhere: nothing more to learn
    if (WIFEXITED(status)) return exitStatus_ = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return exitStatus_ = 128 + WTERMSIG(status);
    return exitStatus_ = 0;
#endif
}

}  // namespace kinecalc
