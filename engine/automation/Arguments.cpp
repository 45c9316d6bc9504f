/*
 * Reads script lines from a stream, splits them into words and converts single words to typed
 * values. ReadLine bounds the length and strips the line ending, SplitWords cuts at blanks, and
 * the Parse functions either return a value within the inclusive bounds or throw CommandError,
 * with the rejected word passed through Quote.
 */
#include "engine/automation/Arguments.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace engine::automation {
namespace {

constexpr std::size_t kQuotedChars = 40;

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

// Up to 17 significant digits, so a bound reads back exactly, without a trailing ".0".
std::string Number(double v) {
    return fmt::format("{}", v);
}

}  // namespace

std::vector<std::string> SplitWords(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsSpace(line[i]))
            ++i;
        // Trailing blanks leave start at the end of the line, and this check keeps them from
        // adding an empty word; a blank line gives no words.
        if (i > start) words.emplace_back(line.substr(start, i - start));
    }
    return words;
}

bool ParseBool(std::string_view word, std::string_view what) {
    if (word == "true") return true;
    if (word == "false") return false;
    throw CommandError(fmt::format("{} must be true or false, not {}", what, Quote(word)));
}

std::int64_t ParseInteger(std::string_view word, std::int64_t min, std::int64_t max,
                          std::string_view what) {
    std::int64_t value = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, error] = std::from_chars(word.data(), end, value);
    // Reading must stop exactly at the word's end, so "12x" fails although 12 was parsed; a value
    // too big for 64 bits fails through error.
    if (word.empty() || error != std::errc() || ptr != end || value < min || value > max) {
        throw CommandError(fmt::format("{} must be a whole number from {} to {}, not {}", what, min,
                                       max, Quote(word)));
    }
    return value;
}

double ParseNumber(std::string_view word, double min, double max, std::string_view what) {
    double value = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, error] = std::from_chars(word.data(), end, value);
    // from_chars accepts "nan" and "inf", and NaN would slip through both range comparisons, so
    // finiteness is tested separately.
    if (word.empty() || error != std::errc() || ptr != end || !std::isfinite(value) ||
        value < min || value > max) {
        throw CommandError(fmt::format("{} must be a number from {} to {}, not {}", what,
                                       Number(min), Number(max), Quote(word)));
    }
    return value;
}

LineRead ReadLine(std::istream& in, std::string& line, std::size_t limit) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    if (!buffer || !in.good()) return LineRead::End;
    using Traits = std::char_traits<char>;
    bool tooLong = false;
    bool any = false;
    for (;;) {
        const Traits::int_type c = buffer->sbumpc();
        if (Traits::eq_int_type(c, Traits::eof())) {
            // Reading the buffer directly does not update the stream's flags; setting this one
            // makes the next call return End at once.
            in.setstate(std::ios::eofbit);
            // A last line without a newline still counts as a line; only a read that got no byte
            // at all is the end.
            if (!any) return LineRead::End;
            break;
        }
        any = true;
        if (Traits::to_char_type(c) == '\n') break;
        // Lets in one byte more than the limit, to leave room for a '\r'. With a limit of 4,
        // "abcd\r\n" is accepted as "abcd", while "abcde\n" still has 5 bytes after the loop and
        // is too long.
        if (line.size() <= limit) {
            line += Traits::to_char_type(c);
        } else {
            tooLong = true;
        }
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (tooLong || line.size() > limit) {
        line.clear();
        return LineRead::TooLong;
    }
    return LineRead::Line;
}

std::string Quote(std::string_view text) {
    std::string quoted = "\"";
    std::size_t shown = 0;
    for (const char c : text) {
        // Counts bytes of the input, not of the output: an escaped byte is one of the 40 though it
        // prints as four characters. Exactly 40 bytes are shown without the dots.
        if (shown == kQuotedChars) {
            quoted += "...";
            break;
        }
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            quoted += c;
        } else {
            quoted += fmt::format("\\x{:02X}", byte);
        }
        ++shown;
    }
    return quoted + "\"";
}

}  // namespace engine::automation
