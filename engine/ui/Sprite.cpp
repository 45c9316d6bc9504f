#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include <fmt/format.h>

namespace engine {
namespace {

std::uint8_t ToByte(float channel) {
    const float clamped = std::isnan(channel) ? 0.0f : std::clamp(channel, 0.0f, 1.0f);
    return static_cast<std::uint8_t>(std::lround(clamped * 255.0f));
}

}  // namespace

bool Sprite::valid() const {
    if (width < 0 || height < 0) return false;
    return pixels.empty() ||
           pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

Sprite Sprite::Solid(std::string name, int width, int height, Color color) {
    if (width < 0 || height < 0) {
        throw std::invalid_argument(
            fmt::format("sprite '{}' cannot be {} x {} pixels", name, width, height));
    }
    Sprite sprite{std::move(name), width, height, {}};
    const std::uint8_t rgba[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b),
                                  ToByte(color.a)};
    const std::size_t bytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    sprite.pixels.resize(bytes);
    if (bytes == 0) return sprite;
    // One pixel, then the filled part copied onto the rest, doubling each time: a portrait is
    // made in a few copies rather than a quarter of a million single writes.
    std::memcpy(sprite.pixels.data(), rgba, 4);
    for (std::size_t filled = 4; filled < bytes; filled *= 2)
        std::memcpy(sprite.pixels.data() + filled, sprite.pixels.data(),
                    std::min(filled, bytes - filled));
    return sprite;
}

}  // namespace engine
