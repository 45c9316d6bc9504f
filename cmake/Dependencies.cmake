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

add_library(hopbrawl_thirdparty INTERFACE)
add_library(hopbrawl::thirdparty ALIAS hopbrawl_thirdparty)
target_include_directories(hopbrawl_thirdparty SYSTEM INTERFACE ${STB_INCLUDE_DIR}
                                                                 ${TWEENY_INCLUDE_DIR})
target_link_libraries(hopbrawl_thirdparty INTERFACE
    PkgConfig::BULLET PkgConfig::IMGUI SQLite::SQLite3 OpenSSL::Crypto fmt::fmt CLI11::CLI11 nlohmann_json::nlohmann_json
    Threads::Threads ${STB_LIBRARY})

# Only the window module links these (see the root CMakeLists.txt).
add_library(hopbrawl_window_thirdparty INTERFACE)
add_library(hopbrawl::window_thirdparty ALIAS hopbrawl_window_thirdparty)
target_link_libraries(hopbrawl_window_thirdparty INTERFACE PkgConfig::SDL2 PkgConfig::EPOXY
                                                           PkgConfig::OPENAL PkgConfig::IMGUI)
