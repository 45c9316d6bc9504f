#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace manual {

// One option as the command line's help shows it.
struct OptionHelp {
    std::string names;     // "--levels", "-h,--help"
    std::string value;     // what follows the names: "INT:INT in [1 - 1000000]", or empty
    std::string needs;     // options this one needs, space-separated
    std::string excludes;  // options it cannot go with
    std::string summary;
};

struct UsageText {
    std::string name;      // "hopbrawl"
    std::string tagline;   // what follows "name: " on the first line
    std::string synopsis;  // the usage line without "Usage: "
    std::vector<OptionHelp> options;
};

// Reads the help the command-line parser prints; nothing when the text is not in that shape, so
// that a change of shape fails the build instead of leaving an empty manual.
std::optional<UsageText> ReadUsageText(std::istream& in);

}  // namespace manual
