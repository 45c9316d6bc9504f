// The driver over the game's own scenes and bindings, in process.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/automation/Arguments.h"
#include "engine/automation/Driver.h"
#include "engine/automation/Registry.h"
#include "engine/core/Engine.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/ui/UI.h"
#include "game/app/AutomationBindings.h"
#include "game/combat/Level.h"
#include "game/combat/Player.h"
#include "game/combat/RoundController.h"
#include "game/core/DebugEvents.h"
#include "game/core/EventHubs.h"
#include "game/core/GameEvents.h"
#include "game/core/GameplayEvents.h"
#include "game/core/InputEvents.h"
#include "game/core/SettingsEvents.h"
#include "game/debug/DebugOptions.h"
#include "game/saves/PrefsData.h"
#include "scenes/GameScenes.h"
#include "tests/support/EngineFixture.h"

using namespace CleanProject;
using engine::automation::Driver;
using engine::automation::Json;
using engine::automation::Registry;
using testing::HasSubstr;

namespace {

// Boots the game's scenes with a driver that writes into a string stream, so that a test can send
// a script line and read the reply as JSON. No frame has run when a test body starts; tests that
// need the game scene step or wait first.
class GameDriverTest : public testing::Test {
  protected:
    GameDriverTest() {
        // Hubs and debug options are static and outlive an engine, so they are cleared before
        // anything subscribes and again in the destructor.
        ResetEventHubs();
        DebugOptions::Reset();
        engine_ = std::make_unique<engine::Engine>(std::make_unique<engine::HeadlessPlatform>(), 7);
        scenes::RegisterGameScenes(*engine_);
        registry = &Registry::Of(*engine_);
        hopbrawl::RegisterAutomationBindings(*registry);
        // The driver gets the engine, the registry and the stream from outside, so all three must
        // exist before it and outlive it.
        driver = std::make_unique<Driver>(*engine_, *registry, out);
        engine_->Boot(scenes::kStartupScene);
    }
    ~GameDriverTest() override {
        // The driver goes before the engine it works on, and the hubs are reset last, once the
        // engine's objects are gone.
        driver.reset();
        engine_.reset();
        ResetEventHubs();
        DebugOptions::Reset();
    }

    // Everything written since the last call, one parsed line each.
    std::vector<Json> Written() {
        std::vector<Json> lines;
        // The stream is never cleared; read_ remembers how much of it has been handed out. With
        // 100 characters read and 140 written, only the last 40 are parsed.
        std::istringstream text(out.str().substr(read_));
        read_ = out.str().size();
        // A line that is not valid JSON makes parse throw, which fails the test; this checks the
        // output format in every test that reads it.
        for (std::string l; std::getline(text, l);)
            lines.push_back(Json::parse(l));
        return lines;
    }
    // Returns trace lines as well as the reply, along with anything still unread from before.
    // Taking element [0] as the reply therefore holds only when no event was traced and nothing
    // was left over.
    std::vector<Json> Say(const std::string& line) {
        driver->Execute(line);
        return Written();
    }

    testing_support::LogCapture log;
    std::ostringstream out;
    std::unique_ptr<engine::Engine> engine_;
    // Not owned: it is looked up from the engine and is not to be used after engine_ is reset.
    Registry* registry = nullptr;
    std::unique_ptr<Driver> driver;

  private:
    std::size_t read_ = 0;
};

// Raises the events from C++ rather than by script, so that payloads a script cannot give, such as
// fighters and levels, are covered too.
TEST_F(GameDriverTest, EveryHubEventIsTracedUnderItsOwnNameWithItsPayload) {
    auto* levelObject = engine::GameObject::Create("Arena Sunset");
    auto* level = levelObject->AddComponent<Level>();
    struct Case {
        std::function<void()> raise;
        const char* traced;  // name, then the args as JSON
    };
    // The text fixes the number format as well: an int payload prints as 1 and a float one as 1.0.
    // The 0.1f in OnStrafe must read 0.1, although the same float widened to double would print as
    // 0.10000000149011612.
    const Case cases[] = {
        {[] { GameEvents::GamePaused(); }, "GameEvents.GamePaused []"},
        {[] { GameEvents::GameUnpaused(); }, "GameEvents.GameUnpaused []"},
        {[] { GameEvents::PreloadGame(); }, "GameEvents.PreloadGame []"},
        {[] { GameEvents::GameStart(); }, "GameEvents.GameStart []"},
        {[] { GameEvents::GameRestart(); }, "GameEvents.GameRestart []"},
        {[] { GameEvents::GameOver(); }, "GameEvents.GameOver []"},
        {[] { GameEvents::LoadLevel(); }, "GameEvents.LoadLevel []"},
        {[] { GameEvents::Resume(); }, "GameEvents.Resume []"},
        {[] { GameEvents::EndGameSession(); }, "GameEvents.EndGameSession []"},
        {[level] { GameEvents::LevelLoaded(level); }, "GameEvents.LevelLoaded [\"Arena Sunset\"]"},
        {[] { GameEvents::LevelLoaded(nullptr); }, "GameEvents.LevelLoaded [null]"},
        {[] { GameEvents::LevelPassed(); }, "GameEvents.LevelPassed []"},
        {[] {
             GameplayEvents::SendFinalResult({12, 3});
         },
         "GameplayEvents.SendFinalResult [{\"score\":12,\"bonus\":3}]"},
        {[] { GameplayEvents::CashCollected(100); }, "GameplayEvents.CashCollected [100]"},
        {[] { GameplayEvents::CashSpent(0); }, "GameplayEvents.CashSpent [0]"},
        {[] { GameplayEvents::ClaimFinalMoney(1); }, "GameplayEvents.ClaimFinalMoney [1]"},
        {[] { GameplayEvents::Haptic(0.5f); }, "GameplayEvents.Haptic [0.5]"},
        {[] { GameplayEvents::Slowmotion(5); }, "GameplayEvents.Slowmotion [5.0]"},
        {[] {
             GameplayEvents::OnPunch(nullptr, {0, 1.5f, -2});
         },
         "GameplayEvents.OnPunch [null,[0.0,1.5,-2.0]]"},
        {[] {
             GameplayEvents::OnStrafe(-1, {0.1f, 0, 0});
         },
         "GameplayEvents.OnStrafe [-1,[0.1,0.0,0.0]]"},
        {[] { GameplayEvents::PlayerEliminated(nullptr); },
         "GameplayEvents.PlayerEliminated [null]"},
        {[] { GameplayEvents::PlayerSpecial(true); }, "GameplayEvents.PlayerSpecial [true]"},
        {[] { GameplayEvents::PlayerSpecialReady(); }, "GameplayEvents.PlayerSpecialReady []"},
        {[] { GameplayEvents::SelectChar(2); }, "GameplayEvents.SelectChar [2]"},
        {[] { GameplayEvents::PlayerSpecialProgress(3, 7); },
         "GameplayEvents.PlayerSpecialProgress [3,7]"},
        {[] { GameplayEvents::PlayerSpawned(nullptr); }, "GameplayEvents.PlayerSpawned [null]"},
        {[] { InputEvents::OnTapLeft(); }, "InputEvents.OnTapLeft []"},
        {[] { InputEvents::OnTapRight(); }, "InputEvents.OnTapRight []"},
        {[] { SettingsEvents::SoundStateChanged(false); },
         "SettingsEvents.SoundStateChanged [false]"},
        {[] { SettingsEvents::MusicStateChanged(true); },
         "SettingsEvents.MusicStateChanged [true]"},
        {[] { SettingsEvents::SoundVolumeChanged(0.25f); },
         "SettingsEvents.SoundVolumeChanged [0.25]"},
        {[] { SettingsEvents::MusicVolumeChanged(1); }, "SettingsEvents.MusicVolumeChanged [1.0]"},
        {[] { DebugEvents::GUIOptionChanged(false); }, "DebugEvents.GUIOptionChanged [false]"},
        {[] {
             DebugEvents::BackgroundColorChaged({0, 0, 1, 1});
         },
         "DebugEvents.BackgroundColorChaged [[0.0,0.0,1.0,1.0]]"},
        {[] { DebugEvents::ChangeFOV(10); }, "DebugEvents.ChangeFOV [10]"},
        {[] { DebugEvents::ChangeCameraX(1); }, "DebugEvents.ChangeCameraX [1]"},
        {[] { DebugEvents::ChangeCameraY(2); }, "DebugEvents.ChangeCameraY [2]"},
        {[] { DebugEvents::ChangeCameraZ(3); }, "DebugEvents.ChangeCameraZ [3]"},
        {[] { DebugEvents::ResetCameraAngle(); }, "DebugEvents.ResetCameraAngle []"},
        {[] { DebugEvents::Bloom_IsEnabled(true); }, "DebugEvents.Bloom_IsEnabled [true]"},
        {[] { DebugEvents::Bloom_Intencity(1); }, "DebugEvents.Bloom_Intencity [1.0]"},
        {[] { DebugEvents::Bloom_Treshold(2); }, "DebugEvents.Bloom_Treshold [2.0]"},
        {[] { DebugEvents::Bloom_SoftKnee(3); }, "DebugEvents.Bloom_SoftKnee [3.0]"},
        {[] { DebugEvents::AO_IsEnabled(false); }, "DebugEvents.AO_IsEnabled [false]"},
        {[] { DebugEvents::AO_Intencity(4); }, "DebugEvents.AO_Intencity [4.0]"},
        {[] { DebugEvents::AO_Thickness(5); }, "DebugEvents.AO_Thickness [5.0]"},
        {[] { DebugEvents::ColorGrading_IsEnabled(true); },
         "DebugEvents.ColorGrading_IsEnabled [true]"},
        {[] { DebugEvents::ColorGrading_Temperature(6); },
         "DebugEvents.ColorGrading_Temperature [6.0]"},
        {[] { DebugEvents::ColorGrading_Tint(7); }, "DebugEvents.ColorGrading_Tint [7.0]"},
        {[] { DebugEvents::ColorGrading_HueShift(8); }, "DebugEvents.ColorGrading_HueShift [8.0]"},
        {[] { DebugEvents::ColorGrading_Saturation(9); },
         "DebugEvents.ColorGrading_Saturation [9.0]"},
        {[] { DebugEvents::ColorGrading_Contrast(-1); },
         "DebugEvents.ColorGrading_Contrast [-1.0]"},
    };
    // A newly bound event without a row here fails this count, so the table has to grow together
    // with the hubs.
    EXPECT_EQ(registry->events().size(), std::size(cases) - 1);  // LevelLoaded twice
    // Say also reads the reply to this command, which leaves each Written call below with the
    // lines of its own case.
    Say("trace on");
    for (const Case& c : cases) {
        c.raise();
        const std::vector<Json> lines = Written();
        // Exactly one line also means that no handler raised a further event. The assertion stops
        // the test before lines[0] is read from an empty list.
        ASSERT_EQ(lines.size(), 1u) << c.traced;
        EXPECT_EQ(lines[0]["event"].get<std::string>() + " " + lines[0]["args"].dump(), c.traced);
        // No frame has been run, so the frame counter is still at 0.
        EXPECT_EQ(lines[0]["frame"], 0);
    }
}

TEST_F(GameDriverTest, FightersShowAsTheirSideInTheTraceAndInTheState) {
    // The side comes from _isPlayer and not from the object's name: it is set on this fighter and
    // left alone on the other.
    auto* mine = engine::GameObject::Create("Player")->AddComponent<Player>();
    mine->_isPlayer = true;
    mine->transform()->SetPosition({-4, 2.5f, 0});
    mine->transform()->SetLocalScale({2, 2, 2});
    // A plain Player is used for the opponent as well, so it has no difficulty to report, and the
    // last check expects null.
    auto* theirs = engine::GameObject::Create("Enemy")->AddComponent<Player>();
    theirs->onAttack = true;
    theirs->gameObject()->SetActive(false);

    Say("trace on");
    GameplayEvents::PlayerSpawned(mine);
    GameplayEvents::OnPunch(theirs, {1, 2, 3});
    GameplayEvents::PlayerEliminated(nullptr);
    std::vector<std::string> shown;
    for (const Json& line : Written())
        shown.push_back(line["args"].dump());
    EXPECT_THAT(shown,
                testing::ElementsAre(R"(["player"])", R"(["enemy",[1.0,2.0,3.0]])", "[null]"));

    const Json state = Say("state")[0];
    // Comparing the whole dump fixes the keys and their order as well as the values. No Rigidbody
    // is added to this fighter, and its velocity is expected as null.
    EXPECT_EQ(state["player"].dump(),
              R"({"active":true,"position":[-4.0,2.5,0.0],"velocity":null,"scale":[2.0,2.0,2.0],)"
              R"("onAttack":false,"damaged":false,"specialCounter":0,"specialReady":false,)"
              R"("name":"","skin":""})");
    // A fighter switched off between rounds is still reported.
    EXPECT_EQ(state["enemy"]["active"], false);
    EXPECT_EQ(state["enemy"]["onAttack"], true);
    EXPECT_EQ(state["enemy"]["difficulty"], nullptr);
}

TEST_F(GameDriverTest, ClickPressesAVisibleButtonByNameAndTheStateListsTheInterface) {
    // The start-up scene brings no interface; a frame has to run before the game's menu is there
    // to be hidden.
    Say("step");
    // The game's own menu hides with the debug switch, leaving the interface below alone.
    Say("debug _guiIsEnabled false");
    auto* canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::CanvasScaler>();
    canvasObject->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    // Builds a 300 by 120 button directly under the canvas, placed by its offset from the anchor.
    auto button = [&](const std::string& name, engine::Vector2 at) {
        auto* object = engine::GameObject::Create(name, canvasObject->transform());
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({300, 120});
        rect->SetAnchoredPosition(at);
        object->AddComponent<engine::Image>();
        return object->AddComponent<engine::Button>();
    };
    int plays = 0;
    button("Play", {0, -400})->onClick.AddListener([&plays] { ++plays; });
    // Stays visible but cannot be pressed: the click below must be refused, while the state still
    // lists it with interactable false.
    button("Shop", {0, 400})->SetInteractable(false);
    auto* label = engine::GameObject::Create("Coins", canvasObject->transform());
    label->AddComponent<engine::RectTransform>()->SetSizeDelta({200, 50});
    label->AddComponent<engine::Text>()->SetText("250");

    const Json clicked = Say("click Play")[0];
    EXPECT_EQ(clicked["ok"], true);
    // The reply gives the point that was pressed. From a screen centre of (540, 960), the offset
    // (0, -400) leads to (540, 560); y grows upwards.
    EXPECT_EQ(clicked["x"], 540.0);
    EXPECT_EQ(clicked["y"], 560.0);
    // The listener has already run when the reply arrives, with no extra step: the click command
    // sees the press and its release through.
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(Say("click Shop")[0]["error"], "no button named \"Shop\" is active and interactable");
    // Only the three elements made here may appear, which also shows that the hidden menu is left
    // out of the report.
    EXPECT_EQ(Say("state")[0]["ui"].dump(),
              R"({"texts":{"Coins":"250"},"buttons":[{"name":"Play","interactable":true},)"
              R"({"name":"Shop","interactable":false}]})");
}

TEST_F(GameDriverTest, PrefsShowsEverySavedValueAndTheStateTheSavedProgress) {
    // The values are written through the game's own accessors and read back twice: by storage key
    // in prefs, and as progress in the state.
    PrefsData::Currency::Add(120);
    PrefsData::LevelSystem::SetGameProgressIncrOnly(4);
    PrefsData::Player::SetSelectedChar(2);
    const Json prefs = Say("prefs")[0];
    EXPECT_EQ(prefs["ok"], true);
    EXPECT_EQ(prefs["prefs"]["COINS"], 120);
    EXPECT_EQ(prefs["prefs"]["CURRENT_CHAR"], 2);
    const Json state = Say("state")[0];
    EXPECT_EQ(state["coins"], 120);
    EXPECT_EQ(state["selectedChar"], 2);
    // The level number is not the progress plus one: a progress of 4 gives number 4, while a fresh
    // save has progress 0 and number 1.
    EXPECT_EQ(state["level"]["number"], 4);
}

// Builds a script line for each registered event from its payload description, so a new event with
// plain types is covered without a change here.
TEST_F(GameDriverTest, EventsWithPlainPayloadsRaiseFromAScriptAndOthersAreRefused) {
    // A word for each plain type, and how the trace shows it.
    const std::map<std::string, std::pair<std::string, Json>> sample = {
        {"bool", {"false", false}},
        {"int", {"-7", -7}},
        {"float", {"0.25", 0.25}},
        {"Color", {"0 0.5 1 1", Json::array({0, 0.5, 1, 1})}}};
    Say("trace on");
    std::vector<std::string> refused;
    for (const engine::automation::EventBinding& binding : registry->events()) {
        std::string line = "raise " + binding.name;
        Json args = Json::array();
        bool plain = true;
        // A payload such as "int, int" splits into "int," and "int", hence the comma removal. For
        // PlayerSpecialProgress the line ends in "-7 -7" and the expected args are [-7,-7]. The
        // word "none" stands for an empty payload and adds nothing.
        for (std::string type : engine::automation::SplitWords(binding.payload)) {
            if (type.back() == ',') type.pop_back();
            if (type == "none") continue;
            const auto found = sample.find(type);
            if (found == sample.end()) {
                plain = false;
                // Goes on with the remaining types, so a mixed payload is sent with only its plain
                // values. The refusal must still name the type and not the number of arguments.
                continue;
            }
            line += " " + found->second.first;
            args.push_back(found->second.second);
        }
        const std::vector<Json> lines = Say(line);
        if (!plain) {
            refused.push_back(binding.name);
            // A single line is the refusal alone: with the trace on, a raised event would have
            // added another.
            ASSERT_EQ(lines.size(), 1u) << line;
            EXPECT_THAT(lines[0]["error"].get<std::string>(),
                        HasSubstr("which a script cannot give"));
            continue;
        }
        // The trace line comes first and the reply second, because the event is raised before the
        // command is answered. A handler that raised a further event would break this count.
        ASSERT_EQ(lines.size(), 2u) << line;
        EXPECT_EQ(lines[0]["event"], binding.name);
        EXPECT_EQ(lines[0]["args"], args) << line;
        EXPECT_EQ(lines[1], Json({{"ok", true}})) << line;
    }
    // The match is exact in both directions: an event whose payload gains or loses a type missing
    // from the sample map has to be added or removed here.
    EXPECT_THAT(refused, testing::UnorderedElementsAre(
                             "GameEvents.LevelLoaded", "GameplayEvents.SendFinalResult",
                             "GameplayEvents.OnPunch", "GameplayEvents.OnStrafe",
                             "GameplayEvents.PlayerEliminated", "GameplayEvents.PlayerSpawned"));
}

// The checks run in a fixed order: whether a script can give the payload at all, then the number
// of arguments, then each argument. OnPunch without arguments is therefore refused for its types
// and not for the count.
TEST_F(GameDriverTest, ScriptArgumentsAreCheckedAgainstThePayload) {
    struct Case {
        const char* line;
        const char* error;
    };
    // The errors are matched as parts of the reply, so some rows hold only the telling end.
    // Several values sit just past a limit: 2147483648 is one more than the largest int, and 1e39
    // is above the largest float, about 3.4e38. Event names are case-sensitive, as the last row
    // shows.
    const Case cases[] = {
        {"raise GameplayEvents.OnPunch",
         "raise: GameplayEvents.OnPunch carries Player*, Vector3, which a script cannot give"},
        {"raise DebugEvents.BackgroundColorChaged 0 0 1",
         "raise DebugEvents.BackgroundColorChaged: takes 4 arguments (Color), not 3"},
        {"raise DebugEvents.BackgroundColorChaged 0 0 1.5 1",
         "argument 3 must be a number from 0 to 1, not \"1.5\""},
        {"raise DebugEvents.BackgroundColorChaged 0 0 1 x", "argument 4 must be a number"},
        {"raise GameplayEvents.PlayerSpecialProgress 3",
         "raise GameplayEvents.PlayerSpecialProgress: takes 2 arguments (int, int), not 1"},
        {"raise GameEvents.GameStart now",
         "raise GameEvents.GameStart: takes 0 arguments (none), not 1"},
        {"raise GameplayEvents.Haptic nan",
         "raise GameplayEvents.Haptic: argument 1 must be a number from -3.4028234663852886e+38 "
         "to 3.4028234663852886e+38, not \"nan\""},
        {"raise GameplayEvents.Haptic 1e39", "not \"1e39\""},
        {"raise DebugEvents.ChangeFOV 2.5",
         "argument 1 must be a whole number from -2147483648 to 2147483647, not \"2.5\""},
        {"raise DebugEvents.ChangeFOV 2147483648", "not \"2147483648\""},
        {"raise GameplayEvents.PlayerSpecialProgress 3 x", "argument 2 must be a whole number"},
        {"raise SettingsEvents.MusicStateChanged 0", "argument 1 must be true or false"},
        {"raise gameevents.gamestart", "no event named \"gameevents.gamestart\""},
    };
    // With the trace on, an event raised in spite of an error would show up as a second line.
    Say("trace on");
    for (const Case& c : cases) {
        const std::vector<Json> lines = Say(c.line);
        ASSERT_EQ(lines.size(), 1u) << c.line;  // nothing raised
        EXPECT_THAT(lines[0]["error"].get<std::string>(), HasSubstr(c.error));
    }
}

TEST_F(GameDriverTest, TheGuiSwitchIsStoredBeforeItsEventIsRaised) {
    std::vector<bool> seenByHandler;
    DebugEvents::GUIOptionChanged += [&seenByHandler](bool enabled) {
        // Records whether the stored option already equals the payload. A handler that reads the
        // option rather than its argument relies on this order.
        seenByHandler.push_back(enabled == DebugOptions::_guiIsEnabled);
    };
    Say("trace on");
    const std::vector<Json> lines = Say("debug _guiIsEnabled false");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "DebugEvents.GUIOptionChanged");
    EXPECT_EQ(lines[0]["args"], Json::array({false}));
    EXPECT_EQ(lines[1], Json({{"ok", true}, {"member", "_guiIsEnabled"}, {"value", false}}));
    EXPECT_FALSE(DebugOptions::_guiIsEnabled);
    // One entry, and it is true: the handler ran once and found the new value in place.
    EXPECT_THAT(seenByHandler, testing::ElementsAre(true));
    // Without a value the command only reads. The trace is still on, so finding the reply at [0]
    // also shows that reading raises no event.
    EXPECT_EQ(Say("debug _guiIsEnabled")[0]["value"], false);
}

// Both ends of the range, -1 and 10, are accepted. The refused 11 must leave the stored 10 as it
// was.
TEST_F(GameDriverTest, TheDifficultySwitchTakesThePanelsRange) {
    EXPECT_EQ(Say("debug _difficulty")[0]["value"], 0);
    EXPECT_EQ(Say("debug _difficulty -1")[0]["value"], -1);
    EXPECT_EQ(Say("debug _difficulty 10")[0]["value"], 10);
    EXPECT_THAT(Say("debug _difficulty 11")[0]["error"].get<std::string>(),
                HasSubstr("from -1 to 10"));
    EXPECT_EQ(DebugOptions::_difficulty, 10);
    EXPECT_EQ(DebugOptions::Current.ChangeDifficulty(), 10);
    EXPECT_THAT(Say("debug _fov 3")[0]["error"].get<std::string>(),
                testing::StartsWith("debug: no debug member named \"_fov\"; the members are "
                                    "_GuiIsEnabled (bool), SetBlueBackground (button), "));
}

TEST_F(GameDriverTest, StateHasEveryKeyAndFindsItsPartsByType) {
    Json state = Say("state")[0];
    std::vector<std::string> keys;
    for (const auto& [key, value] : state.items())
        keys.push_back(key);
    // Checks the presence and order of the keys. It is needed besides the null checks below,
    // because indexing a JSON object with a missing key yields null too, and those checks alone
    // would pass.
    EXPECT_THAT(keys, testing::ElementsAre("ok", "frame", "time", "unscaledTime", "timeScale",
                                           "fixedDeltaTime", "flags", "screen", "preMatchScreens",
                                           "level", "coins", "selectedChar", "round", "player",
                                           "enemy", "ui", "camera", "fog", "sky", "post",
                                           "particles", "audio", "debug", "fps"));
    // Before the first frame only the start-up scene is there: no arena, no referee, no
    // fighters; the saved progress is fresh.
    EXPECT_EQ(state["flags"], Json({{"gameStarted", false},
                                    {"gamePaused", false},
                                    {"gameOver", true},
                                    {"cantPlay", true}}));
    EXPECT_EQ(state["level"].dump(), R"({"number":1,"progress":0,"loop":0,"template":null,)"
                                     R"("eliminationsToWin":null})");
    EXPECT_EQ(state["round"], nullptr);
    EXPECT_EQ(state["player"], nullptr);
    EXPECT_EQ(state["enemy"], nullptr);
    EXPECT_EQ(state["screen"], nullptr);
    EXPECT_EQ(state["ui"].dump(), R"({"texts":{},"buttons":[]})");
    for (const char* key : {"camera", "sky", "post", "particles"})
        EXPECT_EQ(state[key], nullptr) << key;

    // Once the game scene is up, each section finds its part.
    Say("wait 0.5");
    state = Say("state")[0];
    // The expected values are taken from the live objects, so the test does not depend on which
    // level is loaded or how it is tuned.
    const auto* level = engine::FindObjectOfType<Level>();
    const auto* round = engine::FindObjectOfType<RoundController>();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(state["level"]["template"], level->gameObject()->name());
    EXPECT_EQ(state["level"]["eliminationsToWin"], level->eliminationsToWin);
    EXPECT_EQ(state["round"]["target"], round->target());
    EXPECT_EQ(state["player"]["active"], true);
    EXPECT_EQ(state["player"]["position"].size(), 3u);
    // A real opponent reports a whole number here, unlike the bare Player in the earlier test,
    // whose difficulty is null.
    EXPECT_TRUE(state["enemy"]["difficulty"].is_number_integer()) << state["enemy"];
    EXPECT_EQ(state["camera"]["clear"], "Skybox");
    // The comparison with the double 1.6 is exact; a float 1.6f merely widened to double, about
    // 1.60000002, would fail.
    EXPECT_EQ(state["sky"]["intensity"], 1.6);
    EXPECT_EQ(state["post"]["bloom"]["enabled"], true);
    EXPECT_EQ(state["particles"]["_punchTemplate"], 0);
}

// Random words, numbers, names, truncations and raw bytes: every line is answered with one
// JSON reply, trace lines only come before it, and the game is still there at the end.
TEST_F(GameDriverTest, RandomAndTruncatedLinesAreAlwaysAnsweredAndNeverTakeTheGameDown) {
    // A fixed seed repeats the same lines with the same standard library, so a failure can be
    // replayed. The helpers share this generator by reference, and one extra draw anywhere changes
    // all the lines after it.
    std::mt19937 random(20240611);
    auto pick = [&random](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    auto chance = [&random](int percent) {
        return std::uniform_int_distribution<int>(0, 99)(random) < percent;
    };
    // Besides real commands there are a wrong-case name, a misspelt one, an empty one and a
    // comment sign.
    const std::vector<std::string> commands = {"step",  "wait",  "waitreal", "until",    "tap",
                                               "press", "click", "state",    "tree",     "raise",
                                               "debug", "prefs", "trace",    "autoplay", "Step",
                                               "stepp", "",      "#",        "?"};
    std::vector<std::string> words = {"0",
                                      "1",
                                      "2",
                                      "-1",
                                      "0.5",
                                      "1e9",
                                      "nan",
                                      "inf",
                                      "-inf",
                                      "3601",
                                      "1e-300",
                                      "0x10",
                                      "99999999999999999999",
                                      "1,5",
                                      "left",
                                      "right",
                                      "on",
                                      "off",
                                      "event",
                                      "true",
                                      "false",
                                      "_guiIsEnabled",
                                      "_difficulty",
                                      "Play",
                                      "\"",
                                      "\\",
                                      "{}",
                                      "[",
                                      "null",
                                      "%s%n"};
    // Adds each event name whole and cut in half, so that "GameEvents.GameStart" also gives
    // "GameEvents". Raise then meets both names it knows and names it must refuse.
    for (const auto& binding : registry->events()) {
        words.push_back(binding.name);
        words.push_back(binding.name.substr(0, binding.name.size() / 2));
    }
    const std::vector<std::string> spaces = {" ", "  ", "\t", " \t "};

    int replies = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string line;
        // About a tenth of the lines are raw bytes. One in a hundred of the rest, some 27 of the
        // 3000, is longer than the driver's limit, and the others are a command with up to four
        // words.
        if (chance(10)) {
            const std::size_t length = std::uniform_int_distribution<std::size_t>(0, 80)(random);
            for (std::size_t b = 0; b < length; ++b)
                line += static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
        } else if (chance(1)) {
            line = std::string(Driver::kMaxLineBytes + 10, 'w');
        } else {
            line = pick(commands);
            const int count = std::uniform_int_distribution<int>(0, 4)(random);
            for (int w = 0; w < count; ++w)
                line += pick(spaces) + pick(words);
            if (chance(20)) {
                // The new length is at most the old one, so resize only cuts; the result may be
                // empty or the whole line.
                line.resize(std::uniform_int_distribution<std::size_t>(0, line.size())(random));
            }
        }
        // Parsing inside Say is a check too: a reply that echoes raw bytes without escaping them
        // would not parse. Random lines can also switch the trace on, so more than one line may
        // come back.
        const std::vector<Json> lines = Say(line);
        // Skipped: blank or a comment, once a "\r" line end is gone.
        std::string_view body = line;
        // Only one trailing "\r" is dropped; any other "\r" counts as content, and the line must
        // be answered.
        if (!body.empty() && body.back() == '\r') body.remove_suffix(1);
        const std::size_t first = body.find_first_not_of(" \t");
        const bool skipped = first == std::string_view::npos || body[first] == '#';
        // An over-long line is kept out of this branch whatever it holds, so it always needs an
        // answer.
        if (line.size() <= Driver::kMaxLineBytes && skipped) {
            EXPECT_TRUE(lines.empty()) << line;
            continue;
        }
        ASSERT_FALSE(lines.empty()) << line;
        // The last line is the reply and is left out here. Writing l + 1 on the left avoids
        // subtracting from an unsigned size.
        for (std::size_t l = 0; l + 1 < lines.size(); ++l)
            EXPECT_TRUE(lines[l].contains("event")) << line;
        EXPECT_TRUE(lines.back().contains("ok")) << line;
        if (lines.back()["ok"] == false) {
            EXPECT_TRUE(lines.back()["error"].is_string()) << line;
        }
        ++replies;
        // None of the commands in the list may end the session. Stopping at the first failure
        // prints the line that caused it.
        ASSERT_FALSE(driver->finished()) << line;
    }
    // Guards the test itself: if most of the lines were skipped as blank or comments, the checks
    // above would prove little.
    EXPECT_GT(replies, 2000);
    // The random lines may have left the trace on; switching it off keeps the next reply at [0].
    Say("trace off");
    EXPECT_EQ(Say("state")[0]["ok"], true);
    // Refused commands do not count against the exit code, even after many of them.
    EXPECT_EQ(driver->exitCode(), 0);
}

}  // namespace
