// Writes the manual page from the game's --help text on standard input.
#include <cstdio>
#include <iostream>

#include "packaging/manual/ManualPage.h"
#include "packaging/manual/UsageText.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: hopbrawl --help | hopbrawl_manual VERSION > hopbrawl.6\n", stderr);
        return 2;
    }
    const auto usage = manual::ReadUsageText(std::cin);
    if (!usage) {
        std::fputs("hopbrawl_manual: standard input is not the game's --help text\n", stderr);
        return 1;
    }
    manual::WriteManualPage(std::cout, *usage, argv[1]);
    return std::cout.flush() ? 0 : 1;
}
