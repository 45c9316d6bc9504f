/*
 * Tests the debug option container on its own, with no game running: its table of options, the
 * value each starts on, and what the setters do. A setter logs the change, tells two kinds of
 * property listeners and, for many options, raises an event for the game to act on; level and
 * money buttons write the saved progress or balance. Watch turns raised events into lines of text
 * in one shared list, so a test can check payloads and order together. The container and the hubs
 * are static, so the fixture resets them before and after each test.
 */
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/debugpanel/DebugOptionsRegistry.h"
#include "game/core/DebugEvents.h"
#include "game/core/EventHubs.h"
#include "game/core/GameEvents.h"
#include "game/core/GameplayEvents.h"
#include "game/core/SettingsEvents.h"
#include "game/debug/DebugOptions.h"
#include "game/saves/PrefsData.h"
#include "tests/support/EngineFixture.h"

namespace {

using CleanProject::DebugEvents;
using CleanProject::GameEvents;
using CleanProject::GameplayEvents;
using CleanProject::SettingsEvents;
using Levels = CleanProject::PrefsData::LevelSystem;
using engine::DebugOption;
using engine::DebugOptionKind;
using engine::DebugValue;
using testing::ElementsAre;

// One name for all payload types lets Watch turn its arguments into text. These overloads have to
// stand above Watch: a call inside a template finds functions for plain types such as bool or int
// only if they are declared before it.
std::string Text(bool v) {
    return engine::DebugValueText(v);
}
std::string Text(int v) {
    return engine::DebugValueText(v);
}
std::string Text(float v) {
    return engine::DebugValueText(v);
}
// Channels joined by commas, so solid blue reads 0,0,1,1.
std::string Text(engine::Color c) {
    return Text(c.r) + "," + Text(c.g) + "," + Text(c.b) + "," + Text(c.a);
}

class DebugOptionsTest : public testing_support::EngineTest {
  protected:
    // Clears what earlier tests left in the hubs and options, so a test starts on the listed
    // defaults and with no handlers but its own.
    DebugOptionsTest() {
        CleanProject::ResetEventHubs();
        DebugOptions::Reset();
    }
    ~DebugOptionsTest() override {
        CleanProject::ResetEventHubs();
        DebugOptions::Reset();
    }

    static const DebugOption& Option(const std::string& member) {
        for (const DebugOption& o : DebugOptions::Current.debugOptions()) {
            if (o.member == member) return o;
        }
        throw std::logic_error("no option " + member);
    }

    // What one raise of the event carried, as text, appended to `seen`.
    template <class... A>
    void Watch(engine::Event<A...>& event, const std::string& name) {
        // The name is captured by value because the handler runs long after this call has
        // returned.
        event += [this, name](A... args) {
            // Each argument follows after one space: ChangeFOV with -50 becomes "ChangeFOV -50",
            // and an event without arguments, such as LoadLevel, leaves the bare name.
            std::string line = name;
            ((line += ' ', line += Text(args)), ...);
            seen.push_back(line);
        };
    }

    // Shared by all watched events, which keeps the order in which they were raised.
    std::vector<std::string> seen;
};

// The panel's whole table: where each option sits, how it is shown and stepped, and the name
// its change is logged under.
TEST_F(DebugOptionsTest, EveryOptionHasItsCategoryLabelRangeStepAndReportedName) {
    // One expected option. min and max are empty where there is no range, and then the step is 0,
    // except for SetLevel, which has no limits yet steps by 1. field is empty for a button, since
    // it stores nothing.
    struct Row {
        const char* member;
        const char* category;
        const char* label;
        const char* field;
        DebugOptionKind kind;
        std::optional<double> min, max;
        double step;
        const char* reportedAs;  // empty for a button
    };
    using K = DebugOptionKind;
    // An empty optional, compared as such with the option's min and max: no range differs from a
    // range starting at 0.
    const std::optional<double> none;
    const std::vector<Row> rows = {
        {"_GuiIsEnabled", "GUI", "GUI is enabled", "_guiIsEnabled", K::Toggle, none, none, 0,
         "GUIIsEnabled"},
        {"SetBlueBackground", "Background", "SetBlueBackground", "", K::Button, none, none, 0, ""},
        {"SetGreenBackground", "Background", "SetGreenBackground", "", K::Button, none, none, 0,
         ""},
        {"SetSkyboxBackground", "Background", "SetSkyboxBackground", "", K::Button, none, none, 0,
         ""},
        {"SetFog", "Background", "Fog is enabled", "_fogIsEnabled", K::Toggle, none, none, 0,
         "SetFog"},
        {"ToogleMusic", "Audio", "Music is enabled", "_musicIsEnabled", K::Toggle, none, none, 0,
         "_musicIsEnabled"},
        {"SoundsMusic", "Audio", "Sounds is enabled", "_audioIsEnabled", K::Toggle, none, none, 0,
         "_audioIsEnabled"},
        {"ChangeFov", "Camera", "ChangeFov", "_fov", K::Integer, -50, 50, 5, "ChangeFov"},
        {"AddMoney_1000", "Money", "AddMoney_1000", "", K::Button, none, none, 0, ""},
        {"SetLevel", "Level", "SetLevel", "_lvIndex", K::Integer, none, none, 1, "SetLevel"},
        {"LoadPrev", "Level", "LoadPrev", "", K::Button, none, none, 0, ""},
        {"LoadNext", "Level", "LoadNext", "", K::Button, none, none, 0, ""},
        {"LaodLevel", "Level", "LaodLevel", "", K::Button, none, none, 0, ""},
        {"ChangeDifficulty", "Difficulty", "ChangeDifficulty", "_difficulty", K::Integer, -1, 10, 1,
         "ChangeDifficulty"},
        {"ResetProgress", "Reset", "ResetProgress", "", K::Button, none, none, 0, ""},
        {"BloomIsEnabled", "Bloom", "Bloom is enabled", "_bloomIsEnabled", K::Toggle, none, none, 0,
         "BloomIsEnabled"},
        {"BloomIntencity", "Bloom", "BloomIntencity", "_bloomIntencity", K::Number, 0, 10, 2,
         "BloomIntencity"},
        {"BloomTreshold", "Bloom", "BloomTreshold", "_bloomTreshold", K::Number, 0, 10, 2,
         "BloomTreshold"},
        {"BloomSoftKnee", "Bloom", "BloomSoftKnee", "_bloomSoftKnee", K::Number, 0, 1, 0.1,
         "BloomSoftKnee"},
        {"AmbientOcclusionIsEnabled", "Ambient Occlusion", "Ambient Occlusion is enabled",
         "_ambientOcclusionIsEnabled", K::Toggle, none, none, 0, "AmbientOcclusionIsEnabled"},
        {"AmbientOcclusionIntencity", "Ambient Occlusion", "AmbientOcclusionIntencity",
         "_ambientOcclusionIntencity", K::Number, 0, 4, 0.3, "AmbientOcclusionIntencity"},
        {"AmbientOcclusionThickness", "Ambient Occlusion", "AmbientOcclusionThickness",
         "_ambientOcclusionThickness", K::Number, 1, 10, 1, "AmbientOcclusionThickness"},
        {"ColorGradingIsEnabled", "Color Grading", "Color Grading is enabled",
         "_colorGradingIsEnabled", K::Toggle, none, none, 0, "ColorGradingIsEnabled"},
        {"ColorGradingTemperature", "Color Grading", "ColorGradingTemperature",
         "_colorGradingTemperature", K::Number, -100, 100, 10, "ColorGradingTemperature"},
        {"ColorGradingTint", "Color Grading", "ColorGradingTint", "_colorGradingTint", K::Number,
         -100, 100, 10, "ColorGradingTint"},
        {"ColorGradingHue", "Color Grading", "ColorGradingHue", "_colorGradingHue", K::Number, -180,
         180, 10, "ColorGradingHue"},
        {"ColorGradingSaturation", "Color Grading", "ColorGradingSaturation",
         "_colorGradingSaturation", K::Number, -100, 100, 10, "ColorGradingSaturation"},
        {"ColorGradingContrast", "Color Grading", "ColorGradingContrast", "_colorGradingContrast",
         K::Number, -100, 100, 10, "ColorGradingContrast"},
    };
    const std::vector<DebugOption>& options = DebugOptions::Current.debugOptions();
    // Stops the test on a mismatch, since the loop below indexes both lists with the same i.
    ASSERT_EQ(options.size(), rows.size());
    std::vector<std::string> reported;
    // Catches the name each setter reports, which for some options is not the member's name:
    // ToogleMusic reports _musicIsEnabled.
    DebugOptions::Current.PropertyChanged.push_back(
        [&reported](const void*, const std::string& name) { reported.push_back(name); });
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const DebugOption& o = options[i];
        SCOPED_TRACE(row.member);
        EXPECT_EQ(o.member, row.member);
        EXPECT_EQ(o.category, row.category);
        EXPECT_EQ(o.label(), row.label);
        EXPECT_EQ(o.field, row.field);
        EXPECT_EQ(o.kind, row.kind);
        EXPECT_EQ(o.min, row.min);
        EXPECT_EQ(o.max, row.max);
        EXPECT_DOUBLE_EQ(o.step, row.step);
        // Buttons carry no value, so there is nothing to set or report.
        if (row.kind == K::Button) continue;
        // Emptied for each option, so the list must hold exactly one report from the set below.
        reported.clear();
        // The value's type has to match the kind. Some of these change nothing or lie out of
        // range: BloomIsEnabled is already false, and 2.5 is above BloomSoftKnee's limit of 1. The
        // setters are expected to report all the same, so keeping to the range is up to the
        // caller.
        o.set(row.kind == K::Toggle    ? DebugValue(false)
              : row.kind == K::Integer ? DebugValue(3)
                                       : DebugValue(2.5f));
        EXPECT_THAT(reported, ElementsAre(row.reportedAs));
    }
    // Each category once, in the order in which the table first names it.
    EXPECT_THAT(engine::DebugCategories(DebugOptions::Current),
                ElementsAre("GUI", "Background", "Audio", "Camera", "Money", "Level", "Difficulty",
                            "Reset", "Bloom", "Ambient Occlusion", "Color Grading"));
}

TEST_F(DebugOptionsTest, AFreshRunStartsOnTheListedValuesNotTheProfiles) {
    std::vector<std::string> values;
    for (const DebugOption& o : DebugOptions::Current.debugOptions()) {
        // Buttons have no getter and are passed over, which leaves 20 of the 28 options.
        if (o.get) values.push_back(o.field + "=" + engine::DebugValueText(o.get()));
    }
    EXPECT_THAT(
        values,
        ElementsAre("_guiIsEnabled=True", "_fogIsEnabled=True", "_musicIsEnabled=True",
                    "_audioIsEnabled=True", "_fov=0", "_lvIndex=0", "_difficulty=0",
                    "_bloomIsEnabled=False", "_bloomIntencity=0", "_bloomTreshold=0",
                    "_bloomSoftKnee=0", "_ambientOcclusionIsEnabled=False",
                    "_ambientOcclusionIntencity=0",
                    // Below its own range, and left so.
                    "_ambientOcclusionThickness=0", "_colorGradingIsEnabled=False",
                    "_colorGradingTemperature=0", "_colorGradingTint=0", "_colorGradingHue=0",
                    "_colorGradingSaturation=0", "_colorGradingContrast=0"));
}

TEST_F(DebugOptionsTest, AChangeIsLoggedThenBothKindsOfListenerHearItsReportedName) {
    // Log lines, callbacks and events all write to this one list, which makes their order relative
    // to each other visible.
    std::vector<std::string> order;
    DebugOptions::Current.PropertyChanged.push_back(
        [&order](const void* sender, const std::string& name) {
            EXPECT_EQ(sender, &DebugOptions::Current);
            order.push_back("callback " + name);
        });
    // The second kind of listener gets the name inside an argument object instead of as a plain
    // string.
    DebugOptions::Current.propertyChangedEvent +=
        [&order](const void* sender, const engine::PropertyChangedEventArgs& e) {
            EXPECT_EQ(sender, &DebugOptions::Current);
            order.push_back("event " + e.propertyName);
        };
    engine::Debug::SetListener(
        [&order](engine::LogLevel, std::string_view line) { order.push_back(std::string(line)); });

    // One int, one bool and one float, each leaving three entries. The reported name is used
    // throughout, so _GuiIsEnabled shows up as GUIIsEnabled.
    DebugOptions::Current.SetChangeFov(5);
    DebugOptions::Current.Set_GuiIsEnabled(false);
    DebugOptions::Current.SetBloomSoftKnee(0.1f);

    EXPECT_THAT(order,
                ElementsAre("[Vexlog] ChangeFov value changed to 5", "callback ChangeFov",
                            "event ChangeFov", "[Vexlog] GUIIsEnabled value changed to False",
                            "callback GUIIsEnabled", "event GUIIsEnabled",
                            "[Vexlog] BloomSoftKnee value changed to 0.1", "callback BloomSoftKnee",
                            "event BloomSoftKnee"));
}

// A toggle's listeners already see the new value; a number option's still see the old one,
// and every event raised afterwards carries the value just stored.
TEST_F(DebugOptionsTest, TogglesStoreBeforeReportingAndNumbersAfter) {
    // Filled with what the getter returns while the callback runs, which shows whether the value
    // was stored before or after the report.
    std::vector<std::string> seenInCallback;
    DebugOptions::Current.PropertyChanged.push_back([&](const void*, const std::string& name) {
        seenInCallback.push_back(
            name + " " +
            engine::DebugValueText(name == "BloomIsEnabled"
                                       ? DebugValue(DebugOptions::Current.BloomIsEnabled())
                                       : DebugValue(DebugOptions::Current.BloomIntencity())));
    });
    Watch(DebugEvents::Bloom_IsEnabled, "Bloom_IsEnabled");
    Watch(DebugEvents::Bloom_Intencity, "Bloom_Intencity");

    DebugOptions::Current.SetBloomIsEnabled(true);
    // The callback still reads the old 0, while the event raised after it carries 4.5.
    DebugOptions::Current.SetBloomIntencity(4.5f);

    EXPECT_THAT(seenInCallback, ElementsAre("BloomIsEnabled True", "BloomIntencity 0"));
    EXPECT_THAT(seen, ElementsAre("Bloom_IsEnabled True", "Bloom_Intencity 4.5"));
    EXPECT_EQ(DebugOptions::_bloomIntencity, 4.5f);
}

TEST_F(DebugOptionsTest, EachOptionRaisesItsOwnEventWithTheStoredValue) {
    Watch(DebugEvents::GUIOptionChanged, "GUIOptionChanged");
    Watch(DebugEvents::BackgroundColorChaged, "BackgroundColorChaged");
    Watch(DebugEvents::ChangeFOV, "ChangeFOV");
    Watch(DebugEvents::Bloom_IsEnabled, "Bloom_IsEnabled");
    Watch(DebugEvents::Bloom_Intencity, "Bloom_Intencity");
    Watch(DebugEvents::Bloom_Treshold, "Bloom_Treshold");
    Watch(DebugEvents::Bloom_SoftKnee, "Bloom_SoftKnee");
    Watch(DebugEvents::AO_IsEnabled, "AO_IsEnabled");
    Watch(DebugEvents::AO_Intencity, "AO_Intencity");
    Watch(DebugEvents::AO_Thickness, "AO_Thickness");
    Watch(DebugEvents::ColorGrading_IsEnabled, "ColorGrading_IsEnabled");
    Watch(DebugEvents::ColorGrading_Temperature, "ColorGrading_Temperature");
    Watch(DebugEvents::ColorGrading_Tint, "ColorGrading_Tint");
    Watch(DebugEvents::ColorGrading_HueShift, "ColorGrading_HueShift");
    Watch(DebugEvents::ColorGrading_Saturation, "ColorGrading_Saturation");
    Watch(DebugEvents::ColorGrading_Contrast, "ColorGrading_Contrast");
    Watch(SettingsEvents::MusicStateChanged, "MusicStateChanged");
    Watch(SettingsEvents::SoundStateChanged, "SoundStateChanged");

    // Twenty calls and twenty expected lines: each call raises exactly one of the watched events.
    DebugOptions& d = DebugOptions::Current;
    d.Set_GuiIsEnabled(false);
    d.SetBlueBackground();
    d.SetGreenBackground();
    d.SetSkyboxBackground();
    d.SetChangeFov(-50);
    d.SetBloomIsEnabled(true);
    d.SetBloomIntencity(1);
    d.SetBloomTreshold(2);
    // Must come out as 0.3, without the extra digits a widening to double would show.
    d.SetBloomSoftKnee(0.3f);
    d.SetAmbientOcclusionIsEnabled(true);
    d.SetAmbientOcclusionIntencity(0.6f);
    d.SetAmbientOcclusionThickness(7);
    d.SetColorGradingIsEnabled(true);
    d.SetColorGradingTemperature(-10);
    d.SetColorGradingTint(20);
    d.SetColorGradingHue(-180);
    d.SetColorGradingSaturation(30);
    d.SetColorGradingContrast(40);
    d.SetToogleMusic(false);
    // Sound off leaves the music as it is.
    d.SetSoundsMusic(false);

    EXPECT_THAT(
        seen, ElementsAre("GUIOptionChanged False", "BackgroundColorChaged 0,0,1,1",
                          "BackgroundColorChaged 0,1,0,1",
                          // Black: the skybox.
                          "BackgroundColorChaged 0,0,0,1", "ChangeFOV -50", "Bloom_IsEnabled True",
                          "Bloom_Intencity 1", "Bloom_Treshold 2", "Bloom_SoftKnee 0.3",
                          "AO_IsEnabled True", "AO_Intencity 0.6", "AO_Thickness 7",
                          "ColorGrading_IsEnabled True", "ColorGrading_Temperature -10",
                          "ColorGrading_Tint 20", "ColorGrading_HueShift -180",
                          "ColorGrading_Saturation 30", "ColorGrading_Contrast 40",
                          "MusicStateChanged False", "SoundStateChanged False"));
}

TEST_F(DebugOptionsTest, TheLevelButtonsMoveTheCountersAndLoad) {
    Watch(GameEvents::LoadLevel, "LoadLevel");
    Watch(GameEvents::GameStart, "GameStart");
    DebugOptions& d = DebugOptions::Current;
    // Both saved counters start from a known value, the lowest the buttons will take them to.
    Levels::SetGameProgress(0);
    Levels::SetGameProgressIncrOnly(0);

    // At 0 and 0 nothing goes below zero, and the level is loaded all the same.
    d.LoadPrev();
    EXPECT_EQ(Levels::GameProgress(), 0);
    EXPECT_EQ(Levels::GameProgressIncrOnly(), 0);
    d.LoadNext();
    d.LoadNext();
    EXPECT_EQ(Levels::GameProgress(), 2);
    EXPECT_EQ(Levels::GameProgressIncrOnly(), 2);
    // Each counter is lowered on its own.
    Levels::SetGameProgress(0);
    // GameProgress is already 0 and stays, while the other counter goes from 2 to 1.
    d.LoadPrev();
    EXPECT_EQ(Levels::GameProgress(), 0);
    EXPECT_EQ(Levels::GameProgressIncrOnly(), 1);
    // At the top of the int range the counters stay there.
    Levels::SetGameProgress(std::numeric_limits<std::int32_t>::max());
    Levels::SetGameProgressIncrOnly(std::numeric_limits<std::int32_t>::max());
    // Adding one here would overflow a signed 32-bit int, so the step is held back at the top.
    d.LoadNext();
    EXPECT_EQ(Levels::GameProgress(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Levels::GameProgressIncrOnly(), std::numeric_limits<std::int32_t>::max());
    // Back to small numbers, so that the checks on 17 and 0 below can tell the counters apart.
    Levels::SetGameProgress(0);
    Levels::SetGameProgressIncrOnly(1);
    // Five button presses, five loads, including the two that could not move a counter any
    // further; none of them starts the game.
    EXPECT_THAT(seen, ElementsAre("LoadLevel", "LoadLevel", "LoadLevel", "LoadLevel", "LoadLevel"));

    seen.clear();
    // Unlike the previous and next buttons, this one also raises GameStart after the load.
    d.LaodLevel();
    // Setting the level number reloads nothing and leaves the catalogue position alone.
    d.SetSetLevel(17);
    EXPECT_THAT(seen, ElementsAre("LoadLevel", "GameStart"));
    EXPECT_EQ(Levels::GameProgressIncrOnly(), 17);
    EXPECT_EQ(Levels::GameProgress(), 0);

    // Only a loop count other than 0 can show that ResetProgress clears it too.
    Levels::SetLoop(3);
    d.ResetProgress();
    EXPECT_EQ(Levels::GameProgress(), 0);
    EXPECT_EQ(Levels::GameProgressIncrOnly(), 0);
    EXPECT_EQ(Levels::Loop(), 0);
}

TEST_F(DebugOptionsTest, AddMoneyPaysAThousandThenTellsTheCounters) {
    // The 1005 below is this 5 plus the 1000 paid, so the test counts on a balance of 0 before it.
    CleanProject::PrefsData::Currency::Add(5);
    std::vector<std::string> order;
    GameplayEvents::CashCollected += [&order](int amount) {
        // The balance is read inside the handler, which shows that the money was saved before the
        // event went out.
        order.push_back("collected " + std::to_string(amount) + " balance " +
                        std::to_string(CleanProject::PrefsData::Currency::Get()));
    };
    GameplayEvents::CashSpent +=
        [&order](int amount) { order.push_back("spent " + std::to_string(amount)); };
    // Both events carry 0, not the amount: listeners have to read the new balance themselves.
    DebugOptions::Current.AddMoney_1000();
    EXPECT_THAT(order, ElementsAre("collected 0 balance 1005", "spent 0"));
}

TEST_F(DebugOptionsTest, TheDifficultyOptionOnlyStores) {
    seen.clear();
    Watch(GameEvents::LoadLevel, "LoadLevel");
    // The stored value and the log line are all that is expected here; no level is loaded. The
    // opponent takes the number up later, at its own set-up.
    DebugOptions::Current.SetChangeDifficulty(4);
    EXPECT_EQ(DebugOptions::_difficulty, 4);
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(log.Contains("[Vexlog] ChangeDifficulty value changed to 4"));
}

TEST_F(DebugOptionsTest, StartupRegistersTheContainerOnceWithThePanel) {
    // The registry belongs to this test's engine, while the container is a single static object.
    auto& registry = engine::DebugOptionsRegistry::Of(engine());
    // A second start-up must not list the same container twice.
    DebugOptions::OnStartup();
    DebugOptions::OnStartup();
    EXPECT_THAT(registry.containers(), ElementsAre(&DebugOptions::Current));
}

}  // namespace
