#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/automation/Json.h"
#include "engine/automation/TraceSink.h"

namespace engine {
class Engine;
}

namespace engine::automation {

class Registry;

// Drives a running game from a script, one command a line, and answers every command with
// exactly one JSON line that has an "ok" key. A bad line is answered with an error and the
// script goes on; nothing a script says can take the game down. Frames run only when a command
// runs them, so a run's output depends on the script and the seed alone.
class Driver {
  public:
    // Lines longer than this are refused unread.
    static constexpr std::size_t kMaxLineBytes = 4096;
    // The most frames one step runs, and the most seconds one wait or until may last.
    static constexpr std::int64_t kMaxStepFrames = 1'000'000;
    static constexpr double kMaxWaitSeconds = 3600;
    static constexpr double kDefaultUntilSeconds = 60;

    struct Options {
        bool trace = false;
        // Called after every frame the driver runs (the launcher checks for an interrupt).
        std::function<void()> afterFrame;
        // Hears every command that changes the game from outside a frame (raise, a debug
        // member set or pressed, autoplay), as its line, right before it acts.
        std::function<void(const std::string& line)> onAction;
        // Called once, after the last frame and before the orderly end of the run.
        std::function<void()> beforeShutdown;
    };

    Driver(Engine& engine, Registry& registry, std::ostream& out, Options options);
    Driver(Engine& engine, Registry& registry, std::ostream& out)
        : Driver(engine, registry, out, Options{}) {}
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Every line of the script until its end or a quit, then the orderly end of the run.
    // Returns the process's exit code: 0, or 1 when the game itself failed or changed values
    // could not be saved.
    int Run(std::istream& script);

    // Answers one line; a blank line or a # comment is skipped without an answer. Returns
    // false once the run is over (quit, or the game quit or failed).
    bool Execute(std::string_view line);

    // The orderly end: quit callbacks run and saved data is committed. Idempotent.
    void Finish();
    bool finished() const { return finished_; }
    int exitCode() const { return gameFailed_ || unsaved_ > 0 ? 1 : 0; }
    TraceSink& trace() { return trace_; }

    // The commands a script may use, in the order the manual lists them.
    static std::vector<std::string_view> CommandNames();

  private:
    struct Line {
        std::vector<std::string> words;  // the command first
        std::string rest;                // the text after the command word, trimmed
    };
    using Handler = Json (Driver::*)(const Line&);
    struct Command {
        std::string_view name;
        Handler run;
    };
    static const std::vector<Command>& Commands();

    void Reply(const Json& reply);
    Json Dispatch(const Line& line);

    // One frame, with the checks after it; throws CommandError when the game quit or failed.
    void Frame();
    Json Clock() const;
    void PressAt(double x, double y);
    void Acted(const Line& line);

    Json Step(const Line& line);
    Json Wait(const Line& line);
    Json WaitReal(const Line& line);
    Json Until(const Line& line);
    Json Tap(const Line& line);
    Json Press(const Line& line);
    Json Click(const Line& line);
    Json State(const Line& line);
    Json Tree(const Line& line);
    Json Raise(const Line& line);
    Json Debug(const Line& line);
    Json DebugListing();
    Json Prefs(const Line& line);
    Json Trace(const Line& line);
    Json Autoplay(const Line& line);
    Json Screenshot(const Line& line);
    Json KeyPress(const Line& line);
    Json Resize(const Line& line);
    Json Quit(const Line& line);

    Engine& engine_;
    Registry& registry_;
    std::ostream& out_;
    Options options_;
    TraceSink trace_;
    bool finished_ = false;
    bool gameFailed_ = false;
    std::size_t unsaved_ = 0;  // values the quit could not save
};

}  // namespace engine::automation
