#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Function.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {

class RandomGenerator;

// Who a tween animates: the identity that kills by target compare, and the lifetime that drops
// the tween silently once the target is destroyed.
class TweenTarget {
  public:
    TweenTarget(const Object* object)  // NOLINT: implicit on purpose, any object is a target
        : key_(object), lifetime_(object ? object->lifetime() : nullptr) {}
    // A target that is not a scene object: any address as its identity, and optionally a
    // lifetime of its own (without one, it lives as long as its tweens).
    static TweenTarget Key(const void* key, std::shared_ptr<Lifetime> lifetime = nullptr) {
        TweenTarget t;
        t.key_ = key;
        t.lifetime_ = std::move(lifetime);
        return t;
    }

    const void* key() const { return key_; }
    bool alive() const { return !lifetime_ || lifetime_->alive; }

  private:
    TweenTarget() = default;
    const void* key_ = nullptr;
    std::shared_ptr<Lifetime> lifetime_;
};

// What a tween reads and writes.
template <class T>
using TweenGetter = Function<T()>;
template <class T>
using TweenSetter = Function<void(const T&)>;

// The values the generic tween interpolates.
template <class T>
concept TweenValue = std::is_same_v<T, float> || std::is_same_v<T, Vector3> ||
    std::is_same_v<T, Quaternion> || std::is_same_v<T, Color> || std::is_same_v<T, std::string>;

// How a rotation tween reads its Euler angles (degrees).
enum class RotateMode {
    Fast,           // to that rotation, the shortest way round
    FastBeyond360,  // the angles themselves are interpolated, so 720 turns twice
    WorldAxisAdd,   // the angles are added to the start rotation about the world axes
    LocalAxisAdd,   // the same about the rotation's own axes
};

// One running tween. Owned by the tween manager; the fluent handle (Tween) only points at it.
class Tweener {
  public:
    Tweener(TweenTarget target, float duration);
    virtual ~Tweener() = default;
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    const TweenTarget& target() const { return target_; }
    double duration() const { return duration_; }
    double delay() const { return delay_; }

    void SetEase(Ease ease);
    void SetCurve(AnimationCurve curve);
    void SetDelay(float seconds);
    void SetOnComplete(Function<void()> callback) { onComplete_ = std::move(callback); }

    // Done means completed, killed or dropped: it will never write its target again.
    bool done() const { return state_ == State::Completed || state_ == State::Killed; }
    bool completed() const { return state_ == State::Completed; }
    void Kill();

    // Adds a frame's scaled time; returns true in the frame it completes. The manager calls the
    // completion callback, so that a failing one is reported apart from a failing setter.
    bool Advance(double deltaTime);
    void RunOnComplete() const;

    // The frame in which the manager took it; it starts counting in the next frame.
    std::int64_t addedInFrame = 0;

  protected:
    // Reads the start value, once, when the delay is over.
    virtual void Begin() = 0;
    // Writes the value at eased progress e (which the elastic eases take beyond [0, 1]).
    virtual void Apply(float e) = 0;
    // Writes the exact end value.
    virtual void Finish() = 0;

  private:
    enum class State { Waiting, Running, Completed, Killed };
    float Eased(float t) const;

    TweenTarget target_;
    double duration_;
    double delay_ = 0;
    double elapsed_ = 0;
    Ease ease_ = Ease::OutQuad;
    std::shared_ptr<const AnimationCurve> curve_;
    Function<void()> onComplete_;
    State state_ = State::Waiting;
};

// Interpolation of the tweened values, unclamped so that elastic eases overshoot.
float TweenLerp(float a, float b, float t);
Vector3 TweenLerp(Vector3 a, Vector3 b, float t);
Color TweenLerp(Color a, Color b, float t);
Quaternion TweenLerp(Quaternion a, Quaternion b, float t);

// The text shown at progress t while `from` turns into `to`: from the left, each character of
// `from` is replaced by the one of `to` at its place, so no character that belongs to neither
// ever shows. With richText, markup tags such as <color=red> or </b> take no place and are
// never cut: both texts keep all their tags, so the markup stays balanced throughout. Counts
// UTF-8 characters, never bytes.
std::string TextAt(const std::string& from, const std::string& to, float t, bool richText);
// The same into out, reusing its memory.
void TextAtInto(std::string& out, const std::string& from, const std::string& to, float t,
                bool richText);

// Offset of a punch at progress t in [0, 1]: halfWaves swings, out along punch and back past
// the start by elasticity, each smaller than the last, ending at zero.
Vector3 PunchOffset(Vector3 punch, int halfWaves, float elasticity, float t);

// The corners of a shake: count offsets, the last one zero. The first goes the full strength
// in a random direction; each next one swings back, turned off that line by up to randomness
// degrees; only the axes with a strength move, each within its strength; fadeOut shrinks the
// swings steadily. Draws from the given generator.
std::vector<Vector3> ShakePoints(Vector3 strength, int count, float randomness, bool fadeOut,
                                 RandomGenerator& random);
// Offset of a shake at progress t in [0, 1]: straight lines from zero through the corners.
Vector3 ShakeOffset(const std::vector<Vector3>& points, float t);

// The kinds of tween.

template <class T>
requires(!std::is_same_v<T, std::string>) class ValueTweener final : public Tweener {
  public:
    ValueTweener(TweenTarget target, TweenGetter<T> get, TweenSetter<T> set, T end, float duration)
        : Tweener(std::move(target), duration),
          get_(std::move(get)),
          set_(std::move(set)),
          end_(end) {}

  protected:
    void Begin() override { start_ = get_(); }
    void Apply(float e) override { set_(TweenLerp(start_, end_, e)); }
    void Finish() override { set_(end_); }

  private:
    TweenGetter<T> get_;
    TweenSetter<T> set_;
    T start_{};
    T end_;
};

class TextTweener final : public Tweener {
  public:
    TextTweener(TweenTarget target, TweenGetter<std::string> get, TweenSetter<std::string> set,
                std::string end, float duration, bool richText);

  protected:
    void Begin() override;
    void Apply(float e) override;
    void Finish() override;

  private:
    TweenGetter<std::string> get_;
    TweenSetter<std::string> set_;
    std::string start_;
    std::string end_;
    std::string shown_;  // written only when the shown text changes
    std::string next_;   // where the next text is made, so a frame reuses the memory of the last
    bool richText_;
};

class RotateTweener final : public Tweener {
  public:
    RotateTweener(TweenTarget target, TweenGetter<Quaternion> get, TweenSetter<Quaternion> set,
                  Vector3 degrees, float duration, RotateMode mode);

  protected:
    void Begin() override;
    void Apply(float e) override;
    void Finish() override;

  private:
    Quaternion At(float e) const;

    TweenGetter<Quaternion> get_;
    TweenSetter<Quaternion> set_;
    Vector3 degrees_;
    RotateMode mode_;
    Quaternion start_;
    Vector3 startEuler_;
};

// Punches and shakes move a value about its start by an offset and put it back exactly.
// A position or scale takes the offset added; a rotation takes it as Euler degrees turned
// about its own axes.
inline Vector3 OffsetBy(Vector3 start, Vector3 offset) {
    return start + offset;
}
inline Quaternion OffsetBy(Quaternion start, Vector3 degrees) {
    return start * Quaternion::Euler(degrees);
}

template <class T>
class OffsetTweener : public Tweener {
  public:
    OffsetTweener(TweenTarget target, TweenGetter<T> get, TweenSetter<T> set, float duration)
        : Tweener(std::move(target), duration), get_(std::move(get)), set_(std::move(set)) {}

  protected:
    virtual Vector3 Offset(float t) const = 0;
    void Begin() override { start_ = get_(); }
    void Apply(float e) override {
        // Progress past the end of a swing has no meaning; an overshooting ease is held.
        set_(OffsetBy(start_, Offset(e < 0 ? 0 : e > 1 ? 1 : e)));
    }
    void Finish() override { set_(start_); }

  private:
    TweenGetter<T> get_;
    TweenSetter<T> set_;
    T start_{};
};

template <class T>
class PunchTweener final : public OffsetTweener<T> {
  public:
    PunchTweener(TweenTarget target, TweenGetter<T> get, TweenSetter<T> set, Vector3 punch,
                 float duration, int halfWaves, float elasticity)
        : OffsetTweener<T>(std::move(target), std::move(get), std::move(set), duration),
          punch_(punch),
          halfWaves_(halfWaves),
          elasticity_(elasticity) {}

  protected:
    Vector3 Offset(float t) const override {
        return PunchOffset(punch_, halfWaves_, elasticity_, t);
    }

  private:
    Vector3 punch_;
    int halfWaves_;
    float elasticity_;
};

template <class T>
class ShakeTweener final : public OffsetTweener<T> {
  public:
    ShakeTweener(TweenTarget target, TweenGetter<T> get, TweenSetter<T> set,
                 std::vector<Vector3> points, float duration)
        : OffsetTweener<T>(std::move(target), std::move(get), std::move(set), duration),
          points_(std::move(points)) {}

  protected:
    Vector3 Offset(float t) const override { return ShakeOffset(points_, t); }

  private:
    std::vector<Vector3> points_;
};

}  // namespace engine
