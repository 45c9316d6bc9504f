/*
 * Starts an Xvfb server as a child process, learns its display number through a pipe and points
 * DISPLAY at it until destruction. The constructor doesn't throw when the pipe, the launch or the
 * wait for a number fails: it records a message and leaves the name empty, which also tells the
 * destructor that DISPLAY was not changed. Closing a window goes over a separate, short-lived
 * connection to that same server.
 */
#include "tests/support/VirtualDisplay.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <vector>

namespace testing_support {

VirtualDisplay::VirtualDisplay(int width, int height) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        error_ = "no pipe";
        return;
    }
    Launch launch;
    launch.program = "Xvfb";
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    launch.args = {
        "-displayfd", std::to_string(pipeEnds[1]), "-screen", "0", screen, "-nolisten", "tcp",
        "-noreset"};
    // How long the server may take to go once asked to.
    launch.timeout = std::chrono::seconds(20);
    try {
        server_ = std::make_unique<Process>(launch);
    } catch (const std::runtime_error&) {
        error_ = "Xvfb cannot be started (install xvfb: scripts/install-deps.sh)";
    }
    // With this copy of the write end closed, the read below sees end of file if the server exits
    // early, instead of waiting out the full timeout.
    close(pipeEnds[1]);
    if (!server_) {
        close(pipeEnds[0]);
        return;
    }
    // The server writes its display number once it accepts connections.
    std::string number;
    pollfd waiting{pipeEnds[0], POLLIN, 0};
    // The 20 seconds apply to each wait, not to the whole number. The bytes "12\n" give "12",
    // hence the display name ":12"; end of file before any byte leaves the number empty.
    while (poll(&waiting, 1, 20000) > 0) {
        char c = 0;
        if (read(pipeEnds[0], &c, 1) != 1 || c == '\n') break;
        number.push_back(c);
    }
    close(pipeEnds[0]);
    if (number.empty()) {
        error_ = "Xvfb did not start";
        return;
    }
    name_ = ":" + number;
    if (const char* old = std::getenv("DISPLAY")) {
        hadDisplay_ = true;
        previousDisplay_ = old;
    }
    setenv("DISPLAY", name_.c_str(), 1);
}

VirtualDisplay::~VirtualDisplay() {
    if (server_) {
        // Asked, not killed, so that it takes its lock and socket files with it.
        server_->Signal(SIGTERM);
        server_->Wait();
    }
    if (!name_.empty()) {
        if (hadDisplay_) {
            setenv("DISPLAY", previousDisplay_.c_str(), 1);
        } else {
            unsetenv("DISPLAY");
        }
    }
}

namespace {

// Looks only at direct children of the root window and takes the first whose name equals the title
// exactly. Windows without a name are skipped, and 0 means no match.
Window FindTopLevel(Display* display, const std::string& title) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        return 0;
    }
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            if (title == name) found = children[i];
            XFree(name);
        }
    }
    if (children) XFree(children);
    return found;
}

}  // namespace

bool VirtualDisplay::CloseWindow(const std::string& title) const {
    Display* display = XOpenDisplay(name_.c_str());
    if (!display) return false;
    Window window = 0;
    // Up to 1000 tries with 10 ms pauses, about ten seconds, since the window may not be mapped or
    // titled yet.
    for (int i = 0; i < 1000 && !window; ++i) {
        window = FindTopLevel(display, title);
        if (!window) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] =
            static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        // An empty event mask delivers the message to the client that created the window, which
        // decides itself whether to close.
        XSendEvent(display, window, False, NoEventMask, &event);
        XFlush(display);
    }
    XCloseDisplay(display);
    return window != 0;
}

}  // namespace testing_support
