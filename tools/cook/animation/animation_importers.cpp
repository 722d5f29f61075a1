/*
 * Turns JSON sources of clips, animator controllers and timelines into cooked assets. A clip is
 * read into source structs through the Fields overloads, and MakeCurve converts its keys.
 * Controllers and timelines stay generic records: their behaviours and tracks are moved into
 * assets of their own, and a reference takes the place of each before the parent is added.
 */
#include "cook/animation/animation_importers.h"

#include <set>

#include "base/format.h"
#include "base/strings.h"
#include "cook/animation/curve_keys.h"

namespace Lightfoot::Cook {
namespace {

/// A rotation is three angles here, so that it can turn the long way and more than once.
struct SourceKey {
    float time = 0.0f;
    Vector3 value;
};

// `curve` is read without keys, and MakeCurve fills its times and values from `keys`.
struct SourceCurve {
    PoseCurve curve;
    std::vector<SourceKey> keys;
};

struct SourceClip {
    AnimationClipData data;
    std::vector<SourceCurve> curves;
};

void Fields(FieldArchive& archive, SourceKey& key) {
    archive.Value("time", key.time);
    archive.Value("value", key.value);
}

void Fields(FieldArchive& archive, SourceCurve& source) {
    archive.Value("path", source.curve.path);
    archive.Value("channel", source.curve.channel);
    archive.Value("isStepped", source.curve.isStepped);
    archive.Value("keys", source.keys);
}

void Fields(FieldArchive& archive, SourceClip& source) {
    archive.Value("length", source.data.length);
    archive.Value("isLooping", source.data.isLooping);
    archive.Value("curves", source.curves);
    archive.Value("events", source.data.events);
}

// Rotations are cut into steps along the angles, since a quaternion alone cannot tell a long turn
// from a short one. From 0 to 270 degrees about one axis, the steps go 270 forward, where blending
// just the two ends would go 90 back. Other channels keep one value for each key.
PoseCurve MakeCurve(const SourceCurve& source) {
    PoseCurve curve = source.curve;
    Vector3 previous;
    for (const SourceKey& key : source.keys) {
        if (curve.channel == PoseChannel::Rotation) {
            const Vector3 turn = key.value - previous;
            AddStraightKeys(curve, key.time, CountTurnSteps(turn.Magnitude()),
                            [&](float share) { return ToNumbers(Quaternion::Euler(previous + turn * share)); });
        } else {
            curve.times.push_back(key.time);
            curve.values.push_back(ToVector4(key.value));
        }
        // The next turn starts from these angles, so this is needed for each key.
        previous = key.value;
    }
    return curve;
}

/// Empty for what is not a record with such a list; checking the cooked asset then reports any wrong type.
std::span<FieldValue> ElementsOf(FieldValue& record, std::string_view name) {
    FieldValue::Array* elements = record.Find(name) ? record[name].As<FieldValue::Array>() : nullptr;
    return elements ? *elements : std::span<FieldValue>();
}

/// Makes a further asset of {"class": ..., FIELDS}, and leaves a reference to it in its place.
void MoveIntoAsset(ImportContext& context, FieldValue& record, const std::string& part) {
    const FieldValue* className = record.Find("class");
    if (!className || !className->As<std::string>()) {
        context.Fail(part, "must name its class");
    }
    // The name is copied out before the record is moved away in the next step.
    const std::string name = *record.Take("class").As<std::string>();
    record = context.Add(name, std::move(record), part);
}

/// A track is known by its name, and by a number after that where the name is taken.
void MoveTracksIntoAssets(ImportContext& context, FieldValue& parent, std::set<std::string>& takenParts) {
    for (FieldValue& track : ElementsOf(parent, "tracks")) {
        const FieldValue* name = track.Find("name");
        const bool isNamed = name && name->As<std::string>() && !name->As<std::string>()->empty();
        // The text is copied, because `name` points into the track, which is moved from below.
        const std::string stem = isNamed ? *name->As<std::string>() : "track";
        std::string part = stem;
        // Names are compared in lower case. Tracks "Move", "move" and "Move" become "Move", "move
        // 2" and "Move 3", the last after "Move 2" is found taken.
        for (int number = 2; !takenParts.insert(ToLower(part)).second; ++number) {
            part = Format("{0} {1}", stem, number);
        }
        // Inner tracks go first, while this one is still a record; afterwards only a reference to
        // it is left here. Its own name is already taken by then, so an inner track of the same
        // name gets the number.
        MoveTracksIntoAssets(context, track, takenParts);
        MoveIntoAsset(context, track, part);
    }
}

}  // namespace

void ImportAnimationClip(ImportContext& context) {
    SourceClip source = ReadFields<SourceClip>(context.GetPath(), context.GetJson());
    for (const SourceCurve& curve : source.curves) {
        source.data.curves.push_back(MakeCurve(curve));
    }
    // A length of zero, given or left out, is replaced by the end of the curves, so the curves
    // must have been converted by now.
    if (source.data.length == 0.0f) {
        source.data.length = FindEnd(source.data.curves);
    }
    context.Add("AnimationClip", FieldWriter::Write(std::move(source.data)));
}

void ImportAnimatorController(ImportContext& context) {
    FieldValue controller = context.GetJson();
    // Counts across all layers and states, so that no two behaviours share a part name: a state
    // with two is followed by one that starts at "behaviour2".
    int behaviourCount = 0;
    for (FieldValue& layer : ElementsOf(controller, "layers")) {
        for (FieldValue& state : ElementsOf(layer, "states")) {
            for (FieldValue& behaviour : ElementsOf(state, "behaviours")) {
                MoveIntoAsset(context, behaviour, Format("behaviour{0}", behaviourCount++));
            }
        }
    }
    context.Add("AnimatorController", std::move(controller));
}

void ImportTimeline(ImportContext& context) {
    FieldValue timeline = context.GetJson();
    // One set serves tracks at every depth, so an inner track cannot take the name of an outer
    // one.
    std::set<std::string> takenParts;
    MoveTracksIntoAssets(context, timeline, takenParts);
    context.Add("TimelineAsset", std::move(timeline));
}

}  // namespace Lightfoot::Cook
