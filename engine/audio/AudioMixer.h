#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioMixer;

// Decibels and gains: at or below -80 dB a fader is silent.
constexpr float kSilenceDb = -80.0f;
float DecibelsToGain(float db);
// A volume in [0, 1] on a fader's range: 0 is silence at -80 dB, 1 the full level at 0 dB,
// linear in decibels between. Values outside are held to the range; not a number counts as 0.
float VolumeToDecibels(float volume);

// A channel strip of a mixer: a fader, which an exposed parameter may drive, then an effect
// stage (a level and a high-frequency cut) that the mixer's snapshots set. Sources routed to a
// group are heard at their own volume times the gains of the group and of its parents.
class AudioMixerGroup {
  public:
    const std::string& name() const { return name_; }
    AudioMixer& audioMixer() const { return *mixer_; }
    const AudioMixerGroup* parent() const { return parent_; }

    // Linear gain heard now, parents included.
    float gain() const;
    // The share of high frequencies let through now (1: none cut), parents included.
    float lowpassGainHF() const;

  private:
    friend class AudioMixer;
    friend class AudioMixerSnapshot;
    AudioMixer* mixer_ = nullptr;
    const AudioMixerGroup* parent_ = nullptr;
    std::string name_;
    std::size_t index_ = 0;
    float faderDb_ = 0;
};

// A stored setting of every group's effect stage; the mixer moves to it over time.
class AudioMixerSnapshot {
  public:
    struct Stage {
        float levelDb = 0;
        float lowpassGainHF = 1;
    };

    const std::string& name() const { return name_; }
    AudioMixer& audioMixer() const { return *mixer_; }
    void SetStage(const AudioMixerGroup& group, Stage stage);
    Stage stage(const AudioMixerGroup& group) const;

    // Moves the mixer from where it is now to this snapshot over the given seconds of the
    // unscaled clock, so a transition also completes while game time stands still.
    void TransitionTo(float seconds);

  private:
    friend class AudioMixer;
    AudioMixer* mixer_ = nullptr;
    std::string name_;
    std::vector<Stage> stages_;  // by group index; missing groups are at the defaults
};

class AudioMixer {
  public:
    static std::shared_ptr<AudioMixer> Create(std::string name);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& name() const { return name_; }

    // The returned pointers share the mixer's lifetime.
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name,
                                              const AudioMixerGroup* parent = nullptr);
    std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& name);
    std::shared_ptr<AudioMixerSnapshot> AddSnapshot(std::string name);
    std::shared_ptr<AudioMixerSnapshot> FindSnapshot(const std::string& name);

    // Exposes a group's fader under a name, in decibels. Snapshots never touch it.
    void ExposeParameter(std::string name, const AudioMixerGroup& group);
    // False, with nothing changed, for a name that is not exposed or a value that is not a
    // number. Values are kept within [-80, 20] dB.
    bool SetFloat(const std::string& name, float db);
    bool GetFloat(const std::string& name, float& db) const;

    // The snapshot of the last transition (none before the first).
    const AudioMixerSnapshot* targetSnapshot() const { return target_; }
    AudioMixerSnapshot::Stage stageNow(const AudioMixerGroup& group) const;

  private:
    explicit AudioMixer(std::string name) : name_(std::move(name)) {}
    friend class AudioMixerSnapshot;
    struct Exposed {
        std::string name;
        std::size_t group;
    };
    void StartTransition(const AudioMixerSnapshot& to, float seconds);
    double Progress() const;

    std::weak_ptr<AudioMixer> self_;
    std::string name_;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::vector<std::unique_ptr<AudioMixerSnapshot>> snapshots_;
    std::vector<Exposed> exposed_;
    // The transition under way: from the stages heard at its start to its snapshot's.
    std::vector<AudioMixerSnapshot::Stage> from_;
    const AudioMixerSnapshot* target_ = nullptr;
    double start_ = 0;
    double duration_ = 0;
};

}  // namespace engine
