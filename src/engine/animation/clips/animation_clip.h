#pragma once

#include <string>
#include <vector>

#include "base/enum_names.h"
#include "engine/assets/asset.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace Vellum {

LIGHTFOOT_ENUM(PoseChannel, uint8_t, Position, Rotation, Scale);

/// The keys of one channel of one object. A rotation is a quaternion's four numbers.
struct PoseCurve {
    /// From the animated root down; empty for the root itself.
    std::string path;
    PoseChannel channel = PoseChannel::Position;
    /// Holds each value until the next key, in place of moving straight towards it.
    bool isStepped = false;
    /// In order, at least one, and as many as there are values.
    std::vector<float> times;
    std::vector<Vector4> values;

    /// The ends hold. Rotations are mixed as plain numbers, so the result is to be normalised.
    Vector4 Sample(float time) const;
};

/// A message that the animated object's behaviours get when playback passes a moment.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    int intParameter = 0;
    /// Sent in place of the number when it is not empty.
    std::string stringParameter;
};

/// All that is stored of a clip. It is plain data, so importers may make it on any thread.
struct AnimationClipData {
    float length = 0.0f;
    bool isLooping = false;
    std::vector<PoseCurve> curves;
    std::vector<AnimationEvent> events;
};

void Fields(FieldArchive& archive, PoseCurve& curve);
void Fields(FieldArchive& archive, AnimationEvent& event);
void Fields(FieldArchive& archive, AnimationClipData& data);

/// Keyed poses of the objects of a tree, which it finds by path, and events. It never changes once it is made.
class AnimationClip : public Asset {
    VELLUM_CLASS(AnimationClip, Asset)
public:
    AnimationClip() = default;

    /// Throws for a curve whose keys are not as PoseCurve describes them.
    explicit AnimationClip(AnimationClipData clipData);

    float GetLength() const { return data.length; }
    /// The length, but 1 for a clip that has none, so that passes can be counted.
    float GetPassSeconds() const { return data.length > 0.0f ? data.length : 1.0f; }
    bool IsLooping() const { return data.isLooping; }
    const std::vector<PoseCurve>& GetCurves() const { return data.curves; }

    /// The second of the clip that shows after so many passes: it wraps if the clip loops, else the ends hold.
    float GetTimeAfter(double passes) const;

    /// Adds the events from one number of passes up to, but not at, another; each once, however long the stretch is.
    /// The clip's end counts as passed when it is reached.
    void CollectEvents(double fromPasses, double toPasses, std::vector<AnimationEvent>& passed) const;

protected:
    void Fields(FieldArchive& archive) override;
    void OnLoaded() override;

private:
    AnimationClipData data;
};

/// Sends each event for as long as the object lives.
void SendAnimationEvents(const Handle<GameObject>& target, const std::vector<AnimationEvent>& events);

}  // namespace Vellum
