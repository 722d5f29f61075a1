/*
 * Keeps the list of running tweens and steps it once a frame. Animate takes a record from the
 * arena, fills it and appends it. Update steps the records in list order and then sweeps out the
 * references that have become empty. Shakes and punches are lists of offsets, which Swing plays as
 * one motion.
 */
#include "engine/tween/tweens.h"

#include <span>
#include <vector>

#include "base/random.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/time.h"
#include "engine/tween/tween_record.h"

namespace Vellum {
namespace {

/// Ended tweens stay here until the end of the next update, so callbacks only ever append.
std::vector<Ref<TweenRecord>> records;

int CountSwings(int vibrato, float duration) {
    constexpr int kMaxSwings = 10'000;
    // 10 swings a second over 0.5 seconds make 5. A vibrato of 0 still gives two, and the cap
    // bounds the list.
    return Clamp(ToInt(vibrato * duration), 2, kMaxSwings);
}

/// Moves a value through offsets that shrink one after another, and back to where it was.
Tween Swing(Tweens::VectorGetter get, Tweens::VectorSetter set, std::span<const Vector3> swings, float duration) {
    std::vector<Vector3> stops(swings.size() + 2);
    for (int i = 0; i < CountOf(swings); ++i) {
        // The first and last stops stay zero. Four swings are scaled by 1, 0.75, 0.5 and 0.25.
        stops[i + 1] = swings[i] * (1.0f - static_cast<float>(i) / swings.size());
    }
    std::optional<Vector3> rest;
    const auto motion = [=](float progress, bool snaps) mutable {
        // Read once and kept, so later loops swing around the same value.
        if (!rest) {
            rest = get();
        }
        // With 4 swings there are 6 stops and 5 legs: progress 0.5 gives place 2.5, halfway along
        // leg 2. At progress 1 the clamp below keeps leg 4, whose own progress is then 1.
        const float place = Clamp01(progress) * (stops.size() - 1);
        const int leg = Clamp(ToInt(place), 0, CountOf(stops) - 2);
        set(TweenBlend(*rest + stops[leg], *rest + stops[leg + 1], EvaluateEase(Ease::InOutSine, place - leg), snaps));
    };
    return Tweens::Animate(motion, duration).SetEase(Ease::Linear);
}

}  // namespace

float TweenBlend(float from, float to, float progress, bool snaps) {
    const float value = progress == 1.0f ? to : LerpUnclamped(from, to, progress);
    return snaps ? Round(value) : value;
}

int64_t TweenBlend(int64_t from, int64_t to, float progress, bool /*snaps*/) {
    // Doubles do not hold every integer beyond 2^53, so the ends are returned as they are.
    if (progress == 0.0f || progress == 1.0f) {
        return progress == 0.0f ? from : to;
    }
    // The largest double below 2^63. An overshooting ease must not leave the range of the result.
    constexpr double kLargestExactlyHeld = 0x1p63 - 1024;
    const double value = from + (static_cast<double>(to) - from) * progress;
    return std::llrint(Clamp(value, -kLargestExactlyHeld, kLargestExactlyHeld));
}

Vector2 TweenBlend(Vector2 from, Vector2 to, float progress, bool snaps) {
    return {TweenBlend(from.x, to.x, progress, snaps), TweenBlend(from.y, to.y, progress, snaps)};
}

Vector3 TweenBlend(Vector3 from, Vector3 to, float progress, bool snaps) {
    return ToVector3(TweenBlend(from.XY(), to.XY(), progress, snaps), TweenBlend(from.z, to.z, progress, snaps));
}

Quaternion TweenBlend(Quaternion from, Quaternion to, float progress, bool /*snaps*/) {
    return progress == 1.0f ? to : Quaternion::SlerpUnclamped(from, to, progress);
}

Color TweenBlend(Color from, Color to, float progress, bool /*snaps*/) {
    return progress == 1.0f ? to : Color::LerpUnclamped(from, to, progress);
}

Tween Tweens::Animate(Motion motion, float duration) {
    TweenRecord& record = TweenRecord::Acquire();
    record.motion = std::move(motion);
    record.duration = duration > 0.0f ? duration : 0.0f;
    records.push_back(&record);
    return Tween(&record);
}

Tween Tweens::Shake(VectorGetter get, VectorSetter set, const TweenShake& shake, float duration) {
    Random& random = Random::Shared();
    const auto stray = [&] { return random.Range(-shake.randomness, shake.randomness); };
    std::vector<Vector3> swings(CountSwings(shake.vibrato, duration));
    float heading = random.Range(0.0f, kFullTurnDegrees);
    for (Vector3& swing : swings) {
        // Turns back by 180 degrees, give or take the randomness: with 90 the next heading lies 90
        // to 270 degrees on.
        heading += kHalfTurnDegrees + stray();
        swing = Quaternion::Euler(0.0f, stray(), heading) * Vector3::kRight * shake.strength;
    }
    return Swing(std::move(get), std::move(set), swings, duration);
}

Tween Tweens::Punch(VectorGetter get, VectorSetter set, const TweenPunch& punch, float duration) {
    std::vector<Vector3> swings(CountSwings(punch.vibrato, duration));
    for (size_t i = 0; i < swings.size(); ++i) {
        swings[i] = i % 2 == 0 ? punch.push : punch.push * -Clamp01(punch.elasticity);
    }
    return Swing(std::move(get), std::move(set), swings, duration);
}

Tween Tweens::DelayedCall(float delay, std::function<void()> callback) {
    return Animate([](float, bool) {}, delay).OnComplete(std::move(callback));
}

int Tweens::Kill(const TweenKey& key, bool complete) {
    return ForEachMatch(key, [complete](Tween tween) { tween.Kill(complete); });
}

int Tweens::PlayForward(const TweenKey& key) {
    return ForEachMatch(key, &Tween::PlayForward);
}

int Tweens::PlayBackwards(const TweenKey& key) {
    return ForEachMatch(key, &Tween::PlayBackwards);
}

int Tweens::KillAll() {
    int count = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        if (TweenRecord* record = records[i].Get()) {
            record->Kill(false);
            ++count;
        }
    }
    return count;
}

void Tweens::Start() {
    FrameLoop::Add(FramePhase::Tweens, Update);
}

void Tweens::Stop() {
    // Killing comes first, since clearing alone would leave tweens that count as active but are no
    // longer stepped.
    KillAll();
    records.clear();
}

void Tweens::Update() {
    const size_t count = records.size();
    // By index, because a callback that makes a tween may move the vector's storage.
    for (size_t i = 0; i < count; ++i) {
        if (TweenRecord* record = records[i].Get()) {
            record->Advance(Time::GetDeltaTime(), Time::GetUnscaledDeltaTime());
        }
    }
    std::erase_if(records, [](const Ref<TweenRecord>& record) { return !record; });
}

int Tweens::ForEachMatch(const TweenKey& key, const std::function<void(Tween)>& act) {
    // A tween without a target or an id holds the empty key too and would match.
    if (key == TweenKey()) {
        return 0;
    }
    std::vector<Tween> matches;
    for (const Ref<TweenRecord>& record : records) {
        if (record && (record->target == key || record->id == key)) {
            matches.push_back(Tween(record));
        }
    }
    // Acts on a separate list, as the callbacks of a completing tween may add to the records. A
    // match that an earlier one killed is passed over but still counted.
    std::ranges::for_each(matches, act);
    return CountOf(matches);
}

}  // namespace Vellum
