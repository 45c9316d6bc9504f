#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace testing_support {

// A PNG read back for pixel probes. Positions are pixels from the bottom-left corner, as the
// game's screen positions are.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top

    struct Rgb {
        float r, g, b;
    };
    // The colour at (x, y), channels in [0, 1]; clamped to the picture.
    Rgb At(float x, float y) const;
    // The mean brightness (the average of the channels) of a rectangle.
    float MeanBrightness(float x, float y, float w, float h) const;

    static std::optional<Picture> Load(const std::filesystem::path& file);
};

float Distance(Picture::Rgb a, Picture::Rgb b);

}  // namespace testing_support
