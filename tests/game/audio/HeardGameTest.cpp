#include <algorithm>
#include <vector>

#include <gmock/gmock.h>

#include "engine/audio/AudioSystem.h"
#include "game/core/GameEvents.h"
#include "game/core/GameplayEvents.h"
#include "game/core/SettingsEvents.h"
#include "tests/game/audio/AudioFixture.h"
#include "tests/support/AudioAnalysis.h"

namespace {

using CleanProject::GameEvents;
using CleanProject::GameplayEvents;
using testing_support::Channel;
using testing_support::Dbfs;
using testing_support::Rms;

constexpr int kRate = 48000;

// The game's own clips and controllers, heard through the loopback device as the frames run.
class HeardGameTest : public testing_support::AudioTest {
  protected:
    engine::AudioSystem& system() { return engine::AudioSystem::Of(engine()); }

    // The level of each tenth of a second heard over the given seconds, in dB of full scale.
    std::vector<double> Tenths(double seconds) {
        std::vector<double> levels;
        std::vector<float> block(kRate / 60 * 2);
        std::vector<float> tenth;
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 1; i <= frames; ++i) {
            Frames(1);
            system().device()->Render(block.data(), kRate / 60);
            const std::vector<float> left = Channel(block, 0);
            tenth.insert(tenth.end(), left.begin(), left.end());
            if (i % 6 == 0) {
                levels.push_back(Dbfs(Rms(tenth)));
                tenth.clear();
            }
        }
        return levels;
    }
};

double Loudest(const std::vector<double>& tenths, std::size_t from, std::size_t to) {
    return *std::max_element(tenths.begin() + from, tenths.begin() + to);
}
double Quietest(const std::vector<double>& tenths, std::size_t from, std::size_t to) {
    return *std::min_element(tenths.begin() + from, tenths.begin() + to);
}

TEST_F(HeardGameTest, TheMusicComesInDipsUnderTheWinJingleAndTheSpecialBuildsToItsBlast) {
    ASSERT_TRUE(system().OpenLoopbackDevice(kRate));
    Build();

    // Start-up: half a second of silence, then the level track fades in to a steady level.
    const std::vector<double> start = Tenths(3);
    EXPECT_LT(Loudest(start, 0, 5), -100);
    EXPECT_GT(Quietest(start, 10, 30), -25);
    EXPECT_LT(Loudest(start, 10, 30), -3);  // loud, but clear of clipping

    // A won level: the track dips to near silence at 0.5 s, the jingle carries the next two
    // seconds, and the track is back by 3 s.
    GameEvents::LevelPassed();
    const std::vector<double> won = Tenths(4);
    EXPECT_LT(won[4], Quietest(start, 10, 30) - 15);
    EXPECT_GT(Quietest(won, 6, 24), -30);
    EXPECT_GT(Quietest(won, 31, 40), -25);

    // The special alone, the music off: the charge rises for two seconds, then the blast.
    CleanProject::SettingsEvents::MusicStateChanged(false);
    Tenths(0.2);
    GameplayEvents::PlayerSpecial(true);
    const std::vector<double> special = Tenths(3.5);
    EXPECT_GT(special[15], special[1] + 15);
    EXPECT_GT(Loudest(special, 20, 23), Loudest(special, 16, 19));
    EXPECT_LT(special.back(), -60);  // and it dies away
}

}  // namespace
