#pragma once

#include <string>
#include <vector>

#include "engine/animation/clips/rig.h"
#include "engine/assets/asset.h"

namespace Vellum {

/// A stretch of a track, in seconds.
struct TimelineClip {
    double start = 0.0;
    double duration = 0.0;
    /// Where in its content it begins, and how fast that runs.
    double clipIn = 0.0;
    double timeScale = 1.0;

    /// On an animation track: what it plays. It may be empty, and be replaced at any time.
    Handle<AnimationClip> animationClip;
    /// On a control track: the name under which a director holds the controlled object.
    std::string reference;

    double GetEnd() const { return start + duration; }
    double ToContentTime(double time) const { return clipIn + (time - start) * timeScale; }
};

/// A row of a timeline. Tracks belong to the asset, so a change to one reaches every director that plays it.
class TrackAsset : public Asset {
    VELLUM_CLASS(TrackAsset, Asset)
public:
    const std::string& GetName() const override { return trackName; }
    void SetName(std::string_view value) override { trackName = value; }

    /// Silences the child tracks too. A director sees a change when it is rebuilt or starts from rest.
    bool muted = false;
    /// In order of their starts.
    std::vector<TimelineClip> clips;
    std::vector<Handle<TrackAsset>> childTracks;

protected:
    TrackAsset() = default;

    void Fields(FieldArchive& archive) override;

private:
    std::string trackName;
};

/// Only holds other tracks.
class GroupTrack : public TrackAsset {
    VELLUM_CLASS(GroupTrack, TrackAsset)
};

/// Poses the animator that is bound to it. Clips that overlap cross-fade, and the last pose of a clip holds until the
/// next begins. Its child tracks pose the same animator, over it.
class AnimationTrack : public TrackAsset {
    VELLUM_CLASS(AnimationTrack, TrackAsset)
public:
    /// Nothing before the first clip.
    void Sample(double time, std::vector<ClipSample>& samples) const;
};

/// Keeps an object active only during the clips that name it, and runs that object's director in step.
class ControlTrack : public TrackAsset {
    VELLUM_CLASS(ControlTrack, TrackAsset)
};

/// A track, and the output through which it acts: itself, or the track that it is nested in.
struct TrackOfOutput {
    Handle<TrackAsset> track;
    Handle<TrackAsset> output;
    /// It is muted, or a track above it is.
    bool isSilent = false;
};

/// The tracks of a cutscene.
class TimelineAsset : public Asset {
    VELLUM_CLASS(TimelineAsset, Asset)
public:
    /// All but the groups, each before its children.
    std::vector<TrackOfOutput> ListTracks() const;

    /// The tracks that lie in the timeline itself or in its groups, in order. They are what a director binds.
    std::vector<Handle<TrackAsset>> GetOutputs() const;

    /// The end of the last clip.
    double GetDuration() const;

    std::vector<Handle<TrackAsset>> tracks;

protected:
    void Fields(FieldArchive& archive) override;
};

}  // namespace Vellum
