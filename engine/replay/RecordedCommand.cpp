/*
 * Splits a recorded line into words and acts on the first: raise calls an event's binding, debug
 * presses or sets a member, and other words do nothing. Errors thrown on the way end as a warning.
 */
#include "engine/replay/RecordedCommand.h"

#include <exception>
#include <vector>

#include "engine/automation/Arguments.h"
#include "engine/automation/Registry.h"
#include "engine/core/Log.h"

namespace engine::replay {
namespace {

using automation::Registry;

// CarryOut has made sure of two words; those after the event's name become its arguments, possibly
// none.
void RaiseEvent(const std::vector<std::string>& words, Registry& registry) {
    const automation::EventBinding* binding = registry.FindEvent(words.at(1));
    if (!binding || !binding->raise) throw automation::CommandError("no such event to raise");
    const auto raise = binding->raise;
    raise(std::vector<std::string>(words.begin() + 2, words.end()));
}

void SetDebugMember(const std::vector<std::string>& words, Registry& registry) {
    const automation::DebugMember* found = registry.FindDebugMember(words.at(1));
    if (!found) throw automation::CommandError("no such debug member");
    // Works on a copy, so the call does not depend on the registry's entry staying in place.
    const automation::DebugMember member = *found;
    // Press comes before set, and a set without a value is passed over.
    if (member.press) {
        member.press();
    } else if (member.set && words.size() > 2) {
        member.set(words[2]);
    }
}

}  // namespace

void CarryOut(const std::string& line, Registry& registry) {
    const std::vector<std::string> words = automation::SplitWords(line);
    try {
        if (words.size() < 2) throw automation::CommandError("it names nothing to act on");
        if (words[0] == "raise") RaiseEvent(words, registry);
        if (words[0] == "debug") SetDebugMember(words, registry);
    } catch (const std::exception& e) {
        Debug::LogWarningf("the recorded command {} failed: {}", automation::Quote(line), e.what());
    }
}

}  // namespace engine::replay
