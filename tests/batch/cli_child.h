// kinecalc-cli as a child process, started as a person's terminal would
// start it (the three ending signals at their default action), optionally
// under an address-space limit or with hang-ups ignored as nohup does.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace kinecalc::testing {

struct ChildSetup {
    rlim_t addressSpace = RLIM_INFINITY;  // bytes
    bool ignoreHangup = false;
};

class CliChild {
public:
    CliChild(const std::vector<std::string>& arguments, const std::filesystem::path& workFolder,
             const ChildSetup& setup = {}) {
        // Everything the child needs is made before the fork: after it only
        // system calls are made.
        std::vector<std::string> texts{KINECALC_CLI};
        texts.insert(texts.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& text : texts) argv.push_back(text.data());
        argv.push_back(nullptr);
        const std::string folder = workFolder.string();
        int errorPipe[2];
        if (pipe(errorPipe) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            const int null = open("/dev/null", O_RDWR);
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            dup2(errorPipe[1], STDERR_FILENO);
            close(errorPipe[0]);
            if (chdir(folder.c_str()) != 0) _exit(126);
            for (const int number : {SIGINT, SIGTERM, SIGHUP}) signal(number, SIG_DFL);
            if (setup.ignoreHangup) signal(SIGHUP, SIG_IGN);
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            const rlimit limit{setup.addressSpace, setup.addressSpace};
            if (setup.addressSpace != RLIM_INFINITY && setrlimit(RLIMIT_AS, &limit) != 0) _exit(125);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(errorPipe[1]);
        errorPipe_ = errorPipe[0];
    }

    ~CliChild() {
        if (pid_ > 0 && !waited_) {
            kill(pid_, SIGKILL);
            Wait();
        }
        if (errorPipe_ >= 0) close(errorPipe_);
    }

    CliChild(const CliChild&) = delete;
    CliChild& operator=(const CliChild&) = delete;

    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }

    // The wait status once the child has ended; its standard error text is
    // collected meanwhile.
    int Wait() {
        char chunk[4096];
        for (ssize_t count; (count = read(errorPipe_, chunk, sizeof chunk)) != 0;) {
            if (count > 0) errorText_.append(chunk, static_cast<std::size_t>(count));
            else if (errno != EINTR) break;
        }
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        waited_ = true;
        return status;
    }

    const std::string& ErrorText() const { return errorText_; }

private:
    pid_t pid_ = -1;
    int errorPipe_ = -1;
    bool waited_ = false;
    std::string errorText_;
};

}  // namespace kinecalc::testing
