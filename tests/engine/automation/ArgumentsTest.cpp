/*
 * Pins down how automation commands are read and how replies are written. The first tests cover
 * the strict parsers, which throw CommandError for anything but a whole, in-range value, then the
 * splitting, quoting and bounded reading of lines. The last ones check that replies stay valid
 * one-line JSON even for values and bytes JSON cannot hold.
 */
#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include <gmock/gmock.h>

#include "engine/automation/Arguments.h"
#include "engine/automation/Json.h"

using engine::automation::CommandError;
using engine::automation::Json;
using engine::automation::LineRead;

namespace {

TEST(AutomationArguments, IntegersAreReadStrictlyWithinTheirRange) {
    using engine::automation::ParseInteger;
    EXPECT_EQ(ParseInteger("0", 0, 10, "n"), 0);
    EXPECT_EQ(ParseInteger("10", 0, 10, "n"), 10);
    EXPECT_EQ(ParseInteger("-3", -5, 5, "n"), -3);
    // Beyond the range, this covers text that a lenient parser would accept in part or after
    // trimming, such as "5x", " 1" or "1.5", and a number too large for 64 bits.
    for (const char* bad : {"", "11", "-1", "1.5", "1e3", "0x10", "+1", " 1", "1 ", "abc",
                            "99999999999999999999", "nan", "5x"}) {
        EXPECT_THROW(ParseInteger(bad, 0, 10, "n"), CommandError) << bad;
    }
    try {
        ParseInteger("-1", 0, 1000000, "step: the frame count");
        FAIL();
    } catch (const CommandError& e) {
        // The caller's label opens the message, followed by the allowed range and the quoted
        // input, so a user can see which argument was wrong.
        EXPECT_STREQ(e.what(),
                     "step: the frame count must be a whole number from 0 to 1000000, not \"-1\"");
    }
}

TEST(AutomationArguments, NumbersRefuseNonFiniteAndOutOfRangeValues) {
    using engine::automation::ParseNumber;
    EXPECT_DOUBLE_EQ(ParseNumber("0.5", 0, 3600, "s"), 0.5);
    EXPECT_DOUBLE_EQ(ParseNumber("1e-3", 0, 3600, "s"), 0.001);
    EXPECT_DOUBLE_EQ(ParseNumber("3600", 0, 3600, "s"), 3600);
    EXPECT_DOUBLE_EQ(ParseNumber("-2.5", -10, 10, "s"), -2.5);
    // "1e400" is well formed but too large for a double, and "3600.001" is only just out of range.
    // "." and "e5" lack the digits a number needs.
    for (const char* bad : {"", "nan", "NaN", "inf", "-inf", "infinity", "1e400", "3600.001",
                            "-0.1", "1,5", "0.5s", "--1", ".", "e5"}) {
        EXPECT_THROW(ParseNumber(bad, 0, 3600, "s"), CommandError) << bad;
    }
}

TEST(AutomationArguments, BoolsAreTrueOrFalse) {
    using engine::automation::ParseBool;
    EXPECT_TRUE(ParseBool("true", "b"));
    EXPECT_FALSE(ParseBool("false", "b"));
    // The match is exact: no other case, no digits, and no longer word that merely begins with
    // "false".
    for (const char* bad : {"", "True", "1", "yes", "falsey"})
        EXPECT_THROW(ParseBool(bad, "b"), CommandError) << bad;
}

TEST(AutomationArguments, WordsSplitOnSpacesAndTabs) {
    // Runs of spaces and tabs count as one separator, and those at either end produce no empty
    // words.
    EXPECT_THAT(engine::automation::SplitWords("  raise\tDebugEvents.ChangeFOV   10 "),
                testing::ElementsAre("raise", "DebugEvents.ChangeFOV", "10"));
    EXPECT_TRUE(engine::automation::SplitWords(" \t ").empty());
}

TEST(AutomationArguments, QuotingEscapesBinaryAndShortensLongText) {
    using engine::automation::Quote;
    // An inner quote is left as it is: the result is for people to read, not for parsing back.
    EXPECT_EQ(Quote("ab\"c"), "\"ab\"c\"");
    // The length is given because the text contains a zero byte, at which a plain literal would
    // end. Unprintable bytes become \x and two capital hex digits.
    EXPECT_EQ(Quote(std::string("a\0\xff\n", 4)), "\"a\\x00\\xFF\\x0A\"");
    // Only the first 40 characters are kept, and the dots mark the cut.
    EXPECT_EQ(Quote(std::string(100, 'x')), "\"" + std::string(40, 'x') + "...\"");
}

TEST(AutomationArguments, LinesAreReadWithoutTheirEndsAndOverlongOnesAreDropped) {
    std::istringstream in("step 1\r\n" + std::string(50, 'x') + "\nstate\n\nlast");
    std::string line;
    using engine::automation::ReadLine;
    EXPECT_EQ(ReadLine(in, line, 10), LineRead::Line);
    EXPECT_EQ(line, "step 1");
    // The overlong line is consumed up to its newline, so the next read starts cleanly at "state"
    // and not in the middle of the x's.
    EXPECT_EQ(ReadLine(in, line, 10), LineRead::TooLong);
    EXPECT_EQ(ReadLine(in, line, 10), LineRead::Line);
    EXPECT_EQ(line, "state");
    EXPECT_EQ(ReadLine(in, line, 10), LineRead::Line);
    // An empty line is still a line and must not be mistaken for the end of the input.
    EXPECT_EQ(line, "");
    EXPECT_EQ(ReadLine(in, line, 10), LineRead::Line);
    // The last line counts even without a newline after it; after that, End is returned however
    // often it is asked.
    EXPECT_EQ(line, "last");
    EXPECT_EQ(ReadLine(in, line, 10), LineRead::End);
    EXPECT_EQ(ReadLine(in, line, 10), LineRead::End);
}

TEST(AutomationArguments, ALineOfExactlyTheLimitIsKeptAndNulBytesStayInIt) {
    std::istringstream in(std::string("abc\0e", 5) + "\r\n" + "abcdef\n");
    std::string line;
    // The limit applies to the text without its line end: five bytes plus \r\n fit into 5, and the
    // zero byte counts as one of them. The six letters that follow do not fit.
    EXPECT_EQ(engine::automation::ReadLine(in, line, 5), LineRead::Line);
    EXPECT_EQ(line, std::string("abc\0e", 5));
    EXPECT_EQ(engine::automation::ReadLine(in, line, 5), LineRead::TooLong);
}

TEST(AutomationJson, FloatsPrintAsTheirShortestDecimal) {
    using engine::automation::FloatValue;
    using engine::automation::ToLine;
    // Widened to double, 0.1f would print as 0.10000000149011612; the shortest decimal that gives
    // the same float back is wanted.
    EXPECT_EQ(ToLine(FloatValue(0.1f)), "0.1");
    EXPECT_EQ(ToLine(FloatValue(-2.5f)), "-2.5");
    // JSON has no NaN or infinity, so both are written as null.
    EXPECT_EQ(ToLine(FloatValue(std::numeric_limits<float>::quiet_NaN())), "null");
    EXPECT_EQ(ToLine(FloatValue(std::numeric_limits<float>::infinity())), "null");
    // Whole components keep their ".0", so a reader sees a decimal number in all positions.
    EXPECT_EQ(ToLine(Json::array({engine::automation::VectorValue({1, 0.5f, -3})})),
              "[[1.0,0.5,-3.0]]");
    EXPECT_EQ(ToLine(engine::automation::ColorValue({0, 0, 1, 1})), "[0.0,0.0,1.0,1.0]");
}

TEST(AutomationJson, TextThatIsNotUtf8NeverBreaksALine) {
    Json reply;
    reply["name"] = std::string("bad \xff\xfe byte");
    // The two invalid bytes are each replaced by U+FFFD, which is EF BF BD in UTF-8; the text
    // around them survives and nothing is thrown.
    EXPECT_EQ(engine::automation::ToLine(reply),
              "{\"name\":\"bad \xEF\xBF\xBD\xEF\xBF\xBD byte\"}");
}

}  // namespace
