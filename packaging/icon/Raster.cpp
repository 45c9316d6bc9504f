/*
 * Turns the shape list into pixels. For each pixel, Rasterize walks the shapes from back to front,
 * asks Coverage how much of the pixel each one fills, and blends it over the result so far.
 * Colours stay multiplied by alpha while blending and are divided back at the end, because Image
 * holds straight RGBA.
 */
#include "packaging/icon/Raster.h"

#include <cmath>

namespace icon {
namespace {

constexpr int kSamples = 4;  // per pixel side

struct Premultiplied {
    double r = 0, g = 0, b = 0, a = 0;
};

// The share of a 4 by 4 grid of sample points that falls inside, so it moves in steps of 1/16: 8
// hits give 0.5. The 0.5 offset centres each sample in its cell, and scale turns pixels into
// design units.
double Coverage(const Shape& shape, int px, int py, double scale) {
    int inside = 0;
    for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
            const double x = (px + (sx + 0.5) / kSamples) * scale;
            const double y = (py + (sy + 0.5) / kSamples) * scale;
            if (shape.Contains(x, y)) ++inside;
        }
    }
    return static_cast<double>(inside) / (kSamples * kSamples);
}

std::uint8_t Channel(double v) {
    return static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(v, 0.0), 1.0) * 255));
}

}  // namespace

Image Rasterize(const std::vector<Shape>& art, int size) {
    // The buffer starts zeroed, so a pixel no shape touches stays fully transparent.
    Image image{size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
    const double scale = kDesignSize / size;
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            Premultiplied p;
            for (const Shape& shape : art) {
                const double a = shape.fill.alpha * Coverage(shape, px, py, scale);
                if (a == 0) continue;
                // Source over what is below it.
                p.r = shape.fill.r / 255.0 * a + p.r * (1 - a);
                p.g = shape.fill.g / 255.0 * a + p.g * (1 - a);
                p.b = shape.fill.b / 255.0 * a + p.b * (1 - a);
                p.a = a + p.a * (1 - a);
            }
            std::uint8_t* out = &image.rgba[(static_cast<std::size_t>(py) * size + px) * 4];
            // Guards the division. White at alpha 0.55 alone gives p.r 0.55 and p.a 0.55, so the
            // stored red is 255 and the stored alpha 140.
            if (p.a > 0) {
                out[0] = Channel(p.r / p.a);
                out[1] = Channel(p.g / p.a);
                out[2] = Channel(p.b / p.a);
            }
            out[3] = Channel(p.a);
        }
    }
    return image;
}

}  // namespace icon
