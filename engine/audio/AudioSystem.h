#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/FrameSubsystem.h"

namespace engine {

class AudioSource;
class Engine;

// Keeps the output device in step with the sources: at the end of every frame each source's
// play, stop, clip, gain, pitch and high-frequency cut are handed to the device. A run without a
// device keeps the same sources and state and simply has nothing to hand them to.
class AudioSystem : public FrameSubsystem {
  public:
    // Created with the first source. A windowed run (a platform that is not headless) opens the
    // default output then; headless runs never open one.
    AudioSystem();
    ~AudioSystem() override;
    static AudioSystem& Of(Engine& engine);

    // False, after one log line, when there is no output: the game goes on silent.
    bool OpenDefaultDevice();
    // For measuring what would be heard; false with an error line when it cannot be opened.
    bool OpenLoopbackDevice(int sampleRate);
    AudioDevice* device() const { return device_.get(); }

    // With a device open, makes the clips' samples on a loading thread, in the order given,
    // so that start-up does not wait for them and a first play rarely does; without a device
    // nothing is made. A clip asked for before its turn is made at once by the asker.
    void Preload(std::vector<std::shared_ptr<AudioClip>> clips);

    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    const std::vector<AudioSource*>& sources() const { return order_; }

    // Hands the sources' state to the device now (the frame does this at its end).
    void Sync();
    void EndOfFrame() override { Sync(); }

  private:
    struct Voice {
        AudioSource* source = nullptr;
        unsigned deviceSource = 0;
        std::uint64_t generation = ~std::uint64_t{0};
    };
    void Attach(Voice& voice);

    std::unique_ptr<AudioDevice> device_;
    std::thread loader_;
    std::atomic<bool> stopLoading_{false};
    std::vector<Voice> voices_;
    std::vector<AudioSource*> order_;
};

}  // namespace engine
