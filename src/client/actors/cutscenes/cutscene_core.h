#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "engine/animation/timeline/playable_director.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {

/// What both cutscene controllers do with their director and with the actors that scripts bind to its tracks: play,
/// stop and skip, the end callback, binding by track name, track mutes, and putting the actors back at the end. The
/// hosts, an engine behaviour and an RGUI component, find the director, buttons and effect followers in their own
/// ways and swap and restore actors by their own rules. Main thread only.
class CutsceneCore {
public:
    using EndCallback = Delegate<void()>;

    /// Rebuilds the director first, so that mutes take effect. Nothing without a director.
    void Play();

    /// Puts the actors back and drops the end callback without calling it.
    void Stop();

    /// Ends playback at once, while the director plays.
    void Skip();

    /// Binds the actor to the animation track of that name in place of the track's placeholder. False for a missing
    /// actor or timeline, one that the host cannot bind, and a name that no animation track has.
    bool AddActor(const Handle<GameObject>& actor, std::string_view trackName);

    /// Every track of the name, nested ones too. It takes effect at the next Play.
    void SetTrackMute(std::string_view trackName, bool isMute);

    /// Replaces an earlier one. It is called once, at the next end of playback.
    void SetPlayEndCallback(EndCallback action) { endCallback = std::move(action); }

    const Handle<PlayableDirector>& GetPlayableDirector() const { return director; }

    /// Scripts of the engine's cutscenes may call it; there is nothing to do.
    void SetHdModel() {}

protected:
    CutsceneCore() = default;
    virtual ~CutsceneCore() = default;

    /// Ends playback when the director has stopped since the last check.
    void CheckPlayState();
    void OnPlayEnd();

    /// Switches an actor's level-of-detail group, and its renderers that are made for the group, on or off.
    static void SwitchLevelOfDetail(const GameObject& actor, bool enabled);

    Handle<PlayableDirector> director;
    EndCallback endCallback;
    std::vector<Handle<GameObject>> newActorList;
    bool lasIsPlaying = false;

private:
    /// Puts the added actors back. Placeholders, done flags and the speed stay as they are.
    void Clear();

    /// The first output of that name, when it is an animation track.
    Handle<TrackAsset> FindAnimationOutput(std::string_view trackName) const;
    void RetargetFollowers(Transform& actorRoot);

    // What the hosts do each in their own way.

    virtual bool CanBind(GameObject& actor) const = 0;
    virtual void AddAnimator(GameObject& actor) = 0;
    /// Hides the placeholder, shows the actor, and gives the actor the placeholder's follower where it needs one.
    virtual void TakePlaceOf(GameObject& placeholder, GameObject& actor) = 0;
    virtual void ForEachFollowerTarget(const std::function<void(Handle<Transform>& target)>& visit) = 0;
    /// Shows the actor without its follower. False for one that the host leaves alone.
    virtual bool PutBack(GameObject& actor) = 0;
    virtual void ClearOperaButtons() = 0;
    virtual void OnCleared() {}
};

}  // namespace Lightfoot
