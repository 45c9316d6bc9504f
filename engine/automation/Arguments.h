#pragma once

#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine::automation {

// A command that cannot be carried out as written; the message says what and why, and is what
// the script's reply shows.
class CommandError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The words of a line, split on spaces and tabs.
std::vector<std::string> SplitWords(std::string_view line);

// Strict readers of one word; each throws CommandError naming `what` on anything else
// (trailing characters, out of range, NaN, infinities).
bool ParseBool(std::string_view word, std::string_view what);
std::int64_t ParseInteger(std::string_view word, std::int64_t min, std::int64_t max,
                          std::string_view what);
double ParseNumber(std::string_view word, double min, double max, std::string_view what);

enum class LineRead { Line, TooLong, End };

// Reads one line, without its "\n" or "\r\n". A line longer than `limit` bytes is read to its
// end and dropped, so no script line can take more memory than that. End: nothing was left.
LineRead ReadLine(std::istream& in, std::string& line, std::size_t limit);

// Script text made safe to show in a message: printable ASCII as it is, any other byte as
// \xNN, cut after a few dozen characters, in double quotes.
std::string Quote(std::string_view text);

}  // namespace engine::automation
