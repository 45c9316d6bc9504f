/*
 * Boots the whole game without a display and steers it with text commands, checking the JSON
 * replies, the captured log and the options' stored values. Say runs one line through the driver
 * and parses what it wrote; Error reduces that to the error text. A debug command checks the value
 * against the option's kind and range, then runs its setter, which logs and stores it; the state
 * command shows what reached the game. Some effects appear only after a step command has run
 * frames. Options and event hubs are static and outlive the engine, so the fixture resets them on
 * both sides.
 */
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/automation/Driver.h"
#include "engine/automation/Registry.h"
#include "engine/core/Engine.h"
#include "engine/platform/HeadlessPlatform.h"
#include "game/app/AutomationBindings.h"
#include "game/core/EventHubs.h"
#include "game/debug/DebugOptions.h"
#include "game/saves/PrefsData.h"
#include "scenes/GameScenes.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::automation::Json;
using testing::HasSubstr;

// The whole game headless behind the script driver, as `--script` runs it.
class DebugAutomationTest : public testing::Test {
  protected:
    // The order matters: hubs and options are cleared before the engine can subscribe to them, and
    // scenes and bindings are registered before Boot opens the startup scene.
    DebugAutomationTest() {
        CleanProject::ResetEventHubs();
        DebugOptions::Reset();
        engine_ = std::make_unique<engine::Engine>(
            std::make_unique<engine::HeadlessPlatform>(60, engine::ScreenSize{720, 1280}), 3);
        scenes::RegisterGameScenes(*engine_);
        auto& registry = engine::automation::Registry::Of(*engine_);
        hopbrawl::RegisterAutomationBindings(registry);
        driver_ = std::make_unique<engine::automation::Driver>(*engine_, registry, out_);
        engine_->Boot(scenes::kStartupScene);
    }
    ~DebugAutomationTest() override {
        // The driver was built on the engine, so it goes first.
        driver_.reset();
        engine_.reset();
        CleanProject::ResetEventHubs();
        DebugOptions::Reset();
    }

    // The reply to one command (trace lines before it are skipped).
    Json Say(const std::string& line) {
        driver_->Execute(line);
        // The text is copied out and the buffer emptied, so the next reply holds no older lines.
        // Each line must be JSON; the last one wins, and a command that writes nothing gives a
        // null value.
        std::istringstream text(out_.str());
        out_.str({});
        Json last;
        for (std::string l; std::getline(text, l);)
            last = Json::parse(l);
        return last;
    }
    // Empty when the reply has no error field.
    std::string Error(const std::string& line) { return Say(line).value("error", ""); }

    testing_support::LogCapture log;

  private:
    // Declared ahead of the driver that writes to it, so it is destroyed later.
    std::ostringstream out_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::automation::Driver> driver_;
};

TEST_F(DebugAutomationTest, EveryKindOfOptionIsSetAsGivenThroughItsSetter) {
    EXPECT_EQ(Say("debug ChangeFov 5"),
              Json({{"ok", true}, {"member", "ChangeFov"}, {"value", 5}}));
    EXPECT_TRUE(log.Contains("[Vexlog] ChangeFov value changed to 5"));
    // Not snapped to the step of 2.
    EXPECT_EQ(Say("debug BloomIntencity 4.5")["value"], 4.5);
    EXPECT_EQ(DebugOptions::_bloomIntencity, 4.5f);
    // Compared as text to catch a float widened to double, which would print as
    // 0.10000000149011612; it also fixes the order of the keys.
    EXPECT_EQ(Say("debug BloomSoftKnee 0.1").dump(),
              R"({"ok":true,"member":"BloomSoftKnee","value":0.1})");
    EXPECT_EQ(Say("debug SetFog false")["value"], false);
    EXPECT_TRUE(log.Contains("[Vexlog] SetFog value changed to False"));
    // No range: any int goes to the saved progress, which reads back within its own range.
    EXPECT_EQ(Say("debug SetLevel 250")["value"], 250);
    EXPECT_EQ(CleanProject::PrefsData::LevelSystem::GameProgressIncrOnly(), 250);
    EXPECT_EQ(Say("debug SetLevel -40")["value"], -40);
    EXPECT_EQ(DebugOptions::_lvIndex, -40);
    EXPECT_EQ(CleanProject::PrefsData::LevelSystem::GameProgressIncrOnly(), 0);
    // Reading alone changes nothing and logs nothing.
    log.Clear();
    EXPECT_EQ(Say("debug ChangeFov")["value"], 5);
    EXPECT_TRUE(log.lines().empty());

    // The balance is read first so the check does not depend on the starting amount.
    const int coins = CleanProject::PrefsData::Currency::Get();
    EXPECT_EQ(Say("debug AddMoney_1000"), Json({{"ok", true}, {"member", "AddMoney_1000"}}));
    EXPECT_EQ(Say("state")["coins"], coins + 1000);
}

TEST_F(DebugAutomationTest, ValuesOutsideTheRangeOrOfTheWrongKindAreRefusedAndChangeNothing) {
    struct Case {
        const char* line;
        const char* error;
    };
    // Each line breaks one rule: out of range, a fraction for an int, an unreadable value, or a
    // value for a button. 2147483648 is one above the largest 32-bit int, and thickness 0 is
    // refused although the option starts there.
    const Case cases[] = {
        {"debug ChangeFov 55", "from -50 to 50"},
        {"debug ChangeFov 2.5", "whole number"},
        {"debug ChangeDifficulty -2", "from -1 to 10"},
        {"debug BloomSoftKnee 1.01", "from 0 to 1"},
        {"debug AmbientOcclusionThickness 0", "from 1 to 10"},
        {"debug ColorGradingHue nan", "debug ColorGradingHue"},
        {"debug SetFog maybe", "debug SetFog"},
        {"debug SetLevel 2147483648", "debug SetLevel"},
        {"debug LoadPrev 1", "LoadPrev is a button and takes no value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_THAT(Error(c.line), HasSubstr(c.error));
    }
    // Setters log each change, so a log without their tag shows that none of them ran.
    EXPECT_FALSE(log.Contains("[Vexlog]"));
    const Json debug = Say("state")["debug"];
    EXPECT_EQ(debug["_fov"], 0);
    EXPECT_EQ(debug["_ambientOcclusionThickness"], 0);
    EXPECT_EQ(debug["_fogIsEnabled"], true);
}

TEST_F(DebugAutomationTest, TheSwitchesKeepTheirFieldNamesAndRunTheOptionsSetters) {
    EXPECT_EQ(Say("debug _guiIsEnabled false"),
              Json({{"ok", true}, {"member", "_guiIsEnabled"}, {"value", false}}));
    EXPECT_TRUE(log.Contains("[Vexlog] GUIIsEnabled value changed to False"));
    EXPECT_EQ(Say("debug _GuiIsEnabled")["value"], false);
    EXPECT_EQ(Say("debug _difficulty 4")["value"], 4);
    EXPECT_EQ(Say("debug ChangeDifficulty")["value"], 4);
    // The range holds under the field name too.
    EXPECT_THAT(Error("debug _difficulty 11"), HasSubstr("from -1 to 10"));
}

TEST_F(DebugAutomationTest, DebugAloneListsEveryOptionWithItsKindRangeStepAndValue) {
    // Set beforehand to show that the list gives current values, not starting ones.
    Say("debug BloomSoftKnee 0.5");
    const Json members = Say("debug")["members"];
    // Twenty-eight options in the order of the panel's table, which the indexes below rely on.
    ASSERT_EQ(members.size(), 28u);
    std::vector<std::string> names;
    for (const Json& m : members)
        names.push_back(m["member"]);
    // The field names of the switches are another way in, not more options.
    EXPECT_THAT(names, testing::Not(testing::Contains("_guiIsEnabled")));
    EXPECT_EQ(members[0].dump(), R"({"member":"_GuiIsEnabled","category":"GUI","kind":"bool",)"
                                 R"("min":null,"max":null,"step":null,"value":true})");
    EXPECT_EQ(members[1].dump(), R"({"member":"SetBlueBackground","category":"Background",)"
                                 R"("kind":"button","min":null,"max":null,"step":null,)"
                                 R"("value":null})");
    EXPECT_EQ(members[9].dump(), R"({"member":"SetLevel","category":"Level","kind":"int",)"
                                 R"("min":null,"max":null,"step":1,"value":0})");
    EXPECT_EQ(members[18].dump(), R"({"member":"BloomSoftKnee","category":"Bloom",)"
                                  R"("kind":"float","min":0.0,"max":1.0,"step":0.1,"value":0.5})");
    EXPECT_EQ(members[20].dump(), R"({"member":"AmbientOcclusionIntencity",)"
                                  R"("category":"Ambient Occlusion","kind":"float","min":0.0,)"
                                  R"("max":4.0,"step":0.3,"value":0.0})");
}

TEST_F(DebugAutomationTest, StateShowsEveryFieldAndTheFrameRateReadout) {
    Say("debug ColorGradingTint -20");
    Json state = Say("state");
    // The 28 options less the 8 buttons, which store nothing.
    EXPECT_EQ(state["debug"].size(), 20u);
    EXPECT_EQ(state["debug"]["_colorGradingTint"], -20);
    EXPECT_EQ(state["debug"]["_lvIndex"], 0);
    // The readout is in the interface scene, which opens with the first frame.
    EXPECT_EQ(state["fps"], nullptr);
    Say("step 100");
    state = Say("state");
    EXPECT_EQ(state["fps"]["text"], "16.7 ms (60 fps)");
    EXPECT_NEAR(state["fps"]["deltaTime"].get<double>(), 1.0 / 60, 1e-6);
}

// The override replaces the AI's own difficulty at its next match set-up; 1 and below leave it.
TEST_F(DebugAutomationTest, TheDifficultyOptionReachesTheOpponentAtItsNextSetUp) {
    Say("step 2");
    Say("debug ChangeDifficulty 1");
    Say("raise GameEvents.PreloadGame");
    Say("step 2");
    const Json own = Say("state")["enemy"]["difficulty"];
    ASSERT_TRUE(own.is_number_integer());
    // Guards the last check: if the opponent's own difficulty were already 6, the override could
    // not be told apart from it.
    EXPECT_NE(own, 6);

    Say("debug ChangeDifficulty 4");
    EXPECT_EQ(Say("state")["enemy"]["difficulty"], own);  // not before its set-up
    Say("raise GameEvents.PreloadGame");
    Say("step 2");
    // An option of 4 arrives as a difficulty of 6; the two scales are not the same.
    EXPECT_EQ(Say("state")["enemy"]["difficulty"], 6);
}

TEST_F(DebugAutomationTest, TheOptionsReachTheCameraTheFogThePostProcessingAndTheMixers) {
    Say("step 3");
    EXPECT_EQ(Say("debug ChangeFov 5")["value"], 5);
    // The camera is read after one more frame. 5 gives 65, so the option is not the angle itself.
    Say("step");
    EXPECT_EQ(Say("state")["camera"]["fov"], 65);

    // The fog option flips the fog, whatever it stores.
    const bool fog = Say("state")["fog"]["enabled"];
    Say("debug SetFog false");
    EXPECT_EQ(Say("state")["fog"]["enabled"], !fog);
    // Sending the same false twice brings the fog back to where it began.
    Say("debug SetFog false");
    EXPECT_EQ(Say("state")["fog"]["enabled"], fog);

    Say("debug SetBlueBackground");
    Json camera = Say("state")["camera"];
    EXPECT_EQ(camera["clear"], "SolidColor");
    EXPECT_EQ(camera["background"], Json::array({0, 0, 1, 1}));
    Say("debug SetSkyboxBackground");
    EXPECT_EQ(Say("state")["camera"]["clear"], "Skybox");

    // The profile keeps its own values until an option is changed.
    const Json before = Say("state")["post"];
    Say("debug BloomIntencity 4.5");
    Say("debug AmbientOcclusionIsEnabled true");
    const Json after = Say("state")["post"];
    EXPECT_EQ(after["bloom"]["intensity"], 4.5);
    EXPECT_EQ(after["ao"]["enabled"], true);
    // Enabling the effect sends only the switch: the thickness option still holds 0, yet the
    // profile's own thickness stays.
    EXPECT_EQ(after["ao"]["thickness"], before["ao"]["thickness"]);
    EXPECT_EQ(after["bloom"]["threshold"], before["bloom"]["threshold"]);
    Say("debug AmbientOcclusionThickness 3");
    EXPECT_EQ(Say("state")["post"]["ao"]["thickness"], 3);

    // The sounds switch mutes the effects alone; the music switch the music alone.
    const Json audio = Say("state")["audio"];
    Say("debug SoundsMusic false");
    EXPECT_EQ(Say("state")["audio"]["sfxDb"], -80);
    EXPECT_EQ(Say("state")["audio"]["musicDb"], audio["musicDb"]);
    Say("debug ToogleMusic false");
    EXPECT_EQ(Say("state")["audio"]["musicDb"], -80);
    Say("debug ToogleMusic true");
    Say("debug SoundsMusic true");
    EXPECT_EQ(Say("state")["audio"], audio);
}

}  // namespace
