// Writes the game's icon as SVG and as PNGs of the sizes asked for, all from one drawing:
//   hopbrawl_icon OUTDIR 64 128 256  ->  OUTDIR/hopbrawl.svg, OUTDIR/64/hopbrawl.png, ...
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <stb_image_write.h>

#include "packaging/icon/Art.h"
#include "packaging/icon/Raster.h"

namespace {

// Each shape becomes one SVG element, in vector order, so a later shape is painted over an earlier
// one. A failed open needs no test of its own: the stream stays in its failed state and the return
// value reports it.
bool WriteSvg(const std::filesystem::path& path, const std::vector<icon::Shape>& art) {
    std::ofstream out(path);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
           "viewBox=\"0 0 256 256\">\n";
    for (const icon::Shape& shape : art)
        out << "  " << shape.Svg() << '\n';
    out << "</svg>\n";
    // Flushing before the test brings out write errors that would otherwise surface in the
    // destructor, where the result is lost.
    return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: hopbrawl_icon OUTDIR [SIZE...]\n", stderr);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    const auto art = icon::IconArt();
    std::filesystem::create_directories(dir);
    if (!WriteSvg(dir / "hopbrawl.svg", art)) {
        std::fprintf(stderr, "hopbrawl_icon: cannot write %s\n", (dir / "hopbrawl.svg").c_str());
        return 1;
    }
    // Sizes are handled one at a time, so a bad third size ends the run with the first two PNGs
    // already on disk.
    for (int i = 2; i < argc; ++i) {
        int size = 0;
        const std::string_view word = argv[i];
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), size);
        // The whole word must be a number: "64px" parses as 64 but leaves end at the "p". A value
        // too large for int sets error.
        if (error != std::errc() || end != word.data() + word.size() || size < 16 || size > 1024) {
            std::fprintf(stderr, "hopbrawl_icon: a size from 16 to 1024, not %s\n", argv[i]);
            return 2;
        }
        const auto image = icon::Rasterize(art, size);
        const auto path = dir / std::to_string(size) / "hopbrawl.png";
        std::filesystem::create_directories(path.parent_path());
        if (!stbi_write_png(path.c_str(), size, size, 4, image.rgba.data(), size * 4)) {
            std::fprintf(stderr, "hopbrawl_icon: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
