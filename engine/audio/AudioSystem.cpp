/*
 * Mirrors the audio sources onto an output device, one device source for each. Sources register
 * themselves, and Sync walks them, restarting those whose generation has moved and sending the
 * current gain, pitch, loop and cut to all. Without a device the list is still kept, so one opened
 * later can take over the sources already there.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/platform/WindowModule.h"

namespace engine {

AudioSystem::AudioSystem() {
    if (Engine::HasCurrent() && !Engine::Current().platform().headless()) OpenDefaultDevice();
}

AudioSystem::~AudioSystem() {
    // The loading thread uses this object and must be joined before any member goes. It looks at
    // the flag between clips, so the wait is at most for the clip being made.
    stopLoading_ = true;
    if (loader_.joinable()) loader_.join();
    for (Voice& v : voices_) {
        if (device_ && v.deviceSource) device_->DeleteSource(v.deviceSource);
    }
}

AudioSystem& AudioSystem::Of(Engine& engine) {
    return engine.Subsystem<AudioSystem>();
}

bool AudioSystem::OpenDefaultDevice() {
    std::string error;
    if (WindowModule* module = FindWindowModule(error)) device_ = module->OpenAudio(error);
    if (!device_) {
        Debug::Log("audio: " + error + "; the game goes on without sound");
        return false;
    }
    // Sources registered before the device was opened have no device source yet.
    for (Voice& v : voices_)
        Attach(v);
    return true;
}

bool AudioSystem::OpenLoopbackDevice(int sampleRate) {
    std::string error;
    if (WindowModule* module = FindWindowModule(error))
        device_ = module->OpenLoopbackAudio(sampleRate, error);
    if (!device_) {
        Debug::LogError("audio: " + error);
        return false;
    }
    for (Voice& v : voices_)
        Attach(v);
    return true;
}

void AudioSystem::Attach(Voice& voice) {
    voice.deviceSource = device_->CreateSource();
    // A value the source's own count will not have reached, so the next Sync hands over its clip
    // and play state.
    voice.generation = ~std::uint64_t{0};
}

void AudioSystem::Preload(std::vector<std::shared_ptr<AudioClip>> clips) {
    // The thread stays joinable after its work is done, so only the first call that finds a device
    // loads anything.
    if (!device_ || loader_.joinable()) return;
    loader_ = std::thread([this, clips = std::move(clips)] {
        for (const auto& clip : clips) {
            if (stopLoading_) return;
            if (clip) clip->data();
        }
    });
}

void AudioSystem::Register(AudioSource* source) {
    // Registering twice would give one source two voices and play it double.
    if (std::find(order_.begin(), order_.end(), source) != order_.end()) return;
    order_.push_back(source);
    voices_.push_back({source});
    if (device_) Attach(voices_.back());
}

void AudioSystem::Unregister(AudioSource* source) {
    std::erase(order_, source);
    const auto found = std::find_if(voices_.begin(), voices_.end(),
                                    [source](const Voice& v) { return v.source == source; });
    if (found == voices_.end()) return;
    if (device_ && found->deviceSource) device_->DeleteSource(found->deviceSource);
    voices_.erase(found);
}

void AudioSystem::Sync() {
    if (!device_) return;
    for (Voice& v : voices_) {
        const AudioSource& s = *v.source;
        // Only the last state of a frame counts: a play followed by a stop before Sync is one
        // restart that stays silent.
        if (v.generation != s.generation()) {
            v.generation = s.generation();
            // A source that has already run past its clip's end stays quiet on the device too.
            device_->Restart(v.deviceSource, s.clip(), s.isPlaying());
        }
        AudioDevice::SourceState state;
        state.gain = s.heardGain();
        state.pitch = s.pitch();
        state.loop = s.loop();
        const auto& group = s.outputAudioMixerGroup();
        state.lowpassGainHF = group ? group->lowpassGainHF() : 1.0f;
        // Sent every time, as a group's gain can move during a transition without any change to
        // the source.
        device_->Apply(v.deviceSource, state);
    }
}

}  // namespace engine
