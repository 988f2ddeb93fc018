// Opens a finished log in the desktop's text viewer without waiting for it.
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include "batch/batch_command.h"
#include "batch/path_text.h"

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

#ifdef _WIN32
std::wstring TextViewerCommandLine(const std::string& path) {
    // No Windows file name holds a quote, so the quoted path is one argument.
    return L"notepad \"" + AbsolutePath(path).wstring() + L"\"";
}
#endif

int OpenInTextViewer(const std::string& path) {
#ifdef _WIN32
    std::wstring commandLine = TextViewerCommandLine(path);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        return static_cast<int>(GetLastError());
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
#else
    // The path is one argument of its own: no shell ever sees it.
    std::string program = "xdg-open";
    std::string argument = AbsolutePath(path).string();
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int result = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (result != 0) return result;
    // Not waited for here, but reaped when it ends so that it leaves no zombie.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return 0;
#endif
}

}  // namespace kinecalc
