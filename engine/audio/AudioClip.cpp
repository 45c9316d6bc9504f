/*
 * Checks a clip's rate and length when it is made and puts off its samples until data() first asks
 * for them, under a lock shared with loaded().
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int frequency,
                                             std::int64_t sampleCount, Generator generator) {
    if (frequency <= 0 || sampleCount < 0) {
        throw std::invalid_argument("audio clip '" + name + "': bad rate or length");
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->frequency_ = frequency;
    clip->sampleCount_ = sampleCount;
    clip->generator_ = std::move(generator);
    return clip;
}

bool AudioClip::loaded() const {
    std::lock_guard lock(mutex_);
    return loaded_;
}

const AudioClip::Samples& AudioClip::data() const {
    std::lock_guard lock(mutex_);
    if (!loaded_) {
        // If the generator throws, loaded_ stays false and the next call tries again.
        data_ = generator_ ? generator_() : Samples{};
        // A generator that makes 80 samples for a clip of 100 gets 20 zeros added, so the data
        // agrees with samples() and length().
        data_.resize(static_cast<std::size_t>(sampleCount_), 0.0f);
        for (float& s : data_)
            s = std::clamp(s, -1.0f, 1.0f);
        loaded_ = true;
    }
    return data_;
}

}  // namespace engine
