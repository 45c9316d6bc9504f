#pragma once

// Runs another program as a user's shell would: its arguments, its environment, its standard
// input, its output kept in files the test reads back, and a time limit after which it and
// everything it started are killed. Every test that starts the game (or an X server) does it
// through here.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace testing_support {

// What one of the program's output streams is attached to.
enum class Sink {
    File,        // a file the test reads back
    Closed,      // no descriptor at all (2>&-)
    Full,        // /dev/full: every write fails with no space left
    ReaderGone,  // a pipe whose reader has already gone
};

struct Launch {
    std::string program;  // a path, or a name looked up on PATH
    std::vector<std::string> args;
    std::map<std::string, std::string> env;  // set on top of the test's own environment
    std::string input;                       // standard input, unless inputFd is given
    int inputFd = -1;  // a descriptor (a pipe the test writes) to read standard input from
    Sink out = Sink::File;
    Sink err = Sink::File;
    // How long Wait waits for the end before it kills the program and fails the test: a hang
    // is a fault, not a slow machine.
    std::chrono::milliseconds timeout = std::chrono::minutes(2);
};

struct Exit {
    int exitCode = -1;  // the exit status, or 128 + the signal that ended the program
    int signal = 0;     // that signal, or 0 for an exit
    bool timedOut = false;
    std::string out;  // what stdout and stderr received, when they went to a file
    std::string err;
};

// The game under test: HOPBRAWL_BINARY, which ctest sets. Throws when it is not set.
std::string GameBinary();
// A launch of the game under test with these arguments.
Launch GameLaunch(std::vector<std::string> args, std::string input = "");

// One started program, in a process group of its own. Dropped while it still runs, it is
// killed with its group.
class Process {
  public:
    // Starts it, or throws: a test never holds a pid that is not a child of its own.
    explicit Process(Launch launch);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return pid_; }
    const Launch& launch() const { return launch_; }
    // Sends a signal to the program itself, as a terminal or a session would.
    void Signal(int signal);
    // What it has written to stdout so far (Sink::File).
    std::string OutputSoFar() const;
    // Waits for the end, polling stopWhen meanwhile: when that says so, the program is killed
    // (not a failure; the exit says SIGKILL). Past the launch's timeout it is killed and the
    // test fails, naming the command line.
    Exit Wait(const std::function<bool()>& stopWhen = {});

  private:
    void KillGroup();
    std::string CommandLine() const;

    Launch launch_;
    TempDir files_{"hopbrawl-process"};
    pid_t pid_ = -1;
    bool ended_ = false;
};

}  // namespace testing_support
