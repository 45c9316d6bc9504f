/*
 * Builds tweens and hands them to the TweenManager. The general factories wrap a target, a getter
 * and a setter in a tweener; the Transform versions check for null, supply lambdas for the
 * property and pass through those same factories. The Tween returned is only a weak handle: it can
 * adjust or kill its tweener while that exists, and does nothing afterwards.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// Swings and jumps are counted per second of the tween; at least two, so that a short punch
// still comes back past its start, and not so many that a slip of a digit floods a frame.
int Count(double perSecond, float duration) {
    // A negative, infinite or NaN duration counts as 0 seconds and so ends at the minimum of two.
    const double seconds = std::isfinite(duration) && duration > 0 ? duration : 0;
    // 10 per second over 0.5 seconds gives 5; over 0.1 seconds it gives 1, raised to 2. The clamp
    // is done on the double, before the cast, so a huge product cannot overflow the int.
    const double n = std::round(std::max(perSecond, 0.0) * seconds);
    return static_cast<int>(std::clamp(n, 2.0, 10000.0));
}

// Returns a reference into the caller's vector, so the result can be assigned to. An axis other
// than 0 or 1 means z.
float& AxisOf(Vector3& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// On false the callers return an empty handle, on which chained calls such as SetEase have no
// effect.
bool Present(const Transform* transform) {
    if (transform) return true;
    Debug::LogWarning("tween on a missing transform ignored");
    return false;
}

}  // namespace

Tween& Tween::SetEase(Ease ease) {
    // The lock fails once the tweener is gone; the call is then skipped and the handle still
    // returned, so a chain never has to check.
    if (auto t = tweener_.lock()) t->SetEase(ease);
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
    if (auto t = tweener_.lock()) t->SetCurve(std::move(curve));
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto t = tweener_.lock()) t->SetDelay(seconds);
    return *this;
}

Tween& Tween::OnComplete(Function<void()> callback) {
    if (auto t = tweener_.lock()) t->SetOnComplete(std::move(callback));
    return *this;
}

void Tween::Kill() {
    if (auto t = tweener_.lock()) t->Kill();
}

bool Tween::isActive() const {
    const auto t = tweener_.lock();
    // A dead target makes the tween inactive even when the tweener itself has not finished.
    return t && !t->done() && t->target().alive();
}

Tween Tween::Start(std::shared_ptr<Tweener> tweener) {
    // The handle must be made first: the next line moves the pointer away, and a handle made from
    // it then would be empty.
    Tween handle(tweener);
    TweenManager::Current().Add(std::move(tweener));
    return handle;
}

int Tween::Kill(const TweenTarget& target) {
    // Without an engine there is no manager to ask, so nothing counts as killed.
    if (!Engine::HasCurrent()) return 0;
    return TweenManager::Current().Kill(target.key());
}

// --- Any target -----------------------------------------------------------------------------

Tween Tween::Text(TweenTarget target, TweenGetter<std::string> get, TweenSetter<std::string> set,
                  std::string end, float duration, bool richText) {
    return Start(MakeRecycled<TextTweener>(std::move(target), std::move(get), std::move(set),
                                           std::move(end), duration, richText));
}

Tween Tween::Fade(TweenTarget target, TweenGetter<Color> get, TweenSetter<Color> set, float alpha,
                  float duration) {
    // The getter is copied here because the write lambda needs it as well.
    auto read = [get] { return get().a; };
    auto write = [get, set = std::move(set)](const float& a) {
        // The colour is read afresh on each write and only its alpha replaced, so red, green and
        // blue changed by other code during the fade are kept.
        Color c = get();
        c.a = a;
        set(c);
    };
    return To<float>(std::move(target), std::move(read), std::move(write), alpha, duration);
}

Tween Tween::Rotate(TweenTarget target, TweenGetter<Quaternion> get, TweenSetter<Quaternion> set,
                    Vector3 degrees, float duration, RotateMode mode) {
    return Start(MakeRecycled<RotateTweener>(std::move(target), std::move(get), std::move(set),
                                             degrees, duration, mode));
}

Tween Tween::Punch(TweenTarget target, TweenGetter<Vector3> get, TweenSetter<Vector3> set,
                   Vector3 punch, float duration, int vibrato, float elasticity) {
    // Vibrato is doubled before counting: 10 over one second asks for 20, and over 0.3 seconds for
    // 6. An elasticity outside 0 to 1 is pulled to the nearer end.
    return Start(MakeRecycled<PunchTweener<Vector3>>(
        std::move(target), std::move(get), std::move(set), punch, duration,
        Count(2.0 * vibrato, duration), std::clamp(elasticity, 0.0f, 1.0f)));
}

Tween Tween::Shake(TweenTarget target, TweenGetter<Vector3> get, TweenSetter<Vector3> set,
                   float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    // The points are worked out here, when the tween is created, using the engine's random source,
    // so a current engine is needed at this moment. Vibrato is not doubled as it is for a punch:
    // 10 over one second counts 10.
    auto points =
        ShakePoints(strength, Count(vibrato, duration), std::clamp(randomness, 0.0f, 180.0f),
                    fadeOut, Engine::Current().random());
    return Start(MakeRecycled<ShakeTweener<Vector3>>(std::move(target), std::move(get),
                                                     std::move(set), std::move(points), duration));
}

Tween Tween::Shake(TweenTarget target, TweenGetter<Quaternion> get, TweenSetter<Quaternion> set,
                   float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    // The points are made just as for the Vector3 version, from a Vector3 strength; only the
    // tweener differs, as it has to apply them to a rotation.
    auto points =
        ShakePoints(strength, Count(vibrato, duration), std::clamp(randomness, 0.0f, 180.0f),
                    fadeOut, Engine::Current().random());
    return Start(MakeRecycled<ShakeTweener<Quaternion>>(
        std::move(target), std::move(get), std::move(set), std::move(points), duration));
}

// --- Transforms -----------------------------------------------------------------------------

Tween Tween::Move(Transform* t, Vector3 to, float duration) {
    // The null check must come first, since the lambdas dereference the pointer without testing
    // it. The transform is also passed as the tween's target, which isActive asks whether it is
    // still alive.
    if (!Present(t)) return {};
    return To<Vector3>(
        t, [t] { return t->position(); }, [t](const Vector3& p) { t->SetPosition(p); }, to,
        duration);
}

Tween Tween::MoveLocal(Transform* t, Vector3 to, float duration) {
    if (!Present(t)) return {};
    return To<Vector3>(
        t, [t] { return t->localPosition(); }, [t](const Vector3& p) { t->SetLocalPosition(p); },
        to, duration);
}

// Shared by the six single-axis moves below, which differ only in the space they choose and the
// axis number.
Tween Tween::Axis(Transform* t, bool local, int axis, float to, float duration) {
    if (!Present(t)) return {};
    auto read = [t, local, axis] {
        Vector3 p = local ? t->localPosition() : t->position();
        return AxisOf(p, axis);
    };
    auto write = [t, local, axis](const float& value) {
        // The whole position is read again for each write and one axis replaced, so MoveX and
        // MoveY can run on the same transform together without undoing each other.
        Vector3 p = local ? t->localPosition() : t->position();
        AxisOf(p, axis) = value;
        // The write uses the same space as the read; a world position stored as a local one would
        // displace a transform under a moved parent.
        if (local) {
            t->SetLocalPosition(p);
        } else {
            t->SetPosition(p);
        }
    };
    return To<float>(t, std::move(read), std::move(write), to, duration);
}

Tween Tween::MoveX(Transform* t, float to, float duration) {
    return Axis(t, false, 0, to, duration);
}
Tween Tween::MoveY(Transform* t, float to, float duration) {
    return Axis(t, false, 1, to, duration);
}
Tween Tween::MoveZ(Transform* t, float to, float duration) {
    return Axis(t, false, 2, to, duration);
}
Tween Tween::MoveLocalX(Transform* t, float to, float duration) {
    return Axis(t, true, 0, to, duration);
}
Tween Tween::MoveLocalY(Transform* t, float to, float duration) {
    return Axis(t, true, 1, to, duration);
}
Tween Tween::MoveLocalZ(Transform* t, float to, float duration) {
    return Axis(t, true, 2, to, duration);
}

Tween Tween::Scale(Transform* t, Vector3 to, float duration) {
    if (!Present(t)) return {};
    return To<Vector3>(
        t, [t] { return t->localScale(); }, [t](const Vector3& s) { t->SetLocalScale(s); }, to,
        duration);
}

Tween Tween::Scale(Transform* t, float to, float duration) {
    // A target of 2 becomes (2, 2, 2); the null check is left to the overload called.
    return Scale(t, Vector3{to, to, to}, duration);
}

Tween Tween::Rotate(Transform* t, Vector3 degrees, float duration, RotateMode mode) {
    if (!Present(t)) return {};
    // The getter and setter select the general overload, which builds the tweener; this one works
    // on the world rotation.
    return Rotate(
        t, [t] { return t->rotation(); }, [t](const Quaternion& q) { t->SetRotation(q); }, degrees,
        duration, mode);
}

Tween Tween::LocalRotate(Transform* t, Vector3 degrees, float duration, RotateMode mode) {
    if (!Present(t)) return {};
    // Same route as Rotate, but on the rotation relative to the parent, so the parent's own
    // turning is not fought.
    return Rotate(
        t, [t] { return t->localRotation(); }, [t](const Quaternion& q) { t->SetLocalRotation(q); },
        degrees, duration, mode);
}

Tween Tween::PunchScale(Transform* t, Vector3 punch, float duration, int vibrato,
                        float elasticity) {
    if (!Present(t)) return {};
    // Limits on vibrato and elasticity are applied in Punch, so values out of range may be passed
    // here.
    return Punch(
        t, [t] { return t->localScale(); }, [t](const Vector3& s) { t->SetLocalScale(s); }, punch,
        duration, vibrato, elasticity);
}

Tween Tween::ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato,
                        float randomness, bool fadeOut) {
    if (!Present(t)) return {};
    return Shake(
        t, [t] { return t->localScale(); }, [t](const Vector3& s) { t->SetLocalScale(s); },
        duration, strength, vibrato, randomness, fadeOut);
}

Tween Tween::ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato,
                           float randomness, bool fadeOut) {
    if (!Present(t)) return {};
    // The Quaternion getter picks the rotation overload of Shake. The local rotation is what
    // shakes, unlike Rotate, which drives the world one.
    return Shake(
        t, [t] { return t->localRotation(); }, [t](const Quaternion& q) { t->SetLocalRotation(q); },
        duration, strength, vibrato, randomness, fadeOut);
}

}  // namespace engine
