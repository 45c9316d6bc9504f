/*
 * Decodes an image file to four bytes a pixel and samples it by colour, brightness and colour
 * distance, turning bottom-left positions into the top-down rows of the buffer.
 */
#include "tests/support/Picture.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <algorithm>
#include <cmath>

namespace testing_support {

Picture::Rgb Picture::At(float x, float y) const {
    const int px = std::clamp(static_cast<int>(x), 0, width - 1);
    // The rows are flipped here: in a picture 100 high, y = 0 reads row 99 and y = 99 reads row 0.
    const int py = std::clamp(height - 1 - static_cast<int>(y), 0, height - 1);
    const std::size_t i = (static_cast<std::size_t>(py) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(px)) *
                          4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f};
}

float Picture::MeanBrightness(float x, float y, float w, float h) const {
    double sum = 0;
    int n = 0;
    // Samples lie one pixel apart from the corner, so a width of 2.5 takes three columns; parts
    // outside the picture repeat its edge pixels, and an empty rectangle gives 0.
    for (float yy = y; yy < y + h; yy += 1) {
        for (float xx = x; xx < x + w; xx += 1) {
            const Rgb c = At(xx, yy);
            sum += (c.r + c.g + c.b) / 3.0;
            ++n;
        }
    }
    return n ? static_cast<float>(sum / n) : 0.0f;
}

std::optional<Picture> Picture::Load(const std::filesystem::path& file) {
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!data) return std::nullopt;
    Picture p;
    p.width = w;
    p.height = h;
    p.rgba.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(data);
    return p;
}

float Distance(Picture::Rgb a, Picture::Rgb b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                     (a.b - b.b) * (a.b - b.b));
}

}  // namespace testing_support
