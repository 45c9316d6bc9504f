/*
 * Runs the game without a window: injected pointer and key events wait in two separate lists until
 * a poll empties them, so each is delivered once, in the order injected. The screen changes only
 * through a resize that passes its check.
 */
#include "engine/platform/HeadlessPlatform.h"

#include <stdexcept>

#include <fmt/format.h>

namespace engine {

HeadlessPlatform::HeadlessPlatform(int fps, ScreenSize screen) : fps_(fps), screen_(screen) {
    // NextRealStep divides by this, so zero must not get in.
    if (fps <= 0) throw std::invalid_argument("frames per second must be positive");
    if (screen.width <= 0 || screen.height <= 0) {
        throw std::invalid_argument("screen size must be positive");
    }
}

std::vector<PointerEvent> HeadlessPlatform::PollPointer() {
    std::vector<PointerEvent> events;
    events.swap(pending_);
    return events;
}

// Copied out rather than handed over, so that the pending list keeps its memory for the next.
void HeadlessPlatform::PollPointerInto(std::vector<PointerEvent>& events) {
    events.insert(events.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

std::vector<KeyEvent> HeadlessPlatform::PollKeys() {
    std::vector<KeyEvent> events;
    events.swap(pendingKeys_);
    return events;
}

std::string HeadlessPlatform::Resize(ScreenSize size) {
    // A refused size leaves the screen as it was: 16384 passes, 16385 does not.
    if (size.width < 1 || size.height < 1 || size.width > kMaxScreenSide ||
        size.height > kMaxScreenSide) {
        return fmt::format("a screen is 1 to {} pixels a side, not {} x {}", kMaxScreenSide,
                           size.width, size.height);
    }
    screen_ = size;
    return {};
}

}  // namespace engine
