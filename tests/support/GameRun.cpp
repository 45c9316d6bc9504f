/*
 * Turns a finished run's stdout into JSON lines and matches its replies to the script that
 * produced them. ReadRun makes two passes: the first sorts the output and hangs the lines echoed
 * before a reply on that reply, the second walks the script and gives each reply its command and
 * line number. Lookups then search those pairs by command text, and throw the pairing problem
 * instead if the two sides did not match.
 */
#include "tests/support/GameRun.h"

#include <fmt/format.h>

#include <sstream>
#include <stdexcept>

namespace testing_support {

namespace {

// The game's limit on a script line, in bytes.
constexpr std::size_t kMaxLineBytes = 4096;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The line as the game reads it: without one '\r' as the line is read and one more as it is
// run, trimmed.
std::string_view Command(std::string_view line) {
    for (int i = 0; i < 2 && !line.empty() && line.back() == '\r'; ++i)
        line.remove_suffix(1);
    return Trimmed(line);
}

// A final '\n' adds no empty line, but empty lines in between are kept, so an index here is a line
// number less one.
std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

}  // namespace

bool IsAnswered(std::string_view line) {
    std::string_view read = line;
    if (!read.empty() && read.back() == '\r') read.remove_suffix(1);
    // Measured before trimming and before the comment test, so 4097 bytes of spaces or of a '#'
    // line still count as answered, while 4096 bytes and a '\r' do not exceed the limit.
    if (read.size() > kMaxLineBytes) return true;
    const std::string_view command = Command(line);
    return !command.empty() && command.front() != '#';
}

// Holds a view of the answers, not a copy, so the run they belong to must outlive it.
Answers::Answers(std::span<const Answer> answers, std::string where, std::string problem)
    : answers_(answers), where_(std::move(where)), problem_(std::move(problem)) {}

const Answer& Answers::Find(std::string_view command) const {
    if (!problem_.empty()) throw std::runtime_error(problem_);
    for (const Answer& a : answers_) {
        if (a.command == command) return a;
    }
    throw std::runtime_error(fmt::format("no reply to \"{}\" {}", command, where_));
}

std::vector<Json> Answers::RepliesTo(std::string_view command) const {
    if (!problem_.empty()) throw std::runtime_error(problem_);
    // Unlike in Find, no match is not an error here: the list comes back empty.
    std::vector<Json> replies;
    for (const Answer& a : answers_) {
        if (a.command == command) replies.push_back(a.reply);
    }
    return replies;
}

Answers Answers::After(std::string_view command) const {
    const Answer& anchor = Find(command);
    // Find returns a reference into answers_, so the pointer difference is its index: an anchor at
    // index 2 leaves the answers from 3 on, possibly none.
    const auto next = static_cast<std::size_t>(&anchor - answers_.data()) + 1;
    return Answers(answers_.subspan(next),
                   fmt::format("after \"{}\" (line {})", command, anchor.lineNumber), problem_);
}

const Json* GameRun::FirstRaise(const std::string& event) const {
    for (const Json& line : lines) {
        if (line.contains("event") && !line.contains("ok") && line["event"] == event) return &line;
    }
    return nullptr;
}

std::vector<std::string> GameRun::ErrLines() const {
    return Lines(err);
}

std::string ScriptOf(const Launch& launch) {
    for (std::size_t i = 0; i < launch.args.size(); ++i) {
        std::string file;
        if (launch.args[i] == "--script" && i + 1 < launch.args.size()) {
            file = launch.args[i + 1];
        } else if (launch.args[i].starts_with("--script=")) {
            file = launch.args[i].substr(9);
        } else {
            continue;
        }
        return file == "-" ? launch.input : ReadFile(file);
    }
    return "";
}

GameRun ReadRun(Exit exit, std::string_view script) {
    GameRun run;
    static_cast<Exit&>(run) = std::move(exit);
    std::vector<Json> echoed;
    for (const std::string& line : Lines(run.out)) {
        Json parsed = Json::parse(line, nullptr, false);
        if (parsed.is_discarded()) {
            run.notJson.push_back(line);
            continue;
        }
        if (parsed.is_object() && parsed.contains("ok")) {
            run.replies.push_back(parsed);
            // The command and line number stay blank until the script is walked below. Echoed
            // lines that follow the last reply belong to no answer and are kept only in run.lines.
            run.answers.push_back({"", 0, parsed, std::move(echoed)});
            echoed.clear();
        } else {
            echoed.push_back(parsed);
        }
        run.lines.push_back(std::move(parsed));
    }

    // Each reply answers the next answered line; lines after the run ended have none.
    std::size_t next = 0;
    const std::vector<std::string> scriptLines = Lines(script);
    for (std::size_t i = 0; i < scriptLines.size(); ++i) {
        if (!IsAnswered(scriptLines[i])) continue;
        ++run.commandLines;
        if (next == run.answers.size()) continue;
        run.answers[next].command = std::string(Command(scriptLines[i]));
        run.answers[next].lineNumber = static_cast<int>(i + 1);
        ++next;
    }
    // Fewer replies than commands is allowed, as when a run stops early: 2 replies to 5 commands
    // pair the first two. 3 replies to 2 commands leave one over, so no pair can be relied on and
    // all are dropped.
    if (next < run.answers.size()) {
        run.pairingProblem =
            fmt::format("{} replies to a script of {} command lines", run.answers.size(), next);
        run.answers.clear();
    }
    return run;
}

GameRun WaitForRun(Process& game, const std::function<bool()>& stopWhen) {
    return ReadRun(game.Wait(stopWhen), ScriptOf(game.launch()));
}

GameRun RunGame(const Launch& launch) {
    Process game(launch);
    return WaitForRun(game);
}

}  // namespace testing_support
