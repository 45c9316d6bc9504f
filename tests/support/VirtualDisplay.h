#pragma once

#include <memory>
#include <string>

#include "tests/support/Process.h"

namespace testing_support {

// An X server of its own for a test that opens windows (Xvfb, with Mesa's software OpenGL), on
// a display number the server picks itself, so tests never share a display or need one from
// the machine. It is named in DISPLAY while it lives. A machine without Xvfb fails the test:
// the window must be tested everywhere the suite runs.
class VirtualDisplay {
  public:
    // Wide enough for the widest window the tests make.
    explicit VirtualDisplay(int width = 3200, int height = 2000);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Asks the top-level window of that title to close, as a window manager's close button
    // does, once it appears (within ten seconds); false when it never did.
    bool CloseWindow(const std::string& title) const;

    bool running() const { return server_ && !name_.empty(); }
    const std::string& name() const { return name_; }  // ":N"
    const std::string& error() const { return error_; }

  private:
    std::unique_ptr<Process> server_;
    std::string name_;
    std::string error_;
    std::string previousDisplay_;
    bool hadDisplay_ = false;
};

}  // namespace testing_support
