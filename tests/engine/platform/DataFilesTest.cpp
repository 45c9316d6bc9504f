/*
 * Checks where the data directory is looked for, given the path of the binary, by laying out small
 * folder trees in a temporary directory.
 */
#include "engine/platform/DataFiles.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(DataFiles, FoundBesideAnInstalledBinaryThenInABuildFolder) {
    testing_support::TempDir root;
    const fs::path installed = root / "usr/bin/hopbrawl";
    fs::create_directories(installed.parent_path());
    // An empty path is the answer when no data directory exists.
    EXPECT_EQ(engine::DataFilesDirectory(installed), fs::path()) << "nothing there yet";

    fs::create_directories(root / "usr/share/hopbrawl");
    // For a binary in usr/bin the folder is found in usr/share, beside bin.
    EXPECT_EQ(engine::DataFilesDirectory(installed), root / "usr/share/hopbrawl");

    const fs::path built = root / "build/debug/hopbrawl";
    fs::create_directories(root / "build/debug/share/hopbrawl");
    // In a build folder, share lies next to the binary itself.
    EXPECT_EQ(engine::DataFilesDirectory(built), root / "build/debug/share/hopbrawl");

    // A file where the folder should be is not a data directory.
    const fs::path odd = root / "odd/bin/hopbrawl";
    fs::create_directories(root / "odd/bin");
    { std::ofstream(root / "odd/share") << "x"; }
    EXPECT_EQ(engine::DataFilesDirectory(odd), fs::path());
}

}  // namespace
