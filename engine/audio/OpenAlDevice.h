#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {

// One OpenAL Soft output with its context: the default playback device, or a loopback device
// that renders into memory when asked, which is how tests hear what a player would. At most one
// device is open at a time, since its context is the process's current one.
class OpenAlDevice final : public AudioDevice {
  public:
    // Empty, with the reason in error, when no device can be opened.
    static std::unique_ptr<OpenAlDevice> OpenDefault(std::string& error);
    static std::unique_ptr<OpenAlDevice> OpenLoopback(int sampleRate, std::string& error);
    ~OpenAlDevice() override;
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    bool isLoopback() const override { return loopback_; }
    int sampleRate() const override { return sampleRate_; }
    const std::string& name() const override { return name_; }

    unsigned CreateSource() override;
    void DeleteSource(unsigned source) override;
    // Starts the clip on the source from its beginning; a null clip only stops it.
    void Restart(unsigned source, const std::shared_ptr<AudioClip>& clip, bool play) override;
    void Apply(unsigned source, const SourceState& state) override;
    bool IsSourcePlaying(unsigned source) const override;

    // Loopback only: the next frames of stereo output, interleaved left and right.
    void Render(float* interleaved, int frames) override;

  private:
    struct Efx;
    OpenAlDevice() = default;
    bool MakeContext(const int* attributes, std::string& error);
    unsigned BufferOf(const std::shared_ptr<AudioClip>& clip);

    void* device_ = nullptr;   // ALCdevice
    void* context_ = nullptr;  // ALCcontext
    bool loopback_ = false;
    int sampleRate_ = 0;
    std::string name_;
    std::unique_ptr<Efx> efx_;
    // Clips live for the run, so their buffers are kept until the device closes.
    std::map<const AudioClip*, std::pair<std::shared_ptr<AudioClip>, unsigned>> buffers_;
    std::map<unsigned, unsigned> filters_;  // source -> its direct low-pass filter
};

}  // namespace engine
