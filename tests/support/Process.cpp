/*
 * Starts a program in a process group of its own with fork and execve, and waits for it under a
 * time limit. The constructor prepares every string, file and pipe first, then the child attaches
 * its three standard descriptors and runs the program; a close-on-exec pipe tells the parent
 * whether that worked. Output kept for the test goes to files in files_, which Wait reads once the
 * program has ended. ended_ marks the pid as reaped, after which it must not be signalled.
 */
#include "tests/support/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <fmt/format.h>
#include <gtest/gtest.h>

extern char** environ;

namespace testing_support {
namespace fs = std::filesystem;

std::string GameBinary() {
    const char* binary = std::getenv("HOPBRAWL_BINARY");
    if (!binary || !*binary) {
        throw std::runtime_error("HOPBRAWL_BINARY is not set; run the tests through ctest");
    }
    return binary;
}

Launch GameLaunch(std::vector<std::string> args, std::string input) {
    Launch launch;
    launch.program = GameBinary();
    launch.args = std::move(args);
    launch.input = std::move(input);
    return launch;
}

namespace {

// The program as execve wants it: a path to the file itself.
std::string FindProgram(const std::string& name) {
    if (name.find('/') != std::string::npos) return name;
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        // An empty entry in PATH means the current directory.
        const fs::path candidate = fs::path(dir.empty() ? "." : dir) / name;
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec) && access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
    }
    throw std::runtime_error("cannot start " + name + ": it is not on PATH");
}

std::vector<std::string> Environment(const std::map<std::string, std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // A name given in extra replaces the inherited entry instead of leaving two of the same
        // name.
        if (!extra.contains(entry.substr(0, entry.find('=')))) env.push_back(entry);
    }
    for (const auto& [name, value] : extra)
        env.push_back(name + "=" + value);
    return env;
}

// The pointers lead into the strings, which must stay unchanged until execve; the null at the end
// marks where the list stops.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// How the child attaches one of its standard descriptors; everything is made before the fork,
// since the child may only make system calls until it runs the program.
struct Attachment {
    int fd = -1;         // 0, 1 or 2
    std::string path;    // a file to open, or empty
    int flags = 0;       // its open flags
    int from = -1;       // a descriptor to duplicate instead
    bool close = false;  // no descriptor at all
};

Attachment Attach(int fd, Sink sink, const fs::path& file, int readerGone) {
    switch (sink) {
        case Sink::File:
            return {fd, file.string(), O_WRONLY | O_CREAT | O_TRUNC, -1, false};
        case Sink::Closed:
            return {fd, "", 0, -1, true};
        case Sink::Full:
            return {fd, "/dev/full", O_WRONLY, -1, false};
        case Sink::ReaderGone:
            return {fd, "", 0, readerGone, false};
    }
    return {fd, "", 0, -1, true};
}

// In the child: false when the descriptor cannot be made.
bool Apply(const Attachment& a) {
    // A descriptor that was not open to begin with counts as closed.
    if (a.close) return close(a.fd) == 0 || errno == EBADF;
    const int opened = a.path.empty() ? a.from : open(a.path.c_str(), a.flags, 0644);
    if (opened < 0) return false;
    // When the test itself runs with this descriptor closed, open may return that very number; the
    // close below would then undo the attachment.
    if (opened == a.fd) return true;
    const bool done = dup2(opened, a.fd) == a.fd;
    // A duplicated source stays open, since stdout and stderr may both be made from the same pipe
    // end.
    if (a.path.empty()) return done;
    close(opened);
    return done;
}

[[noreturn]] void Fail(int report) {
    const int error = errno;
    [[maybe_unused]] const ssize_t written = write(report, &error, sizeof error);
    // _exit skips the exit handlers and stream buffers copied from the test, which would otherwise
    // run or be written twice.
    _exit(127);
}

}  // namespace

Process::Process(Launch launch) : launch_(std::move(launch)) {
    if (launch_.program.empty()) throw std::runtime_error("no program to start");
    std::string path = FindProgram(launch_.program);
    const fs::path in = files_ / "stdin";
    // The temporary stream is flushed and closed at the end of this statement, before the child
    // opens the file.
    std::ofstream(in, std::ios::binary) << launch_.input;

    std::vector<std::string> args = launch_.args;
    args.insert(args.begin(), launch_.program);
    std::vector<std::string> env = Environment(launch_.env);
    std::vector<char*> argv = Pointers(args), envp = Pointers(env);

    int readerGone[2] = {-1, -1};
    const bool needPipe = launch_.out == Sink::ReaderGone || launch_.err == Sink::ReaderGone;
    if (needPipe) {
        if (pipe(readerGone) != 0) throw std::runtime_error("no pipe");
        // With no read end left, writing to the pipe fails with EPIPE or raises SIGPIPE.
        close(readerGone[0]);
    }
    const Attachment input = launch_.inputFd >= 0 ? Attachment{0, "", 0, launch_.inputFd, false}
                                                  : Attachment{0, in.string(), O_RDONLY};
    const Attachment out = Attach(1, launch_.out, files_ / "stdout", readerGone[1]);
    const Attachment err = Attach(2, launch_.err, files_ / "stderr", readerGone[1]);

    // The child reports a failure to start through this pipe, which its program closes.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        if (needPipe) close(readerGone[1]);
        throw std::runtime_error("no pipe");
    }
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        close(report[0]);
        // Its own group, so a timeout ends whatever it started too; and it goes when the test
        // does, killed or interrupted, instead of playing on unwatched.
        if (setpgid(0, 0) != 0 || prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) Fail(report[1]);
        // If the test died before prctl took effect, no death signal will come; the changed parent
        // pid shows it.
        if (getppid() != parent) _exit(127);
        if (!Apply(input) || !Apply(out) || !Apply(err)) Fail(report[1]);
        execve(path.c_str(), argv.data(), envp.data());
        Fail(report[1]);
    }
    // The parent's copy of the write end must go, or the read below would never see the end of the
    // pipe.
    close(report[1]);
    if (needPipe) close(readerGone[1]);
    if (pid < 0) {
        close(report[0]);
        throw std::runtime_error("cannot start " + launch_.program + ": no fork");
    }
    int error = 0;
    ssize_t got;
    while ((got = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    // A successful execve closes the pipe, so the read gives 0 and the group KillGroup aims at
    // already exists. Any bytes are the errno of a failed start, and that child is reaped before
    // the throw.
    if (got > 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        throw std::runtime_error("cannot start " + launch_.program + ": " + std::strerror(error));
    }
    pid_ = pid;
}

Process::~Process() {
    if (pid_ <= 0 || ended_) return;
    KillGroup();
    int status = 0;
    waitpid(pid_, &status, 0);
}

void Process::KillGroup() {
    // A pid of 0 or -1 here would reach the test's own group or every process it may signal.
    if (pid_ <= 0) throw std::logic_error("no process to kill");
    kill(-pid_, SIGKILL);
}

void Process::Signal(int signal) {
    if (pid_ <= 0) throw std::logic_error("no process to signal");
    // A reaped pid may be given to an unrelated process.
    if (ended_) throw std::logic_error("a signal to a program that has ended and been waited for");
    kill(pid_, signal);
}

std::string Process::OutputSoFar() const {
    return ReadFile(files_ / "stdout");
}

std::string Process::CommandLine() const {
    std::string line = launch_.program;
    for (const std::string& a : launch_.args)
        line += " " + a;
    return line.size() > 300 ? line.substr(0, 300) + "..." : line;
}

Exit Process::Wait(const std::function<bool()>& stopWhen) {
    if (pid_ <= 0 || ended_) throw std::logic_error("no running process to wait for");
    Exit exit;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + launch_.timeout;
    for (;;) {
        // The end is tested before the deadline, so a program found finished is not reported as
        // timed out, however late the look.
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) break;
        if (done < 0 && errno != EINTR) throw std::runtime_error("waitpid failed");
        exit.timedOut = std::chrono::steady_clock::now() > deadline;
        if (exit.timedOut || (stopWhen && stopWhen())) {
            KillGroup();
            // The kill is only sent above; this waits for the end and fetches the status. A
            // program that ended by itself just before keeps its own status.
            waitpid(pid_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ended_ = true;
    if (exit.timedOut) {
        ADD_FAILURE() << fmt::format("{} did not end within {:g} s and was killed", CommandLine(),
                                     std::chrono::duration<double>(launch_.timeout).count());
    }
    exit.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    // A program killed by SIGKILL (9) gives 137, as a shell would report it.
    exit.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + exit.signal;
    // Streams sent elsewhere leave their string empty.
    if (launch_.out == Sink::File) exit.out = ReadFile(files_ / "stdout");
    if (launch_.err == Sink::File) exit.err = ReadFile(files_ / "stderr");
    return exit;
}

}  // namespace testing_support
