/*
 * Connects the running game to the automation registry, so that scripts can raise and watch its
 * events, take a snapshot of its state and find buttons by name. For events, Bind uses the Payload
 * specialisation of each argument type to turn script words into values and values into JSON. For
 * the snapshot, section functions look up the live objects each time they run and give null where
 * one is absent.
 */
#include "game/app/AutomationBindings.h"

#include <array>
#include <cfloat>
#include <climits>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/automation/Arguments.h"
#include "engine/automation/Registry.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIState.h"
#include "game/app/PresentationBindings.h"
#include "game/app/ScreenBindings.h"
#include "game/audio/AudioBindings.h"
#include "game/combat/Enemy.h"
#include "game/combat/Level.h"
#include "game/combat/Player.h"
#include "game/combat/RoundController.h"
#include "game/core/EventHubs.h"
#include "game/core/FinalResult.h"
#include "game/debug/DebugAutomation.h"
#include "game/saves/PrefsData.h"

namespace hopbrawl {
namespace {

using CleanProject::GameEvents;
using CleanProject::Player;
using CleanProject::PrefsData;
using engine::automation::CommandError;
using engine::automation::Json;

// How each payload type is read from a script word and shown in the trace. Only the plain
// types can be written in a script; a fighter or a level is something only the game can hand
// over.
template <class T>
struct Payload;

template <>
struct Payload<bool> {
    static constexpr const char* kName = "bool";
    static constexpr bool kScriptable = true;
    static bool Parse(std::string_view word, std::string_view what) {
        return engine::automation::ParseBool(word, what);
    }
    static Json Format(bool v) { return v; }
};

template <>
struct Payload<int> {
    static constexpr const char* kName = "int";
    static constexpr bool kScriptable = true;
    static int Parse(std::string_view word, std::string_view what) {
        return static_cast<int>(engine::automation::ParseInteger(word, INT_MIN, INT_MAX, what));
    }
    static Json Format(int v) { return v; }
};

template <>
struct Payload<float> {
    static constexpr const char* kName = "float";
    static constexpr bool kScriptable = true;
    static float Parse(std::string_view word, std::string_view what) {
        // Limiting the word to the range of float keeps the cast from overflowing; it may still
        // round, as 0.1 does.
        return static_cast<float>(engine::automation::ParseNumber(word, -FLT_MAX, FLT_MAX, what));
    }
    static Json Format(float v) { return engine::automation::FloatValue(v); }
};

template <>
struct Payload<engine::Vector3> {
    static constexpr const char* kName = "Vector3";
    // With this false, Bind leaves out the raise function, so no Parse is needed here.
    static constexpr bool kScriptable = false;
    static Json Format(engine::Vector3 v) { return engine::automation::VectorValue(v); }
};

// A colour is four words, r g b a, each in [0, 1].
template <>
struct Payload<engine::Color> {
    static constexpr const char* kName = "Color";
    static constexpr bool kScriptable = true;
    static constexpr std::size_t kWords = 4;
    // Unlike the one-word types, this takes a pointer to the first of its words, and the caller
    // must have made sure that four are there. firstArgument counts from 1 and serves the messages
    // only: with 2, a bad blue channel is reported as argument 4.
    static engine::Color Parse(const std::string* words, std::size_t firstArgument,
                               std::string_view event) {
        float c[4];
        for (std::size_t i = 0; i < 4; ++i) {
            c[i] = static_cast<float>(engine::automation::ParseNumber(
                words[i], 0, 1, fmt::format("raise {}: argument {}", event, firstArgument + i)));
        }
        return {c[0], c[1], c[2], c[3]};
    }
    static Json Format(engine::Color c) { return engine::automation::ColorValue(c); }
};

template <>
struct Payload<CleanProject::FinalResult> {
    static constexpr const char* kName = "FinalResult";
    static constexpr bool kScriptable = false;
    static Json Format(const CleanProject::FinalResult& r) {
        Json shown;
        shown["score"] = r.score;
        shown["bonus"] = r.bonus;
        return shown;
    }
};

// A fighter is named by its side, which is what a script can act on.
template <>
struct Payload<CleanProject::Player*> {
    static constexpr const char* kName = "Player*";
    static constexpr bool kScriptable = false;
    static Json Format(const CleanProject::Player* p) {
        // An absent fighter and a destroyed one both become null in the trace, and the test comes
        // before the call that would use the object.
        if (!p || !p->alive()) return nullptr;
        return p->controlledByPlayer() ? "player" : "enemy";
    }
};

// A level instance is named after the template it was built from, which names its root.
template <>
struct Payload<CleanProject::Level*> {
    static constexpr const char* kName = "Level*";
    static constexpr bool kScriptable = false;
    static Json Format(const CleanProject::Level* level) {
        if (!level || !level->alive()) return nullptr;
        return level->gameObject()->name();
    }
};

// Most payloads are one word; a colour takes several.
template <class T>
constexpr std::size_t WordsOf() {
    if constexpr (requires { Payload<T>::kWords; }) {
        return Payload<T>::kWords;
    } else {
        return 1;
    }
}

// Where each argument's words start.
template <class... Args>
constexpr std::array<std::size_t, sizeof...(Args)> WordOffsets() {
    // For the arguments int, Color, bool the offsets are 0, 1 and 5: each entry takes the running
    // position, which then advances by that type's word count.
    std::array<std::size_t, sizeof...(Args)> offsets{};
    [[maybe_unused]] std::size_t at = 0, i = 0;
    ((offsets[i++] = at, at += WordsOf<Args>()), ...);
    return offsets;
}

template <class T>
T ParseArgument(const std::vector<std::string>& words, std::size_t first, const std::string& name) {
    // Messages number the words from 1 while the vector counts from 0, so the word at index 0 is
    // reported as argument 1.
    if constexpr (WordsOf<T>() == 1) {
        return Payload<T>::Parse(words[first],
                                 fmt::format("raise {}: argument {}", name, first + 1));
    } else {
        return Payload<T>::Parse(&words[first], first + 1, name);
    }
}

// Converts every word before the event is raised, so a bad word throws before any listener is
// called. The word count must already be right, since the offsets index the vector unchecked.
template <class... Args, std::size_t... I>
void RaiseFromWords(const engine::Event<Args...>& event, const std::string& name,
                    const std::vector<std::string>& words, std::index_sequence<I...>) {
    [[maybe_unused]] constexpr auto offsets = WordOffsets<Args...>();
    // Braces read the words left to right, so the first bad one is the one reported.
    std::tuple<Args...> values{ParseArgument<Args>(words, offsets[I], name)...};
    std::apply(event, values);
}

// Describes one event to the registry: its name, its payload types as text, a watch function and,
// where scripts can write all the arguments, a raise function. Both functions keep a reference to
// the event, so it must outlive their use.
template <class... Args>
void Bind(engine::automation::Registry& registry, std::string name, engine::Event<Args...>& event) {
    engine::automation::EventBinding binding;
    binding.name = name;
    // Joins the type names with commas, as in int, bool. The list type is spelled out because an
    // event without arguments gives empty braces, from which no type can be deduced.
    for (const char* type : std::initializer_list<const char*>{Payload<Args>::kName...})
        binding.payload += (binding.payload.empty() ? "" : ", ") + std::string(type);
    if (binding.payload.empty()) binding.payload = "none";
    // The fold over no arguments is true, so an event without payload can be raised. A single type
    // that scripts cannot write is enough to leave raise empty.
    if constexpr ((Payload<Args>::kScriptable && ...)) {
        binding.raise = [&event, name,
                         payload = binding.payload](const std::vector<std::string>& words) {
            // Counts words, not arguments: int and Color together need 5, and an event without
            // payload needs 0.
            constexpr std::size_t kWordCount = (std::size_t{0} + ... + WordsOf<Args>());
            if (words.size() != kWordCount) {
                throw CommandError(fmt::format("raise {}: takes {} argument{} ({}), not {}", name,
                                               kWordCount, kWordCount == 1 ? "" : "s", payload,
                                               words.size()));
            }
            RaiseFromWords(event, name, words, std::index_sequence_for<Args...>{});
        };
    }
    binding.watch = [&event](std::function<void(const engine::automation::ArgumentsFn&)> report) {
        if (!report) {
            event.SetObserver({});
            return;
        }
        event.SetObserver([report = std::move(report)](Args... values) {
            // The values are turned into JSON only if the receiver calls this function. It refers
            // to the observer's own parameters, so it has to be called before report returns and
            // not stored for later.
            report([&] { return Json::array({Payload<Args>::Format(values)...}); });
        });
    };
    registry.AddEvent(std::move(binding));
}

// Every event of every hub, by its full name ("GameEvents.GameStart").
void BindEventHubs(engine::automation::Registry& r) {
    // The hub's name is read from its type, and the visitor takes each event by reference, so Bind
    // gets the event itself and not a copy.
    CleanProject::ForEachEventHub([&r](auto hub) {
        hub.ForEachEvent([&r](std::string_view name, auto& event) {
            Bind(r, fmt::format("{}.{}", decltype(hub)::kName, name), event);
        });
    });
}

Json Flags() {
    Json flags;
    flags["gameStarted"] = GameEvents::gameStarted;
    flags["gamePaused"] = GameEvents::gamePaused;
    flags["gameOver"] = GameEvents::gameOver;
    flags["cantPlay"] = GameEvents::cantPlay();
    return flags;
}

// The saved progress, and the level instance in the arena when one is built.
Json LevelSection() {
    Json shown;
    shown["number"] = PrefsData::LevelSystem::GameProgressIncrOnly();
    shown["progress"] = PrefsData::LevelSystem::GameProgress();
    shown["loop"] = PrefsData::LevelSystem::Loop();
    // Without a level the last two keys stay in the section with null values, and the saved
    // numbers are shown as usual.
    const auto* level = engine::FindObjectOfType<CleanProject::Level>();
    shown["template"] = level ? Json(level->gameObject()->name()) : Json();
    shown["eliminationsToWin"] = level ? Json(level->eliminationsToWin) : Json();
    return shown;
}

Json RoundSection() {
    const auto* round = engine::FindObjectOfType<CleanProject::RoundController>();
    // Without a round the whole section is null, which a reader can tell apart from a round with
    // no score yet.
    if (!round) return nullptr;
    Json shown;
    shown["playerEliminations"] = round->playerEliminations();
    shown["enemyEliminations"] = round->enemyEliminations();
    shown["target"] = round->target();
    shown["playerPoints"] = round->playerPoints();
    shown["enemyPoints"] = round->enemyPoints();
    return shown;
}

// Walks the tree depth first, an object before its children, and appends to found, so calls for
// several roots build up one list.
void CollectFighters(const engine::GameObject& object, std::vector<const Player*>& found) {
    for (const Player* p : object.GetComponents<Player>())
        found.push_back(p);
    for (const engine::Transform* child : object.transform()->children())
        CollectFighters(*child->gameObject(), found);
}

// The fighters live for the whole run and are switched on and off, so the search includes
// inactive objects, which a search for active components would miss.
const Player* FindFighter(bool controlledByPlayer) {
    engine::Engine& engine = engine::Engine::Current();
    std::vector<engine::Scene> scenes = engine.loadedScenes();
    // The persistent scene is searched last, so where several fighters match, one in a loaded
    // scene is taken first.
    scenes.push_back(engine.persistentScene());
    std::vector<const Player*> fighters;
    for (const engine::Scene& scene : scenes) {
        for (const engine::GameObject* root : scene.GetRootGameObjects())
            CollectFighters(*root, fighters);
    }
    for (const Player* p : fighters) {
        if (p->controlledByPlayer() == controlledByPlayer) return p;
    }
    return nullptr;
}

Json FighterSection(bool controlledByPlayer) {
    const Player* p = FindFighter(controlledByPlayer);
    if (!p) return nullptr;
    const engine::Rigidbody* body = p->rb();
    Json shown;
    shown["active"] = p->gameObject()->activeInHierarchy();
    shown["position"] = engine::automation::VectorValue(p->transform()->position());
    shown["velocity"] = body ? engine::automation::VectorValue(body->velocity()) : Json();
    shown["scale"] = engine::automation::VectorValue(p->transform()->localScale());
    shown["onAttack"] = p->onAttack;
    shown["damaged"] = p->damaged();
    shown["specialCounter"] = p->specialCounter();
    shown["specialReady"] = p->specialReady();
    shown["name"] = p->name();
    shown["skin"] = p->currentSkinData().id();
    // The difficulty key appears for the enemy side alone, and is null when that fighter is not an
    // Enemy object, as the cast then gives null.
    if (!controlledByPlayer) {
        const auto* ai = dynamic_cast<const CleanProject::Enemy*>(p);
        shown["difficulty"] = ai ? Json(ai->difficulty()) : Json();
    }
    return shown;
}

// What the interface shows: the visible labels' texts by object name (the top one where names
// repeat) and each visible button.
Json UiSection() {
    // Starting from an empty object, and below from an empty array, keeps the section's shape when
    // nothing is visible, where a plain Json would be null. Labels arrive bottom first and a
    // repeated name overwrites, which leaves the top one.
    Json texts = Json::object();
    for (const engine::ui::VisibleText& t : engine::ui::VisibleTexts())
        texts[t.name] = t.text;
    Json buttons = Json::array();
    for (const engine::ui::VisibleButton& b : engine::ui::VisibleButtons())
        buttons.push_back({{"name", b.name}, {"interactable", b.interactable}});
    Json shown;
    shown["texts"] = std::move(texts);
    shown["buttons"] = std::move(buttons);
    return shown;
}

void BindState(engine::automation::Registry& r) {
    // Every key of the snapshot, in its order. The screen manager's keys are filled by
    // RegisterScreenBindings.
    r.SetStateSection("flags", &Flags);
    r.SetStateSection("screen", {});
    r.SetStateSection("preMatchScreens", {});
    r.SetStateSection("level", &LevelSection);
    r.SetStateSection("coins", [] { return Json(PrefsData::Currency::Get()); });
    r.SetStateSection("selectedChar", [] { return Json(PrefsData::Player::SelectedChar()); });
    r.SetStateSection("round", &RoundSection);
    r.SetStateSection("player", [] { return FighterSection(true); });
    r.SetStateSection("enemy", [] { return FighterSection(false); });
    r.SetStateSection("ui", &UiSection);
}

void BindServices(engine::automation::Registry& r) {
    r.SetPrefsProvider([] { return Json(PrefsData::Snapshot()); });
    r.SetButtonFinder([](const std::string& name) -> std::optional<engine::Vector2> {
        const engine::Button* button = engine::ui::FindButtonToClick(name);
        if (!button) return std::nullopt;
        return engine::ui::ScreenCenter(*button);
    });
}

}  // namespace

// BindState comes before RegisterScreenBindings because it reserves the keys screen and
// preMatchScreens at their places in the snapshot, and the later call supplies their contents.
void RegisterAutomationBindings(engine::automation::Registry& registry) {
    BindEventHubs(registry);
    BindState(registry);
    BindServices(registry);
    RegisterScreenBindings(registry);
    RegisterPresentationBindings(registry);
    CleanProject::RegisterAudioBindings(registry);
    RegisterDebugAutomation(registry);
}

}  // namespace hopbrawl
