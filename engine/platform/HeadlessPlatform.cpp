#include "engine/platform/HeadlessPlatform.h"

#include <stdexcept>

namespace engine {

HeadlessPlatform::HeadlessPlatform(int fps, ScreenSize screen) : fps_(fps), screen_(screen) {
    if (fps <= 0) throw std::invalid_argument("frames per second must be positive");
    if (screen.width <= 0 || screen.height <= 0) {
        throw std::invalid_argument("screen size must be positive");
    }
}

void HeadlessPlatform::PollPointer(std::vector<PointerEvent>& events) {
    events.insert(events.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

}  // namespace engine
