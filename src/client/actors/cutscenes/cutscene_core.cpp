/*
 * Drives a cutscene through its director and leaves the host-specific steps to virtual hooks.
 * AddActor puts an actor on a track and records it in newActorList; Stop, Skip and an end that
 * CheckPlayState notices all go through Clear, which puts the recorded actors back. Skip and a
 * noticed end then call the end callback, while Stop discards it. lasIsPlaying holds what the last
 * check saw, so an end is noticed only after a check has seen the director playing.
 */
#include "client/actors/cutscenes/cutscene_core.h"

#include "client/shell/objects/object_extensions.h"
#include "engine/animation/skinning/lod_group.h"
#include "engine/animation/skinning/skinned_mesh_renderer.h"

namespace Lightfoot {
namespace {

/// Renderers of this name belong to the level-of-detail group rather than to the base meshes.
constexpr std::string_view kLevelOfDetailMark = "LOD";

bool IsPlaying(const PlayableDirector& director) {
    return director.GetState() == PlayState::Playing;
}

// Depth first, and a match does not end the descent, so a track of the same name below a match is
// found too.
void CollectTracks(const Handle<TrackAsset>& track, std::string_view name, std::vector<Handle<TrackAsset>>& found) {
    if (!track) {
        return;
    }
    if (track->GetName() == name) {
        found.push_back(track);
    }
    for (const Handle<TrackAsset>& child : track->childTracks) {
        CollectTracks(child, name, found);
    }
}

/// The object that a binding names, which may be the object's animator.
Handle<GameObject> ObjectOf(const Handle<Object>& bound) {
    if (const Handle<Component> component = bound.As<Component>()) {
        return component->GetGameObject();
    }
    return bound.As<GameObject>();
}

}  // namespace

void CutsceneCore::Play() {
    if (director) {
        director->RebuildGraph();
        director->Play();
    }
}

void CutsceneCore::Stop() {
    if (!director) {
        return;
    }
    director->Stop();
    Clear();
    // Dropped after Clear, so a callback that is set while the actors are put back goes as well.
    endCallback = {};
}

void CutsceneCore::Skip() {
    if (director && IsPlaying(*director)) {
        // Stopped before the end callback runs, so a callback that starts playback again is not
        // undone here.
        director->Stop();
        OnPlayEnd();
    }
}

void CutsceneCore::CheckPlayState() {
    if (!director) {
        return;
    }
    if (lasIsPlaying && !IsPlaying(*director)) {
        // Lowered before the callback, so a check made inside it does not report the same end
        // twice. If the callback starts the director again, the test below raises the flag in the
        // same check.
        lasIsPlaying = false;
        OnPlayEnd();
    }
    // The end callback may have destroyed the cutscene.
    if (!lasIsPlaying && director && IsPlaying(*director)) {
        lasIsPlaying = true;
    }
}

void CutsceneCore::OnPlayEnd() {
    Clear();
    // The member is emptied before the call, so the callback can set a successor for the next end.
    if (const EndCallback callback = std::exchange(endCallback, {})) {
        callback();
    }
}

void CutsceneCore::Clear() {
    // Showing an actor runs its callbacks, which may add or end anything.
    for (const Handle<GameObject>& actor : std::exchange(newActorList, {})) {
        if (actor && PutBack(*actor)) {
            SwitchLevelOfDetail(*actor, true);
            ClearOperaButtons();
        }
    }
    OnCleared();
}

bool CutsceneCore::AddActor(const Handle<GameObject>& actor, std::string_view trackName) {
    if (!actor || !director || !director->GetPlayableAsset() || !CanBind(*actor)) {
        return false;
    }
    AddAnimator(*actor);
    const Handle<TrackAsset> track = FindAnimationOutput(trackName);
    if (!track) {
        return false;
    }
    // Read before the new binding overwrites it. A second actor for the same track finds the first
    // one here and takes its place; the first stays in newActorList and is still put back.
    if (const Handle<GameObject> placeholder = ObjectOf(director->GetGenericBinding(track))) {
        TakePlaceOf(*placeholder, *actor);
    }
    director->SetGenericBinding(track, Handle<Object>(actor));
    RetargetFollowers(*actor->GetTransform());
    SwitchLevelOfDetail(*actor, false);
    newActorList.push_back(actor);
    return true;
}

// The caller must have checked the director and its asset. The first output of the name decides,
// even when a later one is an animation track.
Handle<TrackAsset> CutsceneCore::FindAnimationOutput(std::string_view trackName) const {
    for (const Handle<TrackAsset>& output : director->GetPlayableAsset()->GetOutputs()) {
        if (output && output->GetName() == trackName) {
            return output->Is<AnimationTrack>() ? output : Handle<TrackAsset>();
        }
    }
    return {};
}

void CutsceneCore::RetargetFollowers(Transform& actorRoot) {
    ForEachFollowerTarget([&](Handle<Transform>& target) {
        // The target comes by reference, so the assignment redirects the follower itself; one
        // without a namesake under the actor keeps its target.
        if (const Handle<Transform> bone = Korbelt::TransformExtensions::FindByName(actorRoot, {target->GetName()})) {
            target = bone;
        }
    });
}

void CutsceneCore::SetTrackMute(std::string_view trackName, bool isMute) {
    if (!director || !director->GetPlayableAsset()) {
        return;
    }
    std::vector<Handle<TrackAsset>> found;
    for (const Handle<TrackAsset>& output : director->GetPlayableAsset()->GetOutputs()) {
        CollectTracks(output, trackName, found);
    }
    for (const Handle<TrackAsset>& track : found) {
        track->muted = isMute;
    }
}

void CutsceneCore::SwitchLevelOfDetail(const GameObject& actor, bool enabled) {
    const Handle<LODGroup> group = actor.GetComponent<LODGroup>();
    if (!group) {
        return;
    }
    group->SetEnabled(enabled);
    for (const Handle<SkinnedMeshRenderer>& renderer : actor.GetComponentsInChildren<SkinnedMeshRenderer>()) {
        // Matches anywhere in the name and by case: "Body_LOD1" is switched, "Body_lod1" is not.
        if (renderer->GetName().find(kLevelOfDetailMark) != std::string_view::npos) {
            renderer->SetEnabled(enabled);
        }
    }
}

}  // namespace Lightfoot
