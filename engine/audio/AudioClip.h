#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// A sound: mono PCM at a fixed rate. The samples are made on first use by the clip's generator,
// so a run that never plays a sound through a device (every headless run) knows every clip's
// name and length without paying for the samples.
class AudioClip {
  public:
    using Samples = std::vector<float>;
    using Generator = std::function<Samples()>;

    // A generator that makes other than sampleCount samples is cut or padded with silence.
    static std::shared_ptr<AudioClip> Create(std::string name, int frequency,
                                             std::int64_t sampleCount, Generator generator);

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }
    std::int64_t samples() const { return sampleCount_; }
    double length() const { return static_cast<double>(sampleCount_) / frequency_; }

    // The samples in [-1, 1], made now if they were not yet. Safe to call from a loading
    // thread while the main thread may ask too: whoever comes second waits for the first.
    const Samples& data() const;
    bool loaded() const;

  private:
    AudioClip() = default;

    std::string name_;
    int frequency_ = 44100;
    std::int64_t sampleCount_ = 0;
    Generator generator_;
    mutable std::mutex mutex_;
    mutable Samples data_;
    mutable bool loaded_ = false;
};

}  // namespace engine
