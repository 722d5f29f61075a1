/*
 * Loads timelines, flattens their track trees and turns a moment in time into weighted clip
 * samples. Loading rejects clips that are out of order or not finite, and Sample relies on that
 * order. ListTracks is the common walk behind the outputs and the duration, and gives each track
 * its output and whether it is silenced.
 */
#include "engine/animation/timeline/timeline_asset.h"

#include <algorithm>

#include "engine/scene/field_archive.h"

namespace Vellum {
namespace {

bool IsUsable(const TimelineClip& clip) {
    // A duration that is not a number fails the first comparison, too.
    return clip.duration >= 0.0 && std::isfinite(clip.GetEnd()) && std::isfinite(clip.ToContentTime(clip.GetEnd()));
}

ClipSample SampleClip(const TimelineClip& clip, double time, double fade) {
    AnimationClip* content = clip.animationClip.Get();
    // The time stops at the clip's end, so a finished clip holds its last pose until the next one
    // starts. Dividing by the length of a pass gives passes: 3 seconds of a 2-second clip are 1.5.
    const double seconds = clip.ToContentTime(std::min(time, clip.GetEnd()));
    return {content, content ? content->GetTimeAfter(seconds / content->GetPassSeconds()) : 0.0f,
            static_cast<float>(fade)};
}

/// Walks a tree of tracks. One that is met again is passed over, so that damaged content cannot lead in circles.
struct TrackWalk {
    void Add(const std::vector<Handle<TrackAsset>>& tracks, const Handle<TrackAsset>& output, bool isSilent) {
        for (const Handle<TrackAsset>& track : tracks) {
            if (!track || std::ranges::find(seen, track.Get()) != seen.end()) {
                continue;
            }
            // Noted before descending, so that a track found beneath itself is already known.
            seen.push_back(track.Get());
            const bool isGroup = track->Is<GroupTrack>();
            // A group hands on the output it was given, and a track without one becomes its own.
            // In a muted group holding track A with child B, both have A as output and both are
            // silent.
            const TrackOfOutput entry{track, output || isGroup ? output : track, isSilent || track->muted};
            if (!isGroup) {
                found.push_back(entry);
            }
            Add(track->childTracks, entry.output, entry.isSilent);
        }
    }

    std::vector<const TrackAsset*> seen;
    std::vector<TrackOfOutput> found;
};

}  // namespace

void Fields(FieldArchive& archive, TimelineClip& clip) {
    archive.Value("start", clip.start);
    archive.Value("duration", clip.duration);
    archive.Value("clipIn", clip.clipIn);
    archive.Value("timeScale", clip.timeScale);
    archive.Value("clip", clip.animationClip);
    archive.Value("reference", clip.reference);
}

void TrackAsset::Fields(FieldArchive& archive) {
    archive.Value("name", trackName);
    archive.Value("muted", muted);
    archive.Value("clips", clips);
    archive.Value("tracks", childTracks);
    if (archive.IsLoading() &&
        !(std::ranges::all_of(clips, IsUsable) && std::ranges::is_sorted(clips, {}, &TimelineClip::start))) {
        archive.Fail("clips", "need finite times and must be in order of their starts");
    }
}

void AnimationTrack::Sample(double time, std::vector<ClipSample>& samples) const {
    samples.clear();
    const TimelineClip* previous = nullptr;
    for (const TimelineClip& clip : clips) {
        if (clip.start > time) {
            break;
        }
        const bool isFading = previous && time < previous->GetEnd();
        // Once the clip directly before has ended, nothing earlier shows. With clips from 0 to 4
        // and from 3 to 6, time 3.5 gives the first at 1 and the second at 0.5; from 4 on only the
        // second remains, at 1. The divisor is above zero, since the start is at most the time and
        // the time is before that end.
        if (!isFading) {
            samples.clear();
        }
        samples.push_back(
            SampleClip(clip, time, isFading ? (time - clip.start) / (previous->GetEnd() - clip.start) : 1.0));
        previous = &clip;
    }
}

std::vector<TrackOfOutput> TimelineAsset::ListTracks() const {
    TrackWalk walk;
    walk.Add(tracks, nullptr, false);
    // A member of a local object is not moved implicitly, so this saves a copy.
    return std::move(walk.found);
}

std::vector<Handle<TrackAsset>> TimelineAsset::GetOutputs() const {
    std::vector<Handle<TrackAsset>> outputs;
    for (const TrackOfOutput& entry : ListTracks()) {
        if (entry.track == entry.output) {
            outputs.push_back(entry.track);
        }
    }
    return outputs;
}

// Muted tracks count as well, so muting one never shortens the timeline. Without clips the
// duration is 0.
double TimelineAsset::GetDuration() const {
    double end = 0.0;
    for (const TrackOfOutput& entry : ListTracks()) {
        for (const TimelineClip& clip : entry.track->clips) {
            end = std::max(end, clip.GetEnd());
        }
    }
    return end;
}

void TimelineAsset::Fields(FieldArchive& archive) {
    archive.Value("tracks", tracks);
}

}  // namespace Vellum
