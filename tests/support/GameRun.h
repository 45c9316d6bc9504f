#pragma once

// A run of the real game read back: its JSON lines, and each reply paired with the script line
// it answers (the game answers every command line with exactly one reply, in order), so that a
// check asks for the reply to "state" after "wait 2" instead of counting replies, and a line
// added to a script leaves the other checks alone.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/Process.h"

namespace testing_support {

using Json = nlohmann::ordered_json;

// Whether the game answers this script line (given without its '\n'): every line but blank
// ones and comments, and any line too long to read.
bool IsAnswered(std::string_view line);

// One answered script line and what came of it.
struct Answer {
    std::string command;  // the line as the game reads it, trimmed
    int lineNumber = 0;   // in the script, from 1
    Json reply;
    std::vector<Json> echoed;  // the lines echoed while it ran (trace, debug), in order
};

// The answers of a run from some command on. A command is named by its whole line
// ("until event GameEvents.GameStart 5"); a lookup that finds nothing throws, naming what it
// looked for.
class Answers {
  public:
    Answers(std::span<const Answer> answers, std::string where, std::string problem = "");

    // The reply to the first line reading `command`.
    const Json& ReplyTo(std::string_view command) const { return Find(command).reply; }
    // The replies to every line reading `command`, in order.
    std::vector<Json> RepliesTo(std::string_view command) const;
    // The lines echoed while the first line reading `command` ran.
    const std::vector<Json>& EchoedDuring(std::string_view command) const {
        return Find(command).echoed;
    }
    // The answers after the first line reading `command`.
    Answers After(std::string_view command) const;
    // The reply to the first "state" after the first line reading `command`.
    const Json& StateAfter(std::string_view command) const {
        return After(command).ReplyTo("state");
    }

  private:
    const Answer& Find(std::string_view command) const;

    std::span<const Answer> answers_;
    std::string where_;    // the place in the script, for messages
    std::string problem_;  // why replies and lines do not pair, if they do not
};

struct GameRun : Exit {
    std::vector<Json> lines;           // every JSON line of stdout
    std::vector<Json> replies;         // the lines that answer a command
    std::vector<std::string> notJson;  // stdout's other lines
    std::vector<Answer> answers;       // the replies with the script lines they answer
    std::string pairingProblem;        // why there are none, if there are none
    std::size_t commandLines = 0;      // the script's lines that get a reply when read

    Answers Script() const { return Answers(answers, "in the script", pairingProblem); }
    const Json& ReplyTo(std::string_view command) const { return Script().ReplyTo(command); }
    std::vector<Json> RepliesTo(std::string_view command) const {
        return Script().RepliesTo(command);
    }
    const std::vector<Json>& EchoedDuring(std::string_view command) const {
        return Script().EchoedDuring(command);
    }
    Answers After(std::string_view command) const { return Script().After(command); }
    const Json& StateAfter(std::string_view command) const { return Script().StateAfter(command); }

    // The first traced raise of that event ("GameEvents.LevelLoaded"), or null.
    const Json* FirstRaise(const std::string& event) const;
    std::vector<std::string> ErrLines() const;
};

// The script a launch of the game runs: the file after --script, or the launch's standard
// input for "-"; empty for none.
std::string ScriptOf(const Launch& launch);
// Reads a finished run of that script.
GameRun ReadRun(Exit exit, std::string_view script);
// Waits for a started game's end (see Process::Wait) and reads the run.
GameRun WaitForRun(Process& game, const std::function<bool()>& stopWhen = {});
// Runs the game to its end and reads the run.
GameRun RunGame(const Launch& launch);

}  // namespace testing_support
