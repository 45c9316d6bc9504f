/*
 * Parses a command-line help text into a UsageText in two passes. The first pass walks the lines,
 * takes the name, tagline and synopsis, and groups each option's first line with the lines under
 * it. The second splits every group into names, value, needs, excludes and summary. The grouping
 * has to be finished first, because where the summary sits depends on whether further lines
 * follow.
 */
#include "packaging/manual/UsageText.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace manual {
namespace {

// Strips spaces only, at both ends; text made of nothing but spaces gives an empty string.
std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

void Append(std::string& field, std::string_view word) {
    if (!field.empty()) field += ' ';
    field += word;
}

// Splits "TYPE Needs: A Excludes: B C" into its parts.
void ReadValue(std::string_view rest, OptionHelp& option) {
    // The labels switch the field that later words go to: "INT Needs: --a --b Excludes: --c" gives
    // value "INT", needs "--a --b" and excludes "--c". Runs of spaces shrink to one.
    std::string* field = &option.value;
    std::size_t i = 0;
    while (i < rest.size()) {
        const auto start = rest.find_first_not_of(' ', i);
        if (start == std::string_view::npos) break;
        // The last word has no space after it, so find returns npos and min turns that into the
        // end of the text.
        i = std::min(rest.find(' ', start), rest.size());
        const std::string_view word = rest.substr(start, i - start);
        if (word == "Needs:") {
            field = &option.needs;
        } else if (word == "Excludes:") {
            field = &option.excludes;
        } else {
            Append(*field, word);
        }
    }
}

// The parser's help puts an option's summary at this column, or on the lines below when the
// option's own text reaches it.
constexpr std::size_t kSummaryColumn = 30;

// The first line must start with two spaces, which are cut off. With a summary on the same line,
// head is limited to columns 2 to 29, so no summary word is taken for part of the value.
OptionHelp ReadOption(std::string_view first, const std::vector<std::string>& below) {
    OptionHelp option;
    std::string_view head = first.substr(2);
    if (below.empty() && first.size() > kSummaryColumn) {
        option.summary = Trim(first.substr(kSummaryColumn));
        head = first.substr(2, kSummaryColumn - 2);
    }
    for (const std::string& line : below)
        Append(option.summary, Trim(line));
    const auto space = head.find(' ');
    option.names = std::string(head.substr(0, space));
    if (space != std::string_view::npos) ReadValue(head.substr(space), option);
    return option;
}

}  // namespace

std::optional<UsageText> ReadUsageText(std::istream& in) {
    UsageText usage;
    std::string line;
    if (!std::getline(in, line)) return std::nullopt;
    const auto colon = line.find(": ");
    if (colon == std::string::npos) return std::nullopt;
    usage.name = line.substr(0, colon);
    usage.tagline = Trim(std::string_view(line).substr(colon + 2));

    bool inOptions = false;
    std::vector<std::pair<std::string, std::vector<std::string>>> raw;
    while (std::getline(in, line)) {
        if (line.rfind("Usage: ", 0) == 0) {
            usage.synopsis = Trim(std::string_view(line).substr(7));
        } else if (line == "Options:") {
            inOptions = true;
        } else if (line.empty()) {
            // A blank line right after "Options:" is passed over; once an option has been read, a
            // blank line closes the section.
            if (!raw.empty()) inOptions = false;
        } else if (!inOptions) {
            continue;
        } else if (line.rfind("  -", 0) == 0) {
            // An option starts at column 2, while a continuation line has 30 spaces in front, so
            // the two tests cannot both match.
            raw.push_back({line, {}});
        } else if (!raw.empty() && line.rfind(std::string(kSummaryColumn, ' '), 0) == 0) {
            raw.back().second.push_back(line);
        }
    }
    for (const auto& [first, below] : raw)
        usage.options.push_back(ReadOption(first, below));
    if (usage.synopsis.empty() || usage.options.empty()) return std::nullopt;
    return usage;
}

}  // namespace manual
