// The desktop's text viewer started on a finished log: never through a
// shell, never waited for by the caller unless it asks to.
#pragma once

#include <optional>
#include <string>

namespace kinecalc {

// The line reported when the viewer could not be started or its launcher
// ended with a failure (the code, or the launcher's exit status).
std::string ViewerFailureLine(int code);

#ifdef _WIN32
// The command line the viewer is started with: Notepad on the absolute path.
std::wstring TextViewerCommandLine(const std::string& path);
#endif

class TextViewerProcess {
public:
    // Starts the viewer on path (xdg-open, or notepad on Windows).
    static TextViewerProcess Start(const std::string& path);

    TextViewerProcess(TextViewerProcess&& other) noexcept;
    TextViewerProcess& operator=(TextViewerProcess&& other) noexcept;
    TextViewerProcess(const TextViewerProcess&) = delete;
    TextViewerProcess& operator=(const TextViewerProcess&) = delete;
    ~TextViewerProcess();

    // 0 when the launcher started, else the system's error code.
    int StartError() const { return startError_; }
    // The launcher's exit status once it has ended, without waiting; nullopt
    // while it runs. A launcher that never started counts as ended with 0,
    // its failure being the start error. A signal counts as 128 + its number.
    std::optional<int> PollExit();
    // Waits for the launcher and returns its exit status.
    int WaitExit();

private:
    TextViewerProcess() = default;
    std::optional<int> Reap(bool wait);

    int startError_ = 0;
    std::optional<int> exitStatus_;
#ifdef _WIN32
    void* process_ = nullptr;
#else
    int pid_ = 0;
#endif
};

}  // namespace kinecalc
