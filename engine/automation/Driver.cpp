/*
 * Reads script lines, runs the command each one names against the engine, and writes one JSON
 * reply for each. Execute cleans and checks a line, Dispatch finds its handler in the Commands
 * table, and handlers report trouble by throwing CommandError, which Execute turns into an error
 * reply. Handlers that let the game advance go through Frame, which notes a failed game in
 * gameFailed_ and throws when the game quits. Finish ends the run once, and its results,
 * gameFailed_ and unsaved_, decide the exit code.
 */
#include "engine/automation/Driver.h"

#include <cmath>
#include <exception>

#include <fmt/format.h>

#include "engine/automation/Arguments.h"
#include "engine/automation/Guard.h"
#include "engine/automation/Registry.h"
#include "engine/automation/SceneTree.h"
#include "engine/automation/StateSnapshot.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/Screenshot.h"
#include "engine/render/ShownFrames.h"
#include "engine/services/SavedData.h"

namespace engine::automation {
namespace {

// A clock counts as having reached a mark when this little short of it, as frame routines do:
// sixty steps of 1/60 s add up to a shade under one second.
constexpr double kClockSlack = 1e-9;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The first byte a script line may not hold: control characters other than the tab.
std::size_t FindControlByte(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Plain char may be signed; without the cast, UTF-8 bytes from 0x80 up would be negative
        // and count as below 0x20.
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte < 0x20 && byte != '\t') || byte == 0x7f) return i;
    }
    return std::string_view::npos;
}

Json Ok() {
    Json reply;
    reply["ok"] = true;
    return reply;
}

bool ParseSwitch(const std::string& word, std::string_view command) {
    if (word == "on") return true;
    if (word == "off") return false;
    throw CommandError(fmt::format("{}: say on or off, not {}", command, Quote(word)));
}

}  // namespace

// The members are initialised in the order they are declared, so options_ is already filled when
// trace_ reads options_.trace from it; the parameter has been moved from by then.
Driver::Driver(Engine& engine, Registry& registry, std::ostream& out, Options options)
    : engine_(engine),
      registry_(registry),
      out_(out),
      options_(std::move(options)),
      trace_(engine, registry, out, options_.trace) {}

// One table serves the lookup, the list in the unknown-command error and CommandNames, so a new
// command needs a single entry here besides its handler.
const std::vector<Driver::Command>& Driver::Commands() {
    static const std::vector<Command> commands = {
        {"step", &Driver::Step},         {"wait", &Driver::Wait},
        {"waitreal", &Driver::WaitReal}, {"until", &Driver::Until},
        {"tap", &Driver::Tap},           {"press", &Driver::Press},
        {"click", &Driver::Click},       {"state", &Driver::State},
        {"tree", &Driver::Tree},         {"raise", &Driver::Raise},
        {"debug", &Driver::Debug},       {"prefs", &Driver::Prefs},
        {"trace", &Driver::Trace},       {"autoplay", &Driver::Autoplay},
        {"quit", &Driver::Quit},         {"screenshot", &Driver::Screenshot},
        {"key", &Driver::KeyPress},      {"resize", &Driver::Resize},
    };
    return commands;
}

std::vector<std::string_view> Driver::CommandNames() {
    std::vector<std::string_view> names;
    for (const Command& command : Commands())
        names.push_back(command.name);
    return names;
}

int Driver::Run(std::istream& script) {
    std::string line;
    while (!finished_) {
        const LineRead read = ReadLine(script, line, kMaxLineBytes);
        if (read == LineRead::End) break;
        if (read == LineRead::TooLong) {
            // An overlong line still gets its one reply, and the loop goes on with the next line.
            Reply({{"ok", false},
                   {"error", fmt::format("the line is longer than {} bytes", kMaxLineBytes)}});
            continue;
        }
        Execute(line);
    }
    // Covers a script that ends without quit. After a quit this call does nothing, because
    // finished_ is already set.
    Finish();
    return exitCode();
}

bool Driver::Execute(std::string_view text) {
    // Run has already bounded its lines; this check serves callers that hand a line to Execute
    // directly.
    if (text.size() > kMaxLineBytes) {
        Reply({{"ok", false},
               {"error", fmt::format("the line is longer than {} bytes", kMaxLineBytes)}});
        return !finished_;
    }
    // A script with CRLF line ends leaves a carriage return here. It has to go before Trim, which
    // strips just spaces and tabs, or FindControlByte would refuse the line.
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    text = Trim(text);
    if (text.empty() || text.front() == '#') return !finished_;
    Json reply;
    try {
        // Thrown inside the try, so a command sent after the end still gets an error reply, while
        // blank lines and comments were skipped above without one.
        if (finished_) throw CommandError("the run is over: the game has quit");
        // The column counts from 1 in the trimmed text: a bad byte right after "step" is at index
        // 4 and is reported as column 5.
        if (const std::size_t at = FindControlByte(text); at != std::string_view::npos) {
            throw CommandError(fmt::format("the line holds the control byte 0x{:02X} at column {}",
                                           static_cast<unsigned char>(text[at]), at + 1));
        }
        Line line;
        line.words = SplitWords(text);
        // The text is trimmed and not empty, so the command word starts at offset 0 and its length
        // marks where the rest begins. For "click  Play Again" the rest is "Play Again", with the
        // space inside the name kept.
        const std::size_t afterCommand = line.words.front().size();
        line.rest = std::string(Trim(text.substr(afterCommand)));
        reply = Dispatch(line);
    } catch (const CommandError& e) {
        reply = {{"ok", false}, {"error", e.what()}};
    } catch (const std::exception& e) {
        reply = {{"ok", false}, {"error", fmt::format("the command failed: {}", e.what())}};
    } catch (...) {
        reply = {{"ok", false}, {"error", "the command failed"}};
    }
    Reply(reply);
    // The reply goes out before the run is ended, so the script learns why. This also catches a
    // quit requested outside a frame, such as by the handler of a raised event.
    if (!finished_ && (gameFailed_ || engine_.quitRequested())) Finish();
    return !finished_;
}

// Names are matched exactly and in full, with case counting. An unknown one is answered with the
// whole list of commands in table order.
Json Driver::Dispatch(const Line& line) {
    const std::string& name = line.words.front();
    for (const Command& command : Commands()) {
        if (command.name == name) return (this->*command.run)(line);
    }
    std::string known;
    for (const Command& command : Commands())
        known += (known.empty() ? "" : ", ") + std::string(command.name);
    throw CommandError(fmt::format("unknown command {}; the commands are {}", Quote(name), known));
}

void Driver::Reply(const Json& reply) {
    // The flush lets a program at the other end of a pipe read this answer before it sends its
    // next command.
    out_ << ToLine(reply) << '\n' << std::flush;
    // Nobody can read the answers any more: running on would only act blind.
    if (!out_ && !finished_) {
        engine::Debug::LogError("the script's output is closed; quitting");
        Finish();
    }
}

void Driver::Finish() {
    if (finished_) return;
    // Set before any callback runs, so a call to Finish made during the shutdown returns at once
    // and does not start a second one.
    finished_ = true;
    try {
        if (options_.beforeShutdown) options_.beforeShutdown();
        engine_.Shutdown();
    } catch (const std::exception& e) {
        // A failure here does not reach the caller as an exception; it shows in the exit code,
        // which becomes 1.
        gameFailed_ = true;
        engine::Debug::LogErrorf("the game failed while quitting: {}", e.what());
    }
    // Counted after the shutdown, which commits the saved data, so what is left is what could not
    // be written. Quit and exitCode both rely on this number.
    unsaved_ = UnsavedValues(engine_);
}

// A failure in the game sets gameFailed_ before throwing, so Execute ends the run once the error
// is sent. The exception also breaks any loop of frames in the calling command: if frame 3 of
// "step 10" fails, the other seven do not run.
void Driver::Frame() {
    try {
        engine_.RunFrame();
    } catch (const std::exception& e) {
        gameFailed_ = true;
        throw CommandError(
            fmt::format("the game failed in frame {}: {}", engine_.time().frameCount, e.what()));
    } catch (...) {
        gameFailed_ = true;
        throw CommandError(fmt::format("the game failed in frame {}", engine_.time().frameCount));
    }
    // Called outside the try, so an exception from this hook is not counted as a failure of the
    // game.
    if (options_.afterFrame) options_.afterFrame();
    // A quit by the game also stops the command with an error, but leaves gameFailed_ alone, so by
    // itself it does not change the exit code.
    if (engine_.quitRequested()) {
        throw CommandError(fmt::format("the game quit in frame {}", engine_.time().frameCount));
    }
}

// Handlers call this after their own checks on the command and its target, so a line naming an
// unknown event or member is not reported.
void Driver::Acted(const Line& line) {
    if (options_.onAction) options_.onAction(line.words.front() + " " + line.rest);
}

Json Driver::Clock() const {
    Json reply = Ok();
    reply["frame"] = engine_.time().frameCount;
    reply["time"] = engine_.time().time;
    return reply;
}

namespace {

void ExpectArguments(const std::vector<std::string>& words, std::size_t min, std::size_t max,
                     std::string_view usage) {
    // The command word itself is not an argument: "press 10 20" holds three words and gives two.
    const std::size_t given = words.size() - 1;
    if (given < min || given > max) throw CommandError(fmt::format("usage: {}", usage));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Running frames

Json Driver::Step(const Line& line) {
    ExpectArguments(line.words, 0, 1, "step [FRAMES]");
    // A bare "step" runs one frame; "step 0" is allowed, runs none and just reports the clock.
    const std::int64_t frames =
        line.words.size() > 1
            ? ParseInteger(line.words[1], 0, kMaxStepFrames, "step: the frame count")
            : 1;
    for (std::int64_t i = 0; i < frames; ++i)
        Frame();
    return Clock();
}

Json Driver::Wait(const Line& line) {
    ExpectArguments(line.words, 1, 1, "wait SECONDS");
    const double seconds = ParseNumber(line.words[1], 0, kMaxWaitSeconds, "wait: the seconds");
    // Held by reference, because the loop below must see the clock move as Frame advances it.
    const TimeState& time = engine_.time();
    const double target = time.time + seconds;
    // Game time can stand still (a time scale of 0); the unscaled clock bounds the wait.
    const double giveUp = time.unscaledTime + kMaxWaitSeconds;
    while (time.time < target - kClockSlack) {
        if (time.unscaledTime >= giveUp - kClockSlack) {
            throw CommandError(fmt::format(
                "wait: game time moved only {} of {} s in {} s of the unscaled clock (time "
                "scale {})",
                time.time - (target - seconds), seconds, kMaxWaitSeconds, time.timeScale));
        }
        Frame();
    }
    return Clock();
}

Json Driver::WaitReal(const Line& line) {
    ExpectArguments(line.words, 1, 1, "waitreal SECONDS");
    const double seconds = ParseNumber(line.words[1], 0, kMaxWaitSeconds, "waitreal: the seconds");
    const TimeState& time = engine_.time();
    // Measured on the unscaled clock, so a paused or slowed game does not hold this wait up.
    const double target = time.unscaledTime + seconds;
    while (time.unscaledTime < target - kClockSlack)
        Frame();
    return Clock();
}

Json Driver::Until(const Line& line) {
    ExpectArguments(line.words, 2, 3, "until event HUB.EVENT [SECONDS]");
    if (line.words[1] != "event") {
        throw CommandError(
            fmt::format("until: only \"until event HUB.EVENT [SECONDS]\" is "
                        "known, not {}",
                        Quote(line.words[1])));
    }
    const EventBinding* binding = registry_.FindEvent(line.words[2]);
    if (!binding) {
        throw CommandError(fmt::format("until: no event named {}", Quote(line.words[2])));
    }
    const double seconds =
        line.words.size() > 3 ? ParseNumber(line.words[3], 0, kMaxWaitSeconds, "until: the seconds")
                              : kDefaultUntilSeconds;
    bool raised = false;
    // A copy, since frames run below and the game may bind more events meanwhile, which could
    // leave the binding pointer dangling.
    const std::string name = binding->name;
    // The listener refers to locals of this call, so it must be removed on every way out,
    // including when Frame throws. Left in place, the next raise would write to a dead variable.
    const int listener =
        registry_.AddRaiseListener([&raised, &name](const std::string& event, const ArgumentsFn&) {
            if (event == name) raised = true;
        });
    const TimeState& time = engine_.time();
    const double giveUp = time.unscaledTime + seconds;
    try {
        // The flag is checked between frames, so the frame that raises the event runs to its end.
        // With 0 seconds no frame runs and the command reports that the event was not raised.
        while (!raised && time.unscaledTime < giveUp - kClockSlack)
            Frame();
    } catch (...) {
        registry_.RemoveRaiseListener(listener);
        throw;
    }
    registry_.RemoveRaiseListener(listener);
    if (!raised) {
        throw CommandError(fmt::format("until: {} was not raised within {} s of the unscaled clock",
                                       name, seconds));
    }
    Json reply = Clock();
    reply["event"] = name;
    return reply;
}

// ---------------------------------------------------------------------------------------------
// The pointer

void Driver::PressAt(double x, double y) {
    Platform& platform = engine_.platform();
    const auto fx = static_cast<float>(x);
    const auto fy = static_cast<float>(y);
    platform.Inject({PointerAction::Press, fx, fy});
    Frame();
    platform.Inject({PointerAction::Release, fx, fy});
    Frame();
}

namespace {

Json WithPosition(Json reply, double x, double y) {
    reply["x"] = x;
    reply["y"] = y;
    return reply;
}

}  // namespace

Json Driver::Tap(const Line& line) {
    ExpectArguments(line.words, 1, 1, "tap left|right");
    const std::string& side = line.words[1];
    if (side != "left" && side != "right") {
        throw CommandError(fmt::format("tap: say left or right, not {}", Quote(side)));
    }
    const ScreenSize screen = engine_.platform().screen();
    // Aims at the middle of the chosen half: on an 800 by 600 screen, left is (200, 300) and right
    // is (600, 300).
    const double x = screen.width * (side == "left" ? 0.25 : 0.75);
    const double y = screen.height * 0.5;
    PressAt(x, y);
    return WithPosition(Clock(), x, y);
}

Json Driver::Press(const Line& line) {
    ExpectArguments(line.words, 2, 2, "press X Y");
    // The current size sets the allowed range, so the limits follow an earlier resize.
    const ScreenSize screen = engine_.platform().screen();
    const double x = ParseNumber(line.words[1], 0, screen.width, "press: x");
    const double y = ParseNumber(line.words[2], 0, screen.height, "press: y");
    PressAt(x, y);
    return WithPosition(Clock(), x, y);
}

Json Driver::Click(const Line& line) {
    if (line.rest.empty()) throw CommandError("usage: click NAME");
    // The whole rest of the line is the name, so a button name may contain spaces without quoting.
    const std::string& name = line.rest;
    const Registry::ButtonFinder& finder = registry_.buttonFinder();
    if (!finder) {
        throw CommandError(
            fmt::format("no button named {}: the game has no interface buttons yet", Quote(name)));
    }
    const std::optional<Vector2> centre =
        Guard("click: finding the button", [&] { return finder(name); });
    if (!centre) {
        throw CommandError(
            fmt::format("no button named {} is active and interactable", Quote(name)));
    }
    // A NaN or infinite centre would otherwise be injected as a pointer position and reach the
    // game's hit tests.
    if (!std::isfinite(centre->x) || !std::isfinite(centre->y)) {
        throw CommandError(fmt::format("click: the button {} has no place on screen", Quote(name)));
    }
    PressAt(centre->x, centre->y);
    Json reply = WithPosition(Clock(), centre->x, centre->y);
    reply["button"] = name;
    return reply;
}

// ---------------------------------------------------------------------------------------------
// Looking at the game

Json Driver::State(const Line& line) {
    ExpectArguments(line.words, 0, 0, "state");
    return StateSnapshot(engine_, registry_);
}

Json Driver::Tree(const Line& line) {
    ExpectArguments(line.words, 0, 0, "tree");
    Json reply = Ok();
    reply["activeScene"] = engine_.activeScene().name();
    reply["scenes"] = DumpScenes(engine_);
    return reply;
}

Json Driver::Prefs(const Line& line) {
    ExpectArguments(line.words, 0, 0, "prefs");
    // The provider is optional; without one the command fails with a clear message instead of
    // calling an empty function.
    if (!registry_.prefsProvider()) {
        throw CommandError("prefs: the game keeps no saved data yet");
    }
    Json reply = Ok();
    reply["prefs"] = Guard("prefs: reading the saved data", registry_.prefsProvider());
    return reply;
}

// ---------------------------------------------------------------------------------------------
// Acting on the game

Json Driver::Raise(const Line& line) {
    if (line.words.size() < 2) throw CommandError("usage: raise HUB.EVENT [ARGS]");
    const EventBinding* binding = registry_.FindEvent(line.words[1]);
    if (!binding) {
        throw CommandError(fmt::format(
            "raise: no event named {} (events are named HUB.EVENT, e.g. GameEvents.GameStart)",
            Quote(line.words[1])));
    }
    // An event can be known and still not be raisable: a binding without a raise function names
    // its payload so the script learns why.
    if (!binding->raise) {
        throw CommandError(fmt::format("raise: {} carries {}, which a script cannot give",
                                       binding->name, binding->payload));
    }
    // Skips the command and the event name: "raise HUB.EVENT 3 left" passes "3" and "left".
    const std::vector<std::string> args(line.words.begin() + 2, line.words.end());
    // Copies: a handler may bind more events while this one is being raised.
    const std::string name = binding->name;
    const auto raise = binding->raise;
    Acted(line);
    Guard(fmt::format("raise {}: a handler", name), [&] { raise(args); });
    return Ok();
}

Json Driver::DebugListing() {
    Json members = Json::array();
    for (const DebugMember& m : registry_.debugMembers()) {
        if (!m.listed) continue;
        Json entry;
        entry["member"] = m.name;
        entry["category"] = m.category;
        entry["kind"] = m.type;
        entry["min"] = m.min;
        entry["max"] = m.max;
        entry["step"] = m.step;
        // A member without a getter, such as a button, lists null as its value. If a getter
        // throws, Guard turns that into an error for the whole listing.
        entry["value"] = m.get ? Guard(fmt::format("debug {}", m.name), m.get) : Json();
        members.push_back(std::move(entry));
    }
    Json reply = Ok();
    reply["members"] = std::move(members);
    return reply;
}

Json Driver::Debug(const Line& line) {
    ExpectArguments(line.words, 0, 2, "debug [MEMBER [VALUE]]");
    if (line.words.size() == 1) return DebugListing();
    const DebugMember* member = registry_.FindDebugMember(line.words[1]);
    if (!member) {
        std::string known;
        for (const DebugMember& m : registry_.debugMembers()) {
            if (!m.listed) continue;
            known += fmt::format("{}{} ({})", known.empty() ? "" : ", ", m.name, m.type);
        }
        throw CommandError(fmt::format("debug: no debug member named {}; the members are {}",
                                       Quote(line.words[1]), known.empty() ? "none" : known));
    }
    // Copies: what a member does may register more members.
    const DebugMember chosen = *member;
    Json reply = Ok();
    reply["member"] = chosen.name;
    // A press callback takes precedence and ends the command here, so a button's reply has no
    // value key.
    if (chosen.press) {
        if (line.words.size() > 2) {
            throw CommandError(
                fmt::format("debug: {} is a button and takes no value", chosen.name));
        }
        Acted(line);
        Guard(fmt::format("debug {}", chosen.name), chosen.press);
        return reply;
    }
    if (line.words.size() > 2) {
        if (!chosen.set) throw CommandError(fmt::format("debug: {} cannot be set", chosen.name));
        Acted(line);
        Guard(fmt::format("debug {}", chosen.name), [&] { chosen.set(line.words[2]); });
    }
    // Read back after the set, so the reply shows what the member now holds, which may differ from
    // the word given if the setter adjusts it.
    reply["value"] = chosen.get ? Guard(fmt::format("debug {}", chosen.name), chosen.get) : Json();
    return reply;
}

Json Driver::Trace(const Line& line) {
    ExpectArguments(line.words, 1, 1, "trace on|off");
    trace_.SetEnabled(ParseSwitch(line.words[1], "trace"));
    Json reply = Ok();
    reply["trace"] = trace_.enabled();
    return reply;
}

Json Driver::Autoplay(const Line& line) {
    ExpectArguments(line.words, 1, 1, "autoplay on|off");
    const bool on = ParseSwitch(line.words[1], "autoplay");
    if (!registry_.autoplay()) throw CommandError("autoplay: the game has no player bot yet");
    Acted(line);
    // The guard keeps an exception from the bot's switch from being reported without saying which
    // command caused it.
    Guard("autoplay", [&] { registry_.autoplay()(on); });
    Json reply = Ok();
    reply["autoplay"] = on;
    return reply;
}

Json Driver::Screenshot(const Line& line) {
    if (line.rest.empty()) throw CommandError("usage: screenshot FILE");
    const ShownFrames* renderer = ShownFrames::Find();
    if (!renderer) throw CommandError("no renderer in a headless run");
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
    // The renderer exists but may have nothing to read before the first frame is shown, hence the
    // advice to step.
    if (!renderer->ReadFrame(pixels, width, height)) {
        throw CommandError("screenshot: no frame has been shown yet; step first");
    }
    if (const std::string failed = WritePng(line.rest, width, height, pixels); !failed.empty()) {
        throw CommandError(fmt::format("screenshot: {}", failed));
    }
    Json reply = Ok();
    reply["path"] = line.rest;
    reply["width"] = width;
    reply["height"] = height;
    return reply;
}

Json Driver::KeyPress(const Line& line) {
    // Two arguments are allowed so that a name with one space passes; the name itself is then
    // taken from the rest of the line.
    ExpectArguments(line.words, 1, 2, "key NAME");
    // SDL's names may hold a space ("Keypad Enter").
    const std::string& name = line.rest;
    const std::optional<Key> key = KeyFromName(name);
    if (!key) {
        throw CommandError(fmt::format(
            "key: no key named {}; keys go by their SDL names (Left, Right, Space, Return, "
            "Escape, F1, A)",
            Quote(name)));
    }
    // Key down and key up each get their own frame, as with the pointer in PressAt, so the game
    // sees the key held for one frame.
    engine_.platform().InjectKey({*key, true});
    Frame();
    engine_.platform().InjectKey({*key, false});
    Frame();
    Json reply = Clock();
    reply["key"] = std::string(KeyName(*key));
    return reply;
}

Json Driver::Resize(const Line& line) {
    ExpectArguments(line.words, 2, 2, "resize WIDTH HEIGHT");
    const auto width =
        static_cast<int>(ParseInteger(line.words[1], 1, kMaxScreenSide, "resize: width"));
    const auto height =
        static_cast<int>(ParseInteger(line.words[2], 1, kMaxScreenSide, "resize: height"));
    if (const std::string refused = engine_.platform().Resize({width, height}); !refused.empty()) {
        throw CommandError(fmt::format("resize: {}", refused));
    }
    // The size is read back from the platform, so the reply gives the size in force rather than
    // the one asked for.
    const ScreenSize now = engine_.platform().screen();
    Json reply = Ok();
    reply["width"] = now.width;
    reply["height"] = now.height;
    return reply;
}

Json Driver::Quit(const Line& line) {
    ExpectArguments(line.words, 0, 0, "quit");
    // The shutdown has to come first, because unsaved_ is not known until it is over. Execute
    // sends the reply afterwards.
    Finish();
    // The quit did not do what it promises: this run's progress is not on disk.
    if (unsaved_ > 0) {
        return {{"ok", false},
                {"error", fmt::format("{} changed {} could not be saved", unsaved_,
                                      unsaved_ == 1 ? "value" : "values")},
                {"frame", engine_.time().frameCount}};
    }
    Json reply = Ok();
    reply["frame"] = engine_.time().frameCount;
    return reply;
}

}  // namespace engine::automation
