# All third-party libraries come from Debian packages (scripts/install-deps.sh).
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
# Tests only: they close the game's window as a window manager would.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
find_package(SQLite3 REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(fmt REQUIRED)
find_package(CLI11 REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(Threads REQUIRED)

find_path(STB_INCLUDE_DIR stb_truetype.h PATH_SUFFIXES stb REQUIRED)
# Debian's libstb carries the implementations (stb_perlin, stb_image_write, ...).
find_library(STB_LIBRARY stb REQUIRED)
find_path(TWEENY_INCLUDE_DIR tweeny/tweeny.h REQUIRED)

# Header-only or split packages get a target of their own, so each library names what it uses.
add_library(hopbrawl_stb INTERFACE)
add_library(hopbrawl::stb ALIAS hopbrawl_stb)
target_include_directories(hopbrawl_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})
target_link_libraries(hopbrawl_stb INTERFACE ${STB_LIBRARY})

add_library(hopbrawl_tweeny INTERFACE)
add_library(hopbrawl::tweeny ALIAS hopbrawl_tweeny)
target_include_directories(hopbrawl_tweeny SYSTEM INTERFACE ${TWEENY_INCLUDE_DIR})
