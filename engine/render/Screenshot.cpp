/*
 * Encodes a frame as PNG in memory, then puts it on disk through a sibling file whose name has
 * ".partial" added. A step that fails ends the call with its reason as text.
 */
#include "engine/render/Screenshot.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include <fmt/format.h>

namespace engine {
namespace {

void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::string WritePng(const std::filesystem::path& file, int width, int height,
                     const std::vector<std::uint8_t>& rgba) {
    // Keeps the encoder from reading past the pixels: a 2 x 3 frame must hold exactly 24 bytes.
    // The sides are widened before multiplying, so large ones do not overflow int.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return "no frame to write";
    }
    std::vector<unsigned char> png;
    // The encoder may hand its output over in several pieces, which is why Append adds to the end.
    if (!stbi_write_png_to_func(&Append, &png, width, height, 4, rgba.data(), width * 4)) {
        return "the picture could not be encoded";
    }
    // Written beside and moved into place, so a reader never sees half a file.
    const std::filesystem::path partial = file.string() + ".partial";
    {
        // The enclosing block closes this stream before the rename, so no open handle is left on
        // the partial file.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out) return fmt::format("cannot write {}: {}", file.string(), std::strerror(errno));
        out.write(reinterpret_cast<const char*>(png.data()),
                  static_cast<std::streamsize>(png.size()));
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            return fmt::format("cannot write {}: {}", file.string(), std::strerror(errno));
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, file, error);
    if (error) {
        std::filesystem::remove(partial, error);
        return fmt::format("cannot write {}: {}", file.string(), error.message());
    }
    return {};
}

}  // namespace engine
