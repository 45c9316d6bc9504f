// The replay file on its own: what goes in comes back bit for bit, a file cut anywhere keeps
// exactly its whole frames, and damage is named rather than played.
#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

#include <gtest/gtest.h>

#include "engine/replay/ReplayReader.h"
#include "engine/replay/ReplayWriter.h"
#include "tests/support/TempDir.h"

namespace {

using namespace engine;
using namespace engine::replay;
using testing_support::TempDir;

// Values picked to break a careless encoding: the seed is above the largest signed 32-bit number,
// 2147483647, and the prefs hold one value of each of three types.
Header SampleHeader() {
    Header h;
    h.build = "hopbrawl test-build";
    h.seed = 4000000000u;
    h.screen = {540, 960};
    h.calendarDay = 20445;
    h.options = {{"autoplay", "true"}, {"script", "-"}};
    // The length 3 is needed because a string built from the bare literal would end at the zero
    // byte. -0.0f equals 0.0f under ==, so the sign is checked on its own later.
    h.prefs = {{"coins", std::int32_t{-7}}, {"gain", -0.0f}, {"name", std::string("R\0b", 3)}};
    return h;
}

// Five frames that start out alike, with different fields changed in each, so a frame's record has
// to carry just what differs and also the way back to the earlier value.
std::vector<FrameInput> SampleFrames() {
    std::vector<FrameInput> frames(5);
    for (FrameInput& f : frames) {
        f.step = 1.0 / 60;
        f.screen = {540, 960};
        f.calendarDay = 20445;
    }
    frames[0].actions = {"raise GameEvents.GameStart", "debug _guiIsEnabled false"};
    frames[1].pointer = {{PointerAction::Press, 135.5f, 480.25f}, {PointerAction::Move, 1e-30f, 0}};
    frames[1].keys = {{Key::Escape, true}, {Key::Delete, false}};
    frames[2].step = 0.01666712;  // a real clock's step
    // The next frame is 540 by 960 again, so the size has to change twice.
    frames[2].screen = {16384, 1};
    frames[2].panel = {"0 SetFog false", "1 AddMoney_1000 press"};
    // Frame 4 keeps the loop's 20445, so the day goes forward and then back.
    frames[3].calendarDay = 20446;  // past midnight
    frames[3].step = 0;
    // Differs from the plain zero of frame 3 only in its sign bit, which ExpectSame can see.
    frames[4].step = -0.0;
    return frames;
}

// Writes a replay, checks that the reader opens it, and returns its raw bytes for the tests to
// measure, cut or spoil. Without end the file stops after its last frame, as if the writer had
// been killed, and trailing is not used. Calls with one dir share a path, so the file has to start
// anew each time for the sizes to be comparable.
std::vector<std::uint8_t> Write(const TempDir& dir, const Header& header,
                                const std::vector<FrameInput>& frames, bool end,
                                const FrameInput& trailing = {}) {
    const std::filesystem::path path = dir / "run.replay";
    {
        std::string error;
        auto writer = ReplayWriter::Create(path, header, error);
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(writer) << error;
        for (const FrameInput& f : frames)
            writer->WriteFrame(f);
        if (end) writer->WriteEnd(trailing);
    }
    ReplayReader::Opened opened = ReplayReader::Open(path);
    EXPECT_TRUE(opened.replay) << opened.error;
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators hand over raw bytes; formatted reading would skip those that look
    // like white space.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A size mismatch ends this function before the loops could index past the shorter list, but the
// calling test goes on.
void ExpectSame(const FrameInput& a, const FrameInput& b) {
    // Compared as bits, since == would take -0.0 for 0.0.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(a.step), std::bit_cast<std::uint64_t>(b.step));
    ASSERT_EQ(a.pointer.size(), b.pointer.size());
    for (std::size_t i = 0; i < a.pointer.size(); ++i) {
        EXPECT_EQ(a.pointer[i].action, b.pointer[i].action);
        EXPECT_EQ(a.pointer[i].x, b.pointer[i].x);
        EXPECT_EQ(a.pointer[i].y, b.pointer[i].y);
    }
    ASSERT_EQ(a.keys.size(), b.keys.size());
    for (std::size_t i = 0; i < a.keys.size(); ++i) {
        EXPECT_EQ(a.keys[i].key, b.keys[i].key);
        EXPECT_EQ(a.keys[i].pressed, b.keys[i].pressed);
    }
    EXPECT_EQ(a.screen.width, b.screen.width);
    EXPECT_EQ(a.screen.height, b.screen.height);
    EXPECT_EQ(a.calendarDay, b.calendarDay);
    EXPECT_EQ(a.actions, b.actions);
    EXPECT_EQ(a.panel, b.panel);
}

// Takes the full route: write with an end record, read back from memory, then compare the header,
// the frames in order and the commands given after the last frame.
TEST(ReplayFile, HeaderFramesAndTrailingCommandsComeBackBitForBit) {
    const TempDir dir;
    FrameInput trailing;
    trailing.screen = {540, 960};
    trailing.calendarDay = 20446;
    trailing.actions = {"raise GameEvents.GameOver"};
    const std::vector<FrameInput> frames = SampleFrames();
    ReplayReader::Opened opened =
        ReplayReader::Read(Write(dir, SampleHeader(), frames, true, trailing));
    ASSERT_TRUE(opened.replay) << opened.error;
    ReplayReader& replay = *opened.replay;

    const Header& h = replay.header();
    EXPECT_EQ(h.build, "hopbrawl test-build");
    EXPECT_EQ(h.seed, 4000000000u);
    EXPECT_EQ(h.calendarDay, 20445);
    EXPECT_EQ(h.options, SampleHeader().options);
    ASSERT_EQ(h.prefs.size(), 3u);
    // std::get throws if the variant holds another type, so these lines check that the type came
    // back along with the value.
    EXPECT_EQ(std::get<std::int32_t>(h.prefs[0].second), -7);
    EXPECT_TRUE(std::signbit(std::get<float>(h.prefs[1].second)));
    EXPECT_EQ(std::get<std::string>(h.prefs[2].second), std::string("R\0b", 3));

    EXPECT_TRUE(replay.complete());
    EXPECT_EQ(replay.frames(), frames.size());
    FrameInput got;
    for (const FrameInput& want : frames) {
        ASSERT_TRUE(replay.NextFrame(got));
        ExpectSame(want, got);
    }
    // The trailing input is not handed out as one more frame; it is reached through trailing().
    EXPECT_FALSE(replay.NextFrame(got));
    EXPECT_EQ(replay.trailing().actions, trailing.actions);
    EXPECT_EQ(replay.trailing().calendarDay, 20446);
}

// A quiet frame has the same step, screen and day as the one before it and no events.
TEST(ReplayFile, AQuietFrameTakesOneByte) {
    const TempDir dir;
    std::vector<FrameInput> frames(1001);
    for (FrameInput& f : frames) {
        f.step = 1.0 / 60;
        f.screen = SampleHeader().screen;
        f.calendarDay = SampleHeader().calendarDay;
    }
    const std::size_t one = Write(dir, SampleHeader(), {frames[0]}, false).size();
    const std::size_t many = Write(dir, SampleHeader(), frames, false).size();
    // The subtraction cancels the header and the first frame, whatever they take. What is left is
    // 1000 quiet frames in 1000 bytes.
    EXPECT_EQ(many - one, 1000u);
}

// A kill can stop the writer between any two bytes: every prefix must read as the frames that
// are wholly inside it, and never as damage.
TEST(ReplayFile, EveryCutKeepsExactlyItsWholeFrames) {
    const TempDir dir;
    const std::vector<FrameInput> frames = SampleFrames();
    const std::vector<std::uint8_t> full = Write(dir, SampleHeader(), frames, true);
    // Where each whole frame ends, from files that stop after it.
    std::vector<std::size_t> frameEnds;
    // Starts at zero frames, so frameEnds[0] is the end of the header and frameEnds[n] the end of
    // frame n. This relies on a file without an end record being a prefix of the full one.
    for (std::size_t n = 0; n <= frames.size(); ++n) {
        const std::vector<FrameInput> first(frames.begin(), frames.begin() + n);
        frameEnds.push_back(Write(dir, SampleHeader(), first, false).size());
    }
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
        ReplayReader::Opened opened =
            ReplayReader::Read(std::vector<std::uint8_t>(full.begin(), full.begin() + cut));
        // Inside the header there is nothing to play. Which of the two messages comes depends on
        // how much is left; an empty file, for one, is not a replay.
        if (cut < frameEnds[0]) {
            EXPECT_FALSE(opened.replay) << "cut at " << cut;
            EXPECT_TRUE(opened.error.starts_with("is cut short in its header") ||
                        opened.error == "is not a replay")
                << opened.error;
            continue;
        }
        ASSERT_TRUE(opened.replay) << "cut at " << cut << ": " << opened.error;
        // The cut is always shorter than the file, so the end record lacks at least its last byte.
        EXPECT_FALSE(opened.replay->complete());
        // Counts the ends at or before the cut, less the header's. A cut exactly at frameEnds[2]
        // gives 3 - 1 = 2 frames; one byte earlier gives 1. A cut inside the end record gives all
        // 5.
        const std::size_t whole =
            std::upper_bound(frameEnds.begin(), frameEnds.end(), cut) - frameEnds.begin() - 1;
        EXPECT_EQ(opened.replay->frames(), std::min(whole, frames.size())) << "cut at " << cut;
    }
}

TEST(ReplayFile, DamageAndForeignFilesAreNamed) {
    const TempDir dir;
    const std::vector<std::uint8_t> good = Write(dir, SampleHeader(), SampleFrames(), true);
    // The size of a file with a header alone is also the offset of the first frame record, which
    // the flags case overwrites.
    const std::size_t firstRecord = Write(dir, SampleHeader(), {}, false).size();
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
        const char* error;
    };
    // Each row spoils an intact file in one way. The expected text is only the start of the
    // message, so byte positions need not be known here; the changed byte in particular may be
    // noticed at different places.
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }, "is not a replay"},
        {"text",
         [](auto& b) {
             b.assign({'h', 'i', '\n'});
         },
         "is not a replay"},
        {"another version", [](auto& b) { b[kMagicSize] = 2; }, "is a replay of format version 2"},
        {"impossible flags", [&](auto& b) { b[firstRecord] = 0x41; }, "is damaged at byte"},
        {"a changed byte", [](auto& b) { b[b.size() - 40] ^= 0x01; }, "is damaged"},
        {"stray bytes", [](auto& b) { b.push_back(0); }, "is damaged: 1 stray bytes follow"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that damage does not add up.
        std::vector<std::uint8_t> bytes = good;
        c.spoil(bytes);
        ReplayReader::Opened opened = ReplayReader::Read(bytes);
        EXPECT_FALSE(opened.replay) << c.what;
        EXPECT_TRUE(opened.error.starts_with(c.error)) << c.what << ": " << opened.error;
    }
}

TEST(ReplayFile, AnUnwritableFileIsReportedNotThrown) {
    const TempDir dir;
    std::string error;
    // The parent directories do not exist and are not created. The system's own error text comes
    // back through error, next to an empty result.
    EXPECT_FALSE(ReplayWriter::Create(dir / "no" / "such" / "dir.replay", SampleHeader(), error));
    EXPECT_EQ(error, "No such file or directory");
}

}  // namespace
