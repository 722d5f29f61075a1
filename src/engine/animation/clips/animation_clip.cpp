/*
 * Checks keyed curves and timed events as they come in, then answers what a curve's value is at a
 * time and which events a stretch of playback passes. The constructor and the loading of clip data
 * put curves through the same test, and OnLoaded then turns rotation keys so that neighbours lie
 * near each other. Sampling leans on both and checks nothing itself. Playback is counted in
 * passes, where 1 is one full run of the clip.
 */
#include "engine/animation/clips/animation_clip.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"

namespace Vellum {
namespace {

// Serves both directions: the values are packed first, the archive gets those bytes, and only a
// load unpacks them again. The count comes from the byte size, so 10 bytes of four-byte floats
// would give 2 values.
template <class T>
void PackedArray(FieldArchive& archive, std::string_view name, std::vector<T>& values) {
    ByteWriter writer;
    writer.WriteArray(values);
    Bytes bytes = writer.TakeBytes();
    archive.Value(name, bytes);
    if (archive.IsLoading()) {
        values = ByteReader(bytes).ReadArray<T>(bytes.size() / sizeof(T));
    }
}

bool IsUsable(const PoseCurve& curve) {
    const auto isFiniteTime = [](float time) { return std::isfinite(time); };
    // One test covers all four numbers, since a NaN or an infinity in any of them spoils the sum
    // of squares.
    const auto isFiniteValue = [](const Vector4& value) { return std::isfinite(Vector4::Dot(value, value)); };
    // Finite times are tested before their order, because a NaN has no order. Equal times pass,
    // and make the curve jump.
    return curve.channel <= PoseChannel::Scale && !curve.times.empty() && curve.times.size() == curve.values.size() &&
           std::ranges::all_of(curve.times, isFiniteTime) && std::ranges::is_sorted(curve.times) &&
           std::ranges::all_of(curve.values, isFiniteValue);
}

/// A quaternion and its negative are the same rotation. With the nearer of the two, sampling takes the short way.
void AlignRotations(std::vector<Vector4>& values) {
    // Each key is compared with the one before it as already turned, so a turn carries on down the
    // list. Only the first key is sure to keep its sign.
    for (size_t key = 1; key < values.size(); ++key) {
        if (Vector4::Dot(values[key - 1], values[key]) < 0.0f) {
            values[key] = -values[key];
        }
    }
}

/// `moment` is the event's share of the clip. The stretch runs forwards.
bool IsPassed(double moment, double from, double to, bool isLooping) {
    // The end of a looping clip is passed whenever the whole number of passes rises: 0.9 to 1.0
    // passes it, 1.0 to 1.5 does not.
    if (moment >= 1.0) {
        return isLooping ? std::floor(from) < std::floor(to) : from < 1.0 && to >= 1.0;
    }
    // For a loop, the left side is the first time at or after the start that the event comes up.
    // From 1.3 with a moment of 0.25 it is ceil(1.05) + 0.25 = 2.25.
    return isLooping ? std::ceil(from - moment) + moment < to : from <= moment && moment < to;
}

}  // namespace

Vector4 PoseCurve::Sample(float time) const {
    // Finds the first key later than the time, so a time right on a key uses that key, and the
    // last of several at one time. It also keeps the divisor below above zero.
    const size_t next = std::ranges::upper_bound(times, time) - times.begin();
    if (next == 0) {
        return values.front();
    }
    const size_t key = next - 1;
    if (isStepped || next == times.size()) {
        return values[key];
    }
    const float share = (time - times[key]) / (times[next] - times[key]);
    return values[key] + (values[next] - values[key]) * share;
}

void Fields(FieldArchive& archive, PoseCurve& curve) {
    archive.Value("path", curve.path);
    archive.Value("channel", curve.channel);
    archive.Value("isStepped", curve.isStepped);
    PackedArray(archive, "times", curve.times);
    PackedArray(archive, "values", curve.values);
}

void Fields(FieldArchive& archive, AnimationEvent& event) {
    archive.Value("time", event.time);
    archive.Value("functionName", event.functionName);
    archive.Value("intParameter", event.intParameter);
    archive.Value("stringParameter", event.stringParameter);
}

void Fields(FieldArchive& archive, AnimationClipData& data) {
    archive.Value("length", data.length);
    archive.Value("isLooping", data.isLooping);
    archive.Value("curves", data.curves);
    archive.Value("events", data.events);
    if (!archive.IsLoading()) {
        return;
    }
    if (!std::isfinite(data.length) || data.length < 0.0f) {
        archive.Fail("length", "must be a finite number that is not negative");
    }
    // Sample reads the first value and indexes both arrays unchecked, so a curve that breaks these
    // rules has to be refused here.
    if (!std::ranges::all_of(data.curves, IsUsable)) {
        archive.Fail("curves", "each needs finite keys, in order of time");
    }
}

AnimationClip::AnimationClip(AnimationClipData clipData) : data(std::move(clipData)) {
    Require(std::ranges::all_of(data.curves, IsUsable), "A curve needs finite keys, in order of time");
    // Aligns the rotations and reports the size for a clip that is built from data. The call names
    // its class, as an override further down cannot run from a constructor.
    AnimationClip::OnLoaded();
}

float AnimationClip::GetTimeAfter(double passes) const {
    // Rounding down also wraps negative passes: 2.25 gives 0.25, and -0.25 gives 0.75. The
    // fraction is taken as a double, before the narrowing to float.
    const double share = data.isLooping ? passes - std::floor(passes) : Clamp(passes, 0.0, 1.0);
    return static_cast<float>(share) * data.length;
}

void AnimationClip::CollectEvents(double fromPasses, double toPasses, std::vector<AnimationEvent>& passed) const {
    const bool isBackwards = toPasses < fromPasses;
    for (const AnimationEvent& event : data.events) {
        const double moment = InverseLerp(0.0f, data.length, event.time);
        // Backwards playback is mirrored into a forwards stretch. Going from 0.8 to 0.3 past an
        // event at 0.6 becomes 0.2 to 0.7 past 0.4.
        if (isBackwards ? IsPassed(1.0 - moment, 1.0 - fromPasses, 1.0 - toPasses, data.isLooping)
                        : IsPassed(moment, fromPasses, toPasses, data.isLooping)) {
            passed.push_back(event);
        }
    }
}

void AnimationClip::Fields(FieldArchive& archive) {
    Vellum::Fields(archive, data);
}

void AnimationClip::OnLoaded() {
    size_t keyCount = 0;
    for (PoseCurve& curve : data.curves) {
        keyCount += curve.times.size();
        if (curve.channel == PoseChannel::Rotation) {
            AlignRotations(curve.values);
        }
    }
    // Counts the curve records and their keys; paths and events are left out.
    SetMemorySize(data.curves.size() * sizeof(PoseCurve) + keyCount * (sizeof(float) + sizeof(Vector4)));
}

void SendAnimationEvents(const Handle<GameObject>& target, const std::vector<AnimationEvent>& events) {
    for (const AnimationEvent& event : events) {
        // Asked again before each message, since a receiver may destroy the object.
        if (!target) {
            return;
        }
        const bool hasText = !event.stringParameter.empty();
        target->SendMessage(event.functionName,
                            hasText ? MessageArgument(event.stringParameter) : MessageArgument(event.intParameter));
    }
}

}  // namespace Vellum
