/*
 * Works out how loud and how muffled each mixer group is at this moment. Nothing is advanced per
 * frame: a transition stores its starting stages, target, start time and duration, and stageNow
 * blends them whenever a gain is asked for. A group's own value is then multiplied by its
 * parent's, up to the root. Faders and snapshot stages are kept apart, so a parameter set by name
 * holds through a transition.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace engine {
namespace {

constexpr float kMaxDb = 20.0f;

// The mixer runs on the unscaled clock; without a running engine (offline rendering) there is
// no clock and transitions land at once.
double Now() {
    return Engine::HasCurrent() ? Engine::Current().time().unscaledTime : 0.0;
}

}  // namespace

float DecibelsToGain(float db) {
    // Written as a negated comparison so that a value that is not a number also gives silence.
    if (!(db > kSilenceDb)) return 0.0f;
    return std::pow(10.0f, db / 20.0f);
}

float VolumeToDecibels(float volume) {
    const float v = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    // Half volume gives -80 + 40 = -40 dB, which DecibelsToGain turns into a gain of 0.01.
    return kSilenceDb + 80.0f * v;
}

float AudioMixerGroup::gain() const {
    const AudioMixerSnapshot::Stage stage = mixer_->stageNow(*this);
    // Multiplying gains adds decibels: a fader at -20 dB and a stage at -20 dB give 0.1 * 0.1 =
    // 0.01, or -40 dB. Either one at -80 dB silences the group and its children.
    const float own = DecibelsToGain(faderDb_) * DecibelsToGain(stage.levelDb);
    return parent_ ? own * parent_->gain() : own;
}

float AudioMixerGroup::lowpassGainHF() const {
    const float own = std::clamp(mixer_->stageNow(*this).lowpassGainHF, 0.0f, 1.0f);
    return parent_ ? own * parent_->lowpassGainHF() : own;
}

void AudioMixerSnapshot::SetStage(const AudioMixerGroup& group, Stage stage) {
    // Slots are made on demand; groups skipped on the way get the default stage of 0 dB with
    // nothing cut.
    if (stages_.size() <= group.index_) stages_.resize(group.index_ + 1);
    stages_[group.index_] = stage;
}

AudioMixerSnapshot::Stage AudioMixerSnapshot::stage(const AudioMixerGroup& group) const {
    return group.index_ < stages_.size() ? stages_[group.index_] : Stage{};
}

void AudioMixerSnapshot::TransitionTo(float seconds) {
    mixer_->StartTransition(*this, seconds);
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
    std::shared_ptr<AudioMixer> mixer(new AudioMixer(std::move(name)));
    // The mixer holds itself only weakly, as a strong pointer here would keep it alive for good.
    // The Add and Find methods need it to hand out pointers that share ownership.
    mixer->self_ = mixer;
    return mixer;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name,
                                                      const AudioMixerGroup* parent) {
    auto group = std::make_unique<AudioMixerGroup>();
    group->mixer_ = this;
    group->parent_ = parent;
    group->name_ = std::move(name);
    // The index is the group's slot in groups_, in a snapshot's stages and in from_. Groups are
    // not removed or reordered, so it stays right.
    group->index_ = groups_.size();
    groups_.push_back(std::move(group));
    // A group added during a transition starts it from the default stage.
    if (target_) from_.resize(groups_.size());
    // Points at the group but counts as an owner of the mixer, so holding a group keeps the mixer,
    // and with it the group's mixer_ pointer, alive.
    return {self_.lock(), groups_.back().get()};
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& name) {
    for (const auto& g : groups_) {
        // With duplicate names the group added first is found.
        if (g->name_ == name) return {self_.lock(), g.get()};
    }
    return nullptr;
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::AddSnapshot(std::string name) {
    auto snapshot = std::make_unique<AudioMixerSnapshot>();
    snapshot->mixer_ = this;
    snapshot->name_ = std::move(name);
    snapshots_.push_back(std::move(snapshot));
    return {self_.lock(), snapshots_.back().get()};
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::FindSnapshot(const std::string& name) {
    for (const auto& s : snapshots_) {
        if (s->name_ == name) return {self_.lock(), s.get()};
    }
    return nullptr;
}

void AudioMixer::ExposeParameter(std::string name, const AudioMixerGroup& group) {
    exposed_.push_back({std::move(name), group.index_});
}

bool AudioMixer::SetFloat(const std::string& name, float db) {
    if (std::isnan(db)) return false;
    for (const Exposed& e : exposed_) {
        if (e.name == name) {
            groups_[e.group]->faderDb_ = std::clamp(db, kSilenceDb, kMaxDb);
            return true;
        }
    }
    return false;
}

bool AudioMixer::GetFloat(const std::string& name, float& db) const {
    for (const Exposed& e : exposed_) {
        if (e.name == name) {
            db = groups_[e.group]->faderDb_;
            return true;
        }
    }
    return false;
}

double AudioMixer::Progress() const {
    // Also keeps a transition without length from dividing by zero. For one of 2 seconds that
    // began at 10, a clock at 10.5 gives 0.25.
    if (duration_ <= 0) return 1.0;
    return std::clamp((Now() - start_) / duration_, 0.0, 1.0);
}

AudioMixerSnapshot::Stage AudioMixer::stageNow(const AudioMixerGroup& group) const {
    if (!target_) return {};
    // Read from the snapshot at each call, so a stage changed on the target is heard without a new
    // transition.
    const AudioMixerSnapshot::Stage to = target_->stage(group);
    const double t = Progress();
    if (t >= 1.0) return to;
    const AudioMixerSnapshot::Stage from =
        group.index_ < from_.size() ? from_[group.index_] : AudioMixerSnapshot::Stage{};
    // Levels are blended in decibels, not in gain: a quarter of the way from 0 to -80 dB is -20
    // dB.
    const auto mix = [t](float a, float b) { return static_cast<float>(a + (b - a) * t); };
    return {mix(from.levelDb, to.levelDb), mix(from.lowpassGainHF, to.lowpassGainHF)};
}

void AudioMixer::StartTransition(const AudioMixerSnapshot& to, float seconds) {
    // Taken where the mix is now, so a transition that interrupts another starts from what
    // was being heard rather than jumping.
    std::vector<AudioMixerSnapshot::Stage> now(groups_.size());
    for (const auto& g : groups_)
        now[g->index_] = stageNow(*g);
    // The fields are replaced only once all stages are taken, because stageNow reads them to work
    // out the old mix.
    from_ = std::move(now);
    target_ = &to;
    start_ = Now();
    // Zero, negative, infinite and not-a-number lengths all mean a jump straight to the target.
    duration_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
}

}  // namespace engine
