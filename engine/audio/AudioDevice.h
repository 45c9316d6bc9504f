#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// A sound output as the mixer sees it: sources that play clips with a gain, a pitch and a
// high-frequency cut. The real one lives with the window module (WindowModule::OpenAudio).
class AudioDevice {
  public:
    // What a source is told every frame.
    struct SourceState {
        float gain = 1;
        float pitch = 1;
        bool loop = false;
        float lowpassGainHF = 1;
    };

    virtual ~AudioDevice() = default;

    virtual bool isLoopback() const = 0;
    virtual int sampleRate() const = 0;
    virtual const std::string& name() const = 0;

    virtual unsigned CreateSource() = 0;
    virtual void DeleteSource(unsigned source) = 0;
    // Starts the clip on the source from its beginning; a null clip only stops it.
    virtual void Restart(unsigned source, const std::shared_ptr<AudioClip>& clip, bool play) = 0;
    virtual void Apply(unsigned source, const SourceState& state) = 0;
    virtual bool IsSourcePlaying(unsigned source) const = 0;

    // Loopback only: the next frames of stereo output, interleaved left and right.
    virtual void Render(float* interleaved, int frames) = 0;
};

}  // namespace engine
