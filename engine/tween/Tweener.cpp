/*
 * Keeps the clock of a tween and does the arithmetic that turns progress into values. Advance adds
 * time, calls Begin once when the delay is over, passes eased progress to Apply, and lands with
 * Finish or a last Apply. The text and rotation tweens here read through their getter in Begin and
 * write through their setter in the other two. Text, punch and shake values are worked out from
 * the start data and the progress, not from the last frame, so uneven frame times add no error.
 */
#include "engine/tween/Tweener.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TimeTolerance.h"

namespace engine {
namespace {

// NaN would fail the comparisons in Advance and infinity would never be reached, so either would
// leave a tween that cannot complete; both become 0, as negative times do.
double ValidSeconds(float seconds, const char* what) {
    if (std::isfinite(seconds) && seconds >= 0) return seconds;
    Debug::LogWarningf("tween {} {} is not a length of time; 0 is used", what, seconds);
    return 0;
}

// --- Text -----------------------------------------------------------------------------------

struct Piece {
    // A view into the string given to ForEachPiece, so a piece must not outlive that string.
    std::string_view text;
    bool tag;
};

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The end of a markup tag starting at s[i] == '<', or npos when it is a plain '<'.
std::size_t TagEnd(std::string_view s, std::size_t i) {
    std::size_t k = i + 1;
    if (k < s.size() && s[k] == '/') ++k;
    // A letter has to follow "<" or "</", so the signs in "a < b" and "<3" stay plain text.
    if (k >= s.size() || !IsLetter(s[k])) return std::string_view::npos;
    for (; k < s.size(); ++k) {
        if (s[k] == '>') return k;
        // A second '<' ends the search: in "<a <b>" the first '<' is plain, and "<b>" is still
        // found when the walk gets there.
        if (s[k] == '<') return std::string_view::npos;
    }
    return std::string_view::npos;
}

// Bytes of the UTF-8 character starting at s[i]; a malformed sequence counts byte by byte.
std::size_t CharLength(std::string_view s, std::size_t i) {
    // Plain char may be signed, and the shifts below need the byte as 0 to 255.
    const auto lead = static_cast<unsigned char>(s[i]);
    // The top bits of the first byte give the length: 0xE2 >> 4 is 0xE, so three bytes are
    // expected. A stray continuation byte matches no case and counts as 1.
    std::size_t expected = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 1;
    std::size_t n = 1;
    // Stops at the end of the string or at a byte that is not a continuation, so a cut-off
    // character does not swallow the next one. The result is at least 1, which keeps ForEachPiece
    // moving.
    while (n < expected && i + n < s.size() &&
           (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) {
        ++n;
    }
    return n;
}

// Calls f(piece) for each visible character and each rich-text tag of s, in order; returns the
// number of visible characters.
template <class F>
int ForEachPiece(std::string_view s, bool richText, F&& f) {
    int visible = 0;
    for (std::size_t i = 0; i < s.size();) {
        if (richText && s[i] == '<') {
            if (const std::size_t end = TagEnd(s, i); end != std::string_view::npos) {
                f(Piece{s.substr(i, end - i + 1), true});
                i = end + 1;
                continue;
            }
        }
        // A '<' that opens no tag also arrives here and takes a place like other characters.
        const std::size_t n = CharLength(s, i);
        f(Piece{s.substr(i, n), false});
        ++visible;
        i += n;
    }
    return visible;
}

int VisibleCount(std::string_view s, bool richText) {
    return ForEachPiece(s, richText, [](const Piece&) {});
}

// --- Shake ----------------------------------------------------------------------------------

// A random direction of unit length that moves only the axes in `axes` (non-zero components).
Vector3 RandomVector(Vector3 axes, RandomGenerator& random) {
    // A braced list is evaluated left to right, so the draws come in the order x, y, z and the
    // same seed gives the same shake. An axis that does not move draws nothing.
    return {axes.x != 0 ? random.Range(-1.0f, 1.0f) : 0.0f,
            axes.y != 0 ? random.Range(-1.0f, 1.0f) : 0.0f,
            axes.z != 0 ? random.Range(-1.0f, 1.0f) : 0.0f};
}

// Draws again when the vector comes out as zero after normalizing. After eight tries it settles
// for the first moving axis, so the loop is bounded and the result is not zero.
Vector3 RandomDirection(Vector3 axes, RandomGenerator& random) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        const Vector3 d = RandomVector(axes, random).normalized();
        if (d != Vector3::zero()) return d;
    }
    return axes.x != 0 ? Vector3::right() : axes.y != 0 ? Vector3::up() : Vector3::forward();
}

}  // namespace

// --- Tweener --------------------------------------------------------------------------------

Tweener::Tweener(TweenTarget target, float duration)
    : target_(std::move(target)), duration_(ValidSeconds(duration, "duration")) {}

void Tweener::SetEase(Ease ease) {
    ease_ = ease;
    // Eased prefers a curve whenever there is one, so an earlier curve has to go for the new ease
    // to take effect.
    curve_.reset();
}

void Tweener::SetCurve(AnimationCurve curve) {
    curve_ = std::make_shared<const AnimationCurve>(std::move(curve));
}

void Tweener::SetDelay(float seconds) {
    delay_ = ValidSeconds(seconds, "delay");
}

void Tweener::Kill() {
    // A completed tween keeps its state, so completed() stays true after a late Kill.
    if (!done()) state_ = State::Killed;
}

float Tweener::Eased(float t) const {
    return curve_ ? curve_->Evaluate(t) : EaseValue(ease_, t);
}

bool Tweener::Advance(double deltaTime) {
    if (done()) return false;
    elapsed_ += deltaTime;
    if (state_ == State::Waiting) {
        if (!TimeIsUp(elapsed_, delay_)) return false;
        // Begin runs before the first Apply or Finish, even when delay and duration both end in
        // this frame, since those need the start value.
        Begin();
        state_ = State::Running;
    }
    // Time beyond the delay counts towards the run: with a delay of 0.2 and 0.25 elapsed, the
    // tween is already 0.05 seconds in.
    const double into = elapsed_ - delay_;
    // The clock has run since the tween was made, delay included, so that is the rounding.
    if (into + TimeSlack(delay_ + duration_) >= duration_) {
        // Eases end on 1 and so on the exact end value; a curve may end wherever it was drawn.
        const float last = Eased(1);
        if (last == 1.0f) {
            Finish();
        } else {
            // A curve that ends on 0, for example, puts the target back on its start value, and
            // the tween still completes.
            Apply(last);
        }
        state_ = State::Completed;
        return true;
    }
    Apply(Eased(static_cast<float>(into / duration_)));
    return false;
}

void Tweener::RunOnComplete() const {
    if (onComplete_) onComplete_();
}

// --- Interpolation --------------------------------------------------------------------------

float TweenLerp(float a, float b, float t) {
    // At t = 1 rounding can leave this slightly off b, which is why tweens land through Finish.
    return a + (b - a) * t;
}

Vector3 TweenLerp(Vector3 a, Vector3 b, float t) {
    return Vector3::LerpUnclamped(a, b, t);
}

Color TweenLerp(Color a, Color b, float t) {
    return Color::LerpUnclamped(a, b, t);
}

Quaternion TweenLerp(Quaternion a, Quaternion b, float t) {
    float cosTheta = Quaternion::Dot(a, b);
    // A quaternion and its negative are the same rotation; a negative dot product means the arc to
    // b is the long way round, so b is flipped.
    if (cosTheta < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    float wa, wb;
    // For nearly equal rotations sin(theta) is close to zero and the division below would lose its
    // precision. Plain linear weights are close enough there, and the final normalizing restores
    // unit length.
    if (cosTheta > 0.9995f) {
        wa = 1 - t;
        wb = t;
    } else {
        const float theta = std::acos(cosTheta);
        const float s = std::sin(theta);
        // With t above 1 this weight turns negative, which carries the rotation past b along the
        // same arc.
        wa = std::sin((1 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                      a.w * wa + b.w * wb}
        .normalized();
}

// out must be a different string from both from and to, because it is cleared before they are
// read.
void TextAtInto(std::string& out, const std::string& from, const std::string& to, float t,
                bool richText) {
    // Eases that dip below 0 show the old text, and so does NaN, which t <= 0 would let through.
    if (!(t > 0)) {
        out.assign(from);
        return;
    }
    if (t >= 1) {
        out.assign(to);
        return;
    }
    // The longer text sets the number of places. From "abcd" to "xy" at t = 0.75, three of four
    // places are replaced: "xy" has nothing for the third, and "d" remains, giving "xyd".
    const int places = std::max(VisibleCount(from, richText), VisibleCount(to, richText));
    const int replaced = static_cast<int>(std::lround(t * static_cast<float>(places)));
    if (replaced <= 0) {
        out.assign(from);
        return;
    }
    if (replaced >= places) {
        out.assign(to);
        return;
    }
    out.clear();
    int place = 0;
    ForEachPiece(to, richText, [&](const Piece& p) {
        // The test for a tag comes first, so place++ is not reached for tags and they use up no
        // place.
        if (p.tag || place++ < replaced) out.append(p.text);
    });
    place = 0;
    ForEachPiece(from, richText, [&](const Piece& p) {
        if (p.tag || place++ >= replaced) out.append(p.text);
    });
}

std::string TextAt(const std::string& from, const std::string& to, float t, bool richText) {
    std::string out;
    TextAtInto(out, from, to, t, richText);
    return out;
}

// Each half wave is one arch of a sine, scaled down step by step. With 4 half waves and t = 0.375,
// phase is 1.5 and k is 1: the peak of the second swing, at 3/4 size and on the backward side, so
// the offset is punch * -0.75 * elasticity.
Vector3 PunchOffset(Vector3 punch, int halfWaves, float elasticity, float t) {
    if (!(t > 0) || t >= 1 || halfWaves < 1) return Vector3::zero();
    const float phase = t * static_cast<float>(halfWaves);
    const float swing = std::floor(phase);
    const int k = static_cast<int>(swing);
    const float size = static_cast<float>(halfWaves - k) / static_cast<float>(halfWaves);
    const float side = k % 2 == 0 ? 1.0f : -elasticity;
    return punch * (std::sin(std::numbers::pi_v<float> * (phase - swing)) * size * side);
}

std::vector<Vector3> ShakePoints(Vector3 strength, int count, float randomness, bool fadeOut,
                                 RandomGenerator& random) {
    // Two corners are the least that give one swing and the closing zero, and they keep count - 1
    // in the fade from being zero.
    count = std::max(count, 2);
    std::vector<Vector3> points;
    points.reserve(static_cast<std::size_t>(count));
    // Without strength there is no axis to choose a direction from, so the corners are zeros and
    // nothing is drawn from the generator.
    const bool still = strength == Vector3::zero();
    const float maxTurn = randomness * std::numbers::pi_v<float> / 180.0f;
    Vector3 direction;
    for (int k = 1; k < count; ++k) {
        if (still) {
            points.push_back(Vector3::zero());
            continue;
        }
        if (k == 1) {
            direction = RandomDirection(strength, random);
        } else {
            // Back the other way, turned off that line towards a random side. The turn is taken
            // in space and only then reduced to the axes that move, so that it also varies the
            // size of the swings of a shake along a single axis.
            const Vector3 back = -direction;
            const Vector3 r = RandomVector(Vector3::one(), random);
            // Taking away the part of r that lies along back leaves a vector at right angles to
            // it, so the cosine and sine below turn back by exactly that angle.
            const Vector3 side = (r - back * Vector3::Dot(r, back)).normalized();
            const float turn = random.Range(-maxTurn, maxTurn);
            direction = (back * std::cos(turn) + side * std::sin(turn)).normalized();
            if (direction == Vector3::zero()) direction = back;
        }
        // With count 5 the factors are 1, 0.75, 0.5 and 0.25, and the zero added after the loop
        // completes the line.
        const float fade =
            fadeOut ? static_cast<float>(count - k) / static_cast<float>(count - 1) : 1.0f;
        points.push_back(Vector3::Scale(strength, direction) * fade);
    }
    points.push_back(Vector3::zero());
    return points;
}

// Each corner takes an equal share of the time. With 4 points and t = 0.375, along is 1.5, so the
// offset is halfway from points[0] to points[1].
Vector3 ShakeOffset(const std::vector<Vector3>& points, float t) {
    if (!(t > 0) || t >= 1 || points.empty()) return Vector3::zero();
    const float along = t * static_cast<float>(points.size());
    const float corner = std::floor(along);
    const auto i = static_cast<std::size_t>(corner);
    const Vector3 from = i == 0 ? Vector3::zero() : points[i - 1];
    // For t just below 1 the product can round up to the number of points, which would index one
    // past the end.
    const Vector3 to = points[std::min(i, points.size() - 1)];
    return Vector3::LerpUnclamped(from, to, along - corner);
}

// --- Text, rotation -------------------------------------------------------------------------

TextTweener::TextTweener(TweenTarget target, TweenGetter<std::string> get,
                         TweenSetter<std::string> set, std::string end, float duration,
                         bool richText)
    : Tweener(std::move(target), duration),
      get_(std::move(get)),
      set_(std::move(set)),
      end_(std::move(end)),
      richText_(richText) {}

void TextTweener::Begin() {
    start_ = get_();
    // The target already shows this text, so the setter is not called until the text differs.
    shown_ = start_;
}

void TextTweener::Apply(float e) {
    TextAtInto(next_, start_, end_, e, richText_);
    // shown_ is what this tween last read or wrote; a change made to the target by others is not
    // noticed here.
    if (next_ == shown_) return;
    // Swapping keeps both buffers alive, so the next text is built in memory already allocated.
    shown_.swap(next_);
    set_(shown_);
}

void TextTweener::Finish() {
    if (shown_ != end_) set_(end_);
}

RotateTweener::RotateTweener(TweenTarget target, TweenGetter<Quaternion> get,
                             TweenSetter<Quaternion> set, Vector3 degrees, float duration,
                             RotateMode mode)
    : Tweener(std::move(target), duration),
      get_(std::move(get)),
      set_(std::move(set)),
      degrees_(degrees),
      mode_(mode) {}

void RotateTweener::Begin() {
    start_ = get_();
    startEuler_ = start_.eulerAngles();
}

// Works from the start rotation each time, so the add modes do not pile up from frame to frame.
Quaternion RotateTweener::At(float e) const {
    switch (mode_) {
        case RotateMode::Fast:
            // Only the final orientation counts here: 450 degrees about one axis ends up as 90.
            return TweenLerp(start_, Quaternion::Euler(degrees_), e);
        case RotateMode::FastBeyond360:
            return Quaternion::Euler(Vector3::LerpUnclamped(startEuler_, degrees_, e));
        case RotateMode::WorldAxisAdd:
            // Multiplying on the left turns about the world axes; the next case multiplies on the
            // right, which turns about the rotation's own axes.
            return Quaternion::Euler(degrees_ * e) * start_;
        case RotateMode::LocalAxisAdd:
            return start_ * Quaternion::Euler(degrees_ * e);
    }
    return start_;
}

void RotateTweener::Apply(float e) {
    set_(At(e));
}

void RotateTweener::Finish() {
    // Fast writes its target directly and avoids the rounding of the interpolation. The add modes
    // have an end that depends on the start rotation, so it is computed at full progress.
    set_(mode_ == RotateMode::Fast ? Quaternion::Euler(degrees_) : At(1));
}

}  // namespace engine
