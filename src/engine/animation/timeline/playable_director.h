#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/animation/timeline/timeline_asset.h"
#include "engine/scene/behaviour.h"

namespace Vellum {

class Animator;

LIGHTFOOT_ENUM(PlayState, uint8_t, Paused = 0, Playing = 1);

/// The sound clock is real time. In the manual mode only SetTime moves a director.
LIGHTFOOT_ENUM(DirectorUpdateMode, uint8_t, DSPClock = 0, GameTime = 1, UnscaledGameTime = 2, Manual = 3);

/// At the end a director stays there and goes on playing, starts again, or stops.
LIGHTFOOT_ENUM(DirectorWrapMode, uint8_t, Hold = 0, Loop = 1, None = 2);

/// The object that a director's track acts on: an animator, or an object that has one.
struct TrackBinding {
    Handle<TrackAsset> track;
    Handle<Object> target;
};

/// The object that control clips mean by a name.
struct ControlReference {
    std::string name;
    Handle<GameObject> object;
};

/// Plays a timeline on the objects that it binds to the tracks. Disabling stops it.
class PlayableDirector : public Behaviour {
    VELLUM_CLASS(PlayableDirector, Behaviour)
public:
    /// Another timeline stops the director.
    const Handle<TimelineAsset>& GetPlayableAsset() const { return timeline; }
    void SetPlayableAsset(const Handle<TimelineAsset>& value);

    /// A change holds from the next evaluation.
    Handle<Object> GetGenericBinding(const Handle<TrackAsset>& track) const;
    void SetGenericBinding(const Handle<TrackAsset>& track, const Handle<Object>& target);

    /// Goes on from the present time. Nothing happens without a timeline.
    void Play();
    /// Goes back to the initial time, and switches off the objects of its control tracks.
    void Stop();
    /// Takes in which tracks are muted now, and sets the speed back to 1.
    void RebuildGraph();
    /// Shows the present time at once, playing or not.
    void Evaluate();

    PlayState GetState() const { return state; }
    double GetDuration() const { return timeline ? timeline->GetDuration() : 0.0; }
    double GetTime() const { return time.value_or(initialTime); }
    void SetTime(double value);

    /// At 0 it stands still and is playing all the same. A number that is not finite is ignored, as for the time.
    double GetSpeed() const { return speed; }
    void SetSpeed(double value);

    /// The frame's step.
    static void UpdateAll();

    /// Plays whenever it is enabled.
    bool playOnAwake = true;
    DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;
    DirectorWrapMode extrapolationMode = DirectorWrapMode::None;
    double initialTime = 0.0;
    std::vector<ControlReference> references;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldArchive& archive) override;

private:
    /// An object of the control tracks, with the time of its content while a clip has it switched on.
    struct Control {
        Handle<GameObject> object;
        std::optional<double> contentTime;
    };

    void Build();
    void Advance();
    std::vector<Control> ListControls() const;
    void AddControl(const TimelineClip& clip, std::vector<Control>& controls) const;
    void EvaluateControls();
    void EvaluateAnimation();
    Handle<Animator> FindAnimator(const Handle<TrackAsset>& output) const;

    Handle<TimelineAsset> timeline;
    std::vector<TrackBinding> bindings;

    PlayState state = PlayState::Paused;
    /// Empty while it is the initial time.
    std::optional<double> time;
    double speed = 1.0;
    /// The tracks that were not silent when it was built.
    std::vector<TrackOfOutput> liveTracks;
    bool isBuilt = false;
    bool isEvaluating = false;
    /// The frame in which another director last set its time.
    int drivenFrame = -1;
};

}  // namespace Vellum
