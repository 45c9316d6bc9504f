#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/automation/Json.h"
#include "engine/core/FrameSubsystem.h"
#include "engine/core/Vector3.h"

namespace engine {
class Engine;
}

namespace engine::automation {

// Builds the arguments of one raise as JSON, only for a listener that wants them.
using ArgumentsFn = std::function<Json()>;
using RaiseListener = std::function<void(const std::string& event, const ArgumentsFn& args)>;

// One event of the game, as scripts name it.
struct EventBinding {
    std::string name;  // "GameEvents.GameStart"
    // The payload's types in words ("none", "bool", "Player*, Vector3"), for messages.
    std::string payload;
    // Raises it from the words after its name; throws CommandError on bad words. Empty when the
    // payload is nothing a script can write.
    std::function<void(const std::vector<std::string>& args)> raise;
    // Puts an observer on the event that reports every raise before any handler runs; an empty
    // observer takes it off again.
    std::function<void(std::function<void(const ArgumentsFn&)> observer)> watch;
};

// A debug option (get and set) or a debug button (press), as the debug panel offers them.
struct DebugMember {
    std::string name;
    std::string type;  // "bool", "int", "float", "button": shown in messages
    std::function<Json()> get;
    std::function<void(std::string_view value)> set;  // throws CommandError on a bad value
    std::function<void()> press;                      // set for a button instead of get/set
    // What `debug` alone lists of it.
    std::string category;
    Json min, max, step;  // null where the member has none
    bool listed = true;   // false for a second name of a listed member
};

// A named part of the state snapshot; an empty provider shows as null.
struct StateSection {
    std::string key;
    std::function<Json()> provider;
};

// Where the game plugs in what only it knows: its events, its parts of the state snapshot, its
// debug members, its saved data, its player bot and its buttons. The driver finds everything
// here by name, so a part that registers later works with it unchanged. One per engine run.
class Registry final : public FrameSubsystem {
  public:
    static constexpr SubsystemOrder kOrder = SubsystemOrder::Automation;

    using ButtonFinder = std::function<std::optional<Vector2>(const std::string& name)>;

    static Registry& Of(Engine& engine);

    Registry() = default;
    ~Registry() override;
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // Installs the event's observer. A second binding of a name replaces the first.
    void AddEvent(EventBinding binding);
    const EventBinding* FindEvent(std::string_view name) const;
    const std::vector<EventBinding>& events() const { return events_; }

    // Listeners hear every raise of every bound event, in raising order.
    int AddRaiseListener(RaiseListener listener);
    void RemoveRaiseListener(int id);

    // Replaces the section of that key where it is, or appends it.
    void SetStateSection(std::string key, std::function<Json()> provider);
    const std::vector<StateSection>& stateSections() const { return sections_; }

    void AddDebugMember(DebugMember member);
    const DebugMember* FindDebugMember(std::string_view name) const;
    const std::vector<DebugMember>& debugMembers() const { return debugMembers_; }

    // Every saved value, decoded.
    void SetPrefsProvider(std::function<Json()> provider) { prefs_ = std::move(provider); }
    const std::function<Json()>& prefsProvider() const { return prefs_; }
    // Switches the player bot on or off.
    void SetAutoplay(std::function<void(bool on)> autoplay) { autoplay_ = std::move(autoplay); }
    const std::function<void(bool)>& autoplay() const { return autoplay_; }
    // The screen position of the centre of the active, interactable button whose object has
    // that name, or nothing.
    void SetButtonFinder(ButtonFinder finder) { buttonFinder_ = std::move(finder); }
    const ButtonFinder& buttonFinder() const { return buttonFinder_; }

  private:
    void Dispatch(std::size_t event, const ArgumentsFn& args);

    std::vector<EventBinding> events_;
    std::vector<std::pair<int, RaiseListener>> listeners_;
    int nextListener_ = 1;
    std::vector<StateSection> sections_;
    std::vector<DebugMember> debugMembers_;
    std::function<Json()> prefs_;
    std::function<void(bool)> autoplay_;
    ButtonFinder buttonFinder_;
};

}  // namespace engine::automation
