#pragma once

#include <functional>
#include <optional>
#include <type_traits>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/tween/tween.h"

namespace Vellum {

// The kinds of value that can be tweened. The ends are met exactly; `progress` may lie beyond them.
float TweenBlend(float from, float to, float progress, bool snaps);
int64_t TweenBlend(int64_t from, int64_t to, float progress, bool snaps);
Vector2 TweenBlend(Vector2 from, Vector2 to, float progress, bool snaps);
Vector3 TweenBlend(Vector3 from, Vector3 to, float progress, bool snaps);
Quaternion TweenBlend(Quaternion from, Quaternion to, float progress, bool snaps);
Color TweenBlend(Color from, Color to, float progress, bool snaps);

/// A random trembling around a value that dies down and ends on that value.
struct TweenShake {
    /// How far the first swing goes along each axis.
    Vector3 strength = Vector3::kOne;
    /// Swings a second.
    int vibrato = 10;
    /// By up to how many degrees a swing may miss the direction opposite to the one before.
    float randomness = 90.0f;
};

/// A push away from a value, from which it springs back and forth until it rests there again.
struct TweenPunch {
    Vector3 push;
    /// Swings a second.
    int vibrato = 10;
    /// How far the swings back go past the value, from 0 to 1.
    float elasticity = 1.0f;
};

/// Makes tweens and steps them once a frame, after the behaviours' updates, in the order in which they were made.
/// A step calls the setter, then the update callback, then the completion. A tween made during these steps takes its
/// first in the next frame. Durations are in seconds. Main thread only.
class Tweens {
public:
    /// Applies a tween's eased progress, which is 0 at the start of a pass and 1 at its end.
    using Motion = std::function<void(float progress, bool snaps)>;
    using VectorGetter = std::function<Vector3()>;
    using VectorSetter = std::function<void(Vector3)>;

    static Tween Animate(Motion motion, float duration);

    /// From what the getter returns at the first step, to `end`.
    template <class Getter, class Setter>
    static Tween To(Getter get, Setter set, std::decay_t<std::invoke_result_t<Getter>> end, float duration) {
        std::optional<decltype(end)> start;
        return Animate(
            [=](float progress, bool snaps) mutable {
                if (!start) {
                    start = get();
                }
                set(TweenBlend(*start, end, progress, snaps));
            },
            duration);
    }

    template <class Value, class Setter>
    static Tween FromTo(Value from, std::type_identity_t<Value> to, float duration, Setter set) {
        return To([from] { return from; }, std::move(set), to, duration);
    }

    static Tween Shake(VectorGetter get, VectorSetter set, const TweenShake& shake, float duration);
    static Tween Punch(VectorGetter get, VectorSetter set, const TweenPunch& punch, float duration);
    static Tween DelayedCall(float delay, std::function<void()> callback);

    // Each acts on the tweens whose target or id is the key, and returns how many there are.

    static int Kill(const TweenKey& key, bool complete = false);
    static int PlayForward(const TweenKey& key);
    static int PlayBackwards(const TweenKey& key);

    /// Completes none of them.
    static int KillAll();

    static void Start();
    static void Stop();

private:
    static void Update();
    static int ForEachMatch(const TweenKey& key, const std::function<void(Tween)>& act);
};

}  // namespace Vellum
