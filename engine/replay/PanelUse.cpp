/*
 * Turns uses of the debug panel into text lines and applies such lines again through the option
 * setters. PanelUseLine writes the line, RepeatPanelUse splits it, finds the option and parses the
 * value by the option's kind. ReplayedPanel holds one frame's lines from Load until BeforeUpdate
 * runs them in order and drops them.
 */
#include "engine/replay/PanelUse.h"

#include <charconv>
#include <cmath>
#include <exception>

#include <fmt/format.h>

#include "engine/automation/Arguments.h"
#include "engine/core/Engine.h"
#include "engine/debugpanel/DebugOptionsRegistry.h"

namespace engine::replay {
namespace {

// Fills the third place for a button, so that its line still splits into three words.
constexpr const char* kPress = "press";

std::string ValueText(const DebugValue& value) {
    if (const bool* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
    // The shortest text that reads back as the same float.
    return fmt::format("{}", std::get<float>(value));
}

DebugValue ValueOf(const DebugOption& option, const std::string& text) {
    using automation::ParseBool;
    using automation::ParseInteger;
    switch (option.kind) {
        case DebugOptionKind::Toggle:
            return ParseBool(text, option.member);
        case DebugOptionKind::Integer:
            // The parser is given the int range, so the cast cannot lose digits.
            return static_cast<int>(ParseInteger(text, INT32_MIN, INT32_MAX, option.member));
        default: {
            // Read as a float, not through a double: the shortest text of a float rounds back
            // to it only that way.
            float v = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
            // The whole text must be used up, so "1.5x" is refused, and so is "inf", which
            // from_chars itself accepts.
            if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) {
                throw automation::CommandError(
                    fmt::format("{} is no number", automation::Quote(text)));
            }
            return v;
        }
    }
}

// Null when the place is past the last container or no member matches; of two options with the
// same member, the first is taken.
const DebugOption* Find(DebugOptionsRegistry& registry, std::size_t container,
                        const std::string& member) {
    if (container >= registry.containers().size()) return nullptr;
    for (const DebugOption& o : registry.containers()[container]->debugOptions()) {
        if (o.member == member) return &o;
    }
    return nullptr;
}

}  // namespace

// Container 2, member speed and value 0.5 give "2 speed 0.5"; a null value gives "2 speed press".
std::string PanelUseLine(std::size_t container, const DebugOption& option,
                         const DebugValue* value) {
    return fmt::format("{} {} {}", container, option.member, value ? ValueText(*value) : kPress);
}

void RepeatPanelUse(const std::string& line, DebugOptionsRegistry& registry) {
    const std::vector<std::string> words = automation::SplitWords(line);
    try {
        if (words.size() != 3) throw automation::CommandError("it is not CONTAINER MEMBER VALUE");
        const auto container = static_cast<std::size_t>(
            automation::ParseInteger(words[0], 0, INT32_MAX, "the container"));
        const DebugOption* option = Find(registry, container, words[1]);
        if (!option) throw automation::CommandError("the panel has no such option");
        // Buttons are settled first, so their third word never reaches ValueOf, which would try to
        // read it as a number.
        if (option->kind == DebugOptionKind::Button) {
            if (option->press) option->press();
        } else if (option->set) {
            option->set(ValueOf(*option, words[2]));
        }
    } catch (const std::exception& e) {
        // Failures end here, a throwing setter's included, so the frame's remaining lines still
        // run.
        Debug::LogWarningf("the recorded use of the debug panel {} failed: {}",
                           automation::Quote(line), e.what());
    }
}

ReplayedPanel& ReplayedPanel::Of(Engine& engine) {
    return engine.Subsystem<ReplayedPanel>();
}

void ReplayedPanel::BeforeUpdate() {
    if (uses_.empty()) return;
    DebugOptionsRegistry& registry = DebugOptionsRegistry::Of(Engine::Current());
    for (const std::string& line : uses_)
        RepeatPanelUse(line, registry);
    // Without this, a frame for which nothing was loaded would repeat the previous uses.
    uses_.clear();
}

}  // namespace engine::replay
