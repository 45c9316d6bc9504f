#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweener.h"

namespace engine {

class Transform;

// The tween library. Every tween is fire-and-forget: made by one of the static calls below,
// shaped by the returned handle, run by the TweenManager once a frame on scaled game time,
// and dropped silently when its target is destroyed.
//
//     Tween::Scale(fist, Vector3::one(), 0.1f).SetEase(Ease::OutElastic).OnComplete([fist] {
//         Tween::Scale(fist, Vector3::zero(), 0.3f).SetDelay(0.2f);
//     });
//
// A tween reads its start value when its delay is over, and eases with OutQuad unless told
// otherwise. Types the engine has not got here (images, labels, canvas groups, materials) plug
// in through To, Text and Fade with a getter and a setter of their own.
class Tween {
  public:
    // An empty handle: shaping it does nothing.
    Tween() = default;

    Tween& SetEase(Ease ease);
    // The curve's value at progress t in [0, 1] is the eased progress.
    Tween& SetEase(AnimationCurve curve);
    Tween& SetDelay(float seconds);
    // Runs once, in the tween phase of the frame in which the tween lands on its end value;
    // never for a tween that is killed or whose target is destroyed.
    Tween& OnComplete(Function<void()> callback);
    // Stops it where it is, without its completion.
    void Kill();
    // Waiting out its delay or running.
    bool isActive() const;

    // --- Any target --------------------------------------------------------------------------

    // From the getter's value to end. Strings change as Text does, with rich text.
    template <TweenValue T>
    static Tween To(TweenTarget target, std::type_identity_t<TweenGetter<T>> get,
                    std::type_identity_t<TweenSetter<T>> set, T end, float duration);
    // The old text is replaced character by character, from the left, by the new one.
    static Tween Text(TweenTarget target, TweenGetter<std::string> get,
                      TweenSetter<std::string> set, std::string end, float duration,
                      bool richText = true);
    // Only the alpha of a colour moves; its other channels are left as they are each frame.
    static Tween Fade(TweenTarget target, TweenGetter<Color> get, TweenSetter<Color> set,
                      float alpha, float duration);
    static Tween Rotate(TweenTarget target, TweenGetter<Quaternion> get,
                        TweenSetter<Quaternion> set, Vector3 degrees, float duration,
                        RotateMode mode = RotateMode::Fast);
    // Swings from the start along punch and back, vibrato times a second, each time less; with
    // elasticity 1 the backswings go as far past the start, with 0 they stop at it. Ends
    // exactly on the start value.
    static Tween Punch(TweenTarget target, TweenGetter<Vector3> get, TweenSetter<Vector3> set,
                       Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
    // Jumps between random offsets up to strength along each axis, vibrato times a second;
    // randomness (degrees, 0 to 180) is how far each jump may turn from straight back, and
    // fadeOut shrinks them to nothing. Ends exactly on the start value. The offsets are drawn
    // from the game's seeded Random when the tween is made.
    static Tween Shake(TweenTarget target, TweenGetter<Vector3> get, TweenSetter<Vector3> set,
                       float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                       bool fadeOut = true);
    // The same for a rotation, strength in degrees about its own axes.
    static Tween Shake(TweenTarget target, TweenGetter<Quaternion> get, TweenSetter<Quaternion> set,
                       float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                       bool fadeOut = true);

    // --- Transforms (a missing transform is refused with a warning and an empty handle) -------

    static Tween Move(Transform* transform, Vector3 to, float duration);
    static Tween MoveX(Transform* transform, float to, float duration);
    static Tween MoveY(Transform* transform, float to, float duration);
    static Tween MoveZ(Transform* transform, float to, float duration);
    static Tween MoveLocal(Transform* transform, Vector3 to, float duration);
    // One axis of the local position; the other two stay free for others to move.
    static Tween MoveLocalX(Transform* transform, float to, float duration);
    static Tween MoveLocalY(Transform* transform, float to, float duration);
    static Tween MoveLocalZ(Transform* transform, float to, float duration);
    // The local scale.
    static Tween Scale(Transform* transform, Vector3 to, float duration);
    static Tween Scale(Transform* transform, float to, float duration);
    // The world rotation to (or, in the add modes, by) Euler angles in degrees.
    static Tween Rotate(Transform* transform, Vector3 degrees, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform* transform, Vector3 degrees, float duration,
                             RotateMode mode = RotateMode::Fast);
    static Tween PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1);
    static Tween ShakeScale(Transform* transform, float duration, Vector3 strength,
                            int vibrato = 10, float randomness = 90, bool fadeOut = true);
    // Shakes the local rotation; strength in degrees.
    static Tween ShakeRotation(Transform* transform, float duration, Vector3 strength,
                               int vibrato = 10, float randomness = 90, bool fadeOut = true);

    // Kills every tween on the target, where they stand and without their completions, so a
    // newer tween can take over. Returns how many were killed.
    static int Kill(const TweenTarget& target);

  private:
    explicit Tween(std::weak_ptr<Tweener> tweener) : tweener_(std::move(tweener)) {}
    static Tween Start(std::shared_ptr<Tweener> tweener);
    static Tween Axis(Transform* transform, bool local, int axis, float to, float duration);

    std::weak_ptr<Tweener> tweener_;
};

template <TweenValue T>
Tween Tween::To(TweenTarget target, std::type_identity_t<TweenGetter<T>> get,
                std::type_identity_t<TweenSetter<T>> set, T end, float duration) {
    if constexpr (std::is_same_v<T, std::string>) {
        return Text(std::move(target), std::move(get), std::move(set), std::move(end), duration);
    } else {
        return Start(MakeRecycled<ValueTweener<T>>(std::move(target), std::move(get),
                                                   std::move(set), end, duration));
    }
}

}  // namespace engine
