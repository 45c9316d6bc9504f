#pragma once

#include <vector>

namespace engine {

// One point of a curve: the value at a time, and the slopes (value per unit of time) with which
// the curve arrives at it and leaves it. An infinite slope makes the curve hold the left key's
// value up to the next key (a step).
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// A designer's curve: cubic Hermite segments between keys sorted by time. Before the first key
// it reads the first key's value, after the last the last key's value. Tweens use it as an
// ease (evaluated on progress in [0, 1]); music fades read it directly.
class AnimationCurve {
  public:
    AnimationCurve() = default;
    // Keys may come in any order; keys whose time or value is not a finite number are dropped
    // with a warning, since a curve cannot be drawn through them.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line between two points, and the smooth S between them.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd,
                                    float valueEnd);

    // Adds a key in time order and returns its index; a key at the time of an existing key
    // replaces it. Returns -1 for a key that cannot be drawn through.
    int AddKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }

    // 0 for a curve without keys. A time that is not a number reads as before the first key.
    float Evaluate(float time) const;

  private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
