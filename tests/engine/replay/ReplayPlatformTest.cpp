// The recorder and the player at the seam between the engine and the machine: what a recorded
// engine saw each frame, a replayed engine sees again.
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/replay/RecordingPlatform.h"
#include "engine/replay/ReplayPlatform.h"
#include "engine/replay/ReplayReader.h"
#include "tests/support/TempDir.h"

namespace {

using namespace engine;
using namespace engine::replay;
using testing_support::TempDir;

// A machine whose calendar the test turns, and that counts how often it is asked.
class Machine final : public Platform {
  public:
    // Does the actual work for steps, input and size. The calendar is answered by the members
    // below, so a test can turn the day between frames.
    HeadlessPlatform real{60, {400, 800}};
    std::int64_t day = 100;
    int dayReads = 0;

    double NextRealStep() override { return real.NextRealStep(); }
    std::vector<PointerEvent> PollPointer() override { return real.PollPointer(); }
    std::vector<KeyEvent> PollKeys() override { return real.PollKeys(); }
    ScreenSize screen() const override { return real.screen(); }
    bool quitRequested() const override { return false; }
    void RequestQuit() override {}
    bool headless() const override { return true; }
    void Inject(PointerEvent e) override { real.Inject(e); }
    void InjectKey(KeyEvent e) override { real.InjectKey(e); }
    std::string Resize(ScreenSize size) override { return real.Resize(size); }
    std::int64_t CalendarDay() override {
        // Counted so that a test can tell whether the recorder asks the machine again within a
        // frame.
        ++dayReads;
        return day;
    }
};

// A copy of what the engine shows after one frame. It has to be a copy because the engine's input
// state is reused by the next frame.
struct Seen {
    bool pressed, released, held, changed;
    float x, y;
    int width, height;
    bool escapeDown, escapeUp;
    std::int64_t day;
};

// Call it after RunFrame. It reads the day through the engine's platform, so during recording this
// read goes through the recorder and during replay through the player.
Seen Look(Engine& engine) {
    const InputState& in = engine.input();
    const auto escape = static_cast<std::size_t>(Key::Escape);
    return {in.pressedThisFrame,
            in.releasedThisFrame,
            in.held,
            in.changedThisFrame,
            in.x,
            in.y,
            in.screenWidth,
            in.screenHeight,
            in.keyDown[escape],
            in.keyUp[escape],
            engine.platform().CalendarDay()};
}

void ExpectSame(const Seen& a, const Seen& b, std::size_t frame) {
    // Adds the frame number to any failure below, which would otherwise name a field but not the
    // frame.
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    EXPECT_EQ(a.pressed, b.pressed);
    EXPECT_EQ(a.released, b.released);
    EXPECT_EQ(a.held, b.held);
    EXPECT_EQ(a.changed, b.changed);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.escapeDown, b.escapeDown);
    EXPECT_EQ(a.escapeUp, b.escapeUp);
    EXPECT_EQ(a.day, b.day);
}

// Records seven frames of input, day and size changes, then runs a second engine from the file
// alone and compares its state frame by frame. The second engine has no Machine, so whatever it
// sees must come from the replay.
TEST(ReplayPlatform, AReplayedEngineSeesWhatTheRecordedOneSaw) {
    const TempDir dir;
    const auto path = dir / "seam.replay";
    std::vector<Seen> recorded;
    Machine* machine = nullptr;
    {
        auto owned = std::make_unique<Machine>();
        // The recorder takes ownership of the machine and the engine that of the recorder. The
        // plain pointer and the reference rec stay usable until the engine goes at the end of this
        // block.
        machine = owned.get();
        auto recorder = std::make_unique<RecordingPlatform>(std::move(owned));
        RecordingPlatform& rec = *recorder;
        Engine engine(std::move(recorder), 1);
        Header header;
        header.screen = machine->screen();
        // This asks the machine directly and counts as one day read, the + 1 in the limit below.
        header.calendarDay = machine->CalendarDay();
        std::string error;
        rec.Start(ReplayWriter::Create(path, header, error), header);
        // Each step: what happens before a frame, then the frame.
        const std::vector<std::function<void()>> before = {
            [] {},
            [&] {
                machine->Inject({PointerAction::Move, 1, 1});
                machine->Inject({PointerAction::Move, 2, 2});
                // The press sits between moves. Four events go in, and the replay is expected to
                // hold two for this frame: the press and the move after it.
                machine->Inject({PointerAction::Press, 10.5f, 20.25f});
                machine->Inject({PointerAction::Move, 11, 21});
            },
            [&] {
                machine->Inject({PointerAction::Release, 12, 22});
            },
            [&] {
                // Down and up fall in one frame, so the record has to keep both for the replayed
                // engine to see the same edges.
                machine->InjectKey({Key::Escape, true});
                machine->InjectKey({Key::Escape, false});
            },
            [&] { machine->day = 101; },  // midnight
            [&] {
                // The size is changed through the recorder here. The player is never resized, so
                // the new size can reach it only from the file.
                rec.Resize({300, 200});
            },
            [] {},
        };
        for (const auto& act : before) {
            // The input has to be in place before RunFrame, which is what polls it.
            act();
            engine.RunFrame();
            recorded.push_back(Look(engine));
            // The day is read again within the frame: the machine is asked once at most.
            engine.platform().CalendarDay();
            // Closes the frame's record, after the reads of the day that belong to the frame.
            rec.FrameEnded();
        }
        // Seven frames and the header allow 8 reads. The loop asks for the day at least twice a
        // frame, so the limit holds only if the recorder remembers the answer.
        EXPECT_LE(machine->dayReads, static_cast<int>(before.size()) + 1);
        // Makes the file complete, which is asserted below. It has to come while the engine, and
        // with it the recorder, still exists.
        rec.Finish();
    }

    ReplayReader::Opened opened = ReplayReader::Open(path);
    ASSERT_TRUE(opened.replay) << opened.error;
    ASSERT_TRUE(opened.replay->complete());
    // Also keeps recorded[frame] within bounds in the loop below.
    ASSERT_EQ(opened.replay->frames(), recorded.size());
    // Only the last move of a frame is kept: the earlier ones tell the engine nothing.
    auto player = std::make_unique<ReplayPlatform>(opened.replay->header(), nullptr);
    ReplayPlatform& play = *player;
    Engine engine(std::move(player), 1);
    FrameInput input;
    for (std::size_t frame = 0; opened.replay->NextFrame(input); ++frame) {
        if (frame == 1) {
            EXPECT_EQ(input.pointer.size(), 2u);
        }
        // Load comes before RunFrame, since it supplies what that frame will poll. The input is
        // moved away here, so its size is checked first, and NextFrame fills it again.
        play.Load(std::move(input));
        // What the game injects in a replay was recorded already; it must not arrive twice.
        play.Inject({PointerAction::Press, 1, 1});
        engine.RunFrame();
        ExpectSame(recorded[frame], Look(engine), frame);
    }
}

// Neither FrameEnded nor Finish is called, as when a frame fails halfway. Destroying the recorder
// must still leave the begun frame in the file, readable but not marked complete, so that the
// input that led to the failure can be replayed.
TEST(RecordingPlatform, AFrameCutOffByAFailureKeepsItsInput) {
    const TempDir dir;
    const auto path = dir / "failed.replay";
    {
        auto recorder = std::make_unique<RecordingPlatform>(std::make_unique<HeadlessPlatform>());
        RecordingPlatform& rec = *recorder;
        Header header;
        std::string error;
        rec.Start(ReplayWriter::Create(path, header, error), header);
        // Injected into the wrapped platform, so it reaches the recorder the way input from the
        // machine does.
        rec.inner().Inject({PointerAction::Press, 5, 5});
        // These three calls stand in for the engine's own polling. Their results are dropped;
        // asking is enough to have them recorded.
        rec.PollPointer();  // the frame starts, and never ends
        rec.PollKeys();
        rec.NextRealStep();
    }
    ReplayReader::Opened opened = ReplayReader::Open(path);
    ASSERT_TRUE(opened.replay) << opened.error;
    EXPECT_FALSE(opened.replay->complete());
    EXPECT_EQ(opened.replay->frames(), 1u);
}

}  // namespace
