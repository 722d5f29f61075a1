/*
 * Plays timelines by moving each enabled director's time once per frame and showing the result on
 * the bound objects. UpdateAll calls Advance, which steps the time, wraps or clamps it, calls
 * Evaluate and stops a director that has reached its end. Evaluate works from a list of unmuted
 * tracks that Build takes from the timeline, and handles control tracks before animation tracks.
 * Switching objects can run callbacks that reenter a director, so the code copies lists and checks
 * its state again around those calls.
 */
#include "engine/animation/timeline/playable_director.h"

#include <algorithm>

#include "base/scope_exit.h"
#include "engine/animation/animator/animator.h"
#include "engine/animation/running_list.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace Vellum {
namespace {

RunningList<PlayableDirector> directors;

double GetDeltaTime(DirectorUpdateMode mode) {
    if (mode == DirectorUpdateMode::Manual) {
        // A playing manual director is still evaluated each frame, at whatever time SetTime last
        // gave it.
        return 0.0;
    }
    return mode == DirectorUpdateMode::GameTime ? Time::GetDeltaTime() : Time::GetUnscaledDeltaTime();
}

}  // namespace

void PlayableDirector::SetPlayableAsset(const Handle<TimelineAsset>& value) {
    if (value != timeline) {
        // Stop must come before the change, since it finds the objects to switch off through the
        // old timeline's tracks. The director is then paused until Play is called.
        Stop();
        timeline = value;
    }
}

Handle<Object> PlayableDirector::GetGenericBinding(const Handle<TrackAsset>& track) const {
    const auto found = std::ranges::find(bindings, track, &TrackBinding::track);
    return found == bindings.end() ? nullptr : found->target;
}

void PlayableDirector::SetGenericBinding(const Handle<TrackAsset>& track, const Handle<Object>& target) {
    // Keeps at most one binding per track and also drops those whose track is gone. An empty
    // target therefore just removes the binding.
    std::erase_if(bindings, [&](const TrackBinding& binding) { return !binding.track || binding.track == track; });
    if (track && target) {
        bindings.push_back({track, target});
    }
}

void PlayableDirector::Play() {
    if (!timeline) {
        return;
    }
    // A paused director takes in the muted tracks afresh, even if Evaluate has built the list
    // before. Calling Play while it is playing changes nothing.
    if (state != PlayState::Playing) {
        Build();
    }
    state = PlayState::Playing;
}

void PlayableDirector::Stop() {
    // The controls are listed before the tracks are cleared, and the state is reset before any
    // object is switched. A callback that calls Stop again then finds no tracks and has nothing to
    // do.
    const std::vector<Control> controls = ListControls();
    state = PlayState::Paused;
    time.reset();
    liveTracks.clear();
    isBuilt = false;
    for (const Control& control : controls) {
        if (control.object) {
            control.object->SetActive(false);
        }
    }
}

void PlayableDirector::RebuildGraph() {
    Build();
    speed = 1.0;
}

// The list is a snapshot: muting a track later has no effect until the next build. Without a
// timeline it is empty but still counts as built.
void PlayableDirector::Build() {
    liveTracks = timeline ? timeline->ListTracks() : std::vector<TrackOfOutput>();
    std::erase_if(liveTracks, [](const TrackOfOutput& entry) { return entry.isSilent; });
    isBuilt = true;
}

void PlayableDirector::SetTime(double value) {
    // The time is not limited to the duration here; only Advance does that.
    if (std::isfinite(value)) {
        time = value;
    }
}

void PlayableDirector::SetSpeed(double value) {
    if (std::isfinite(value)) {
        speed = value;
    }
}

void PlayableDirector::UpdateAll() {
    directors.ForEach([](PlayableDirector& director) { director.Advance(); });
}

void PlayableDirector::Advance() {
    // A director whose time was set by another one in this frame must not add a step of its own.
    if (state != PlayState::Playing || drivenFrame == Time::GetFrameCount()) {
        return;
    }
    const double duration = GetDuration();
    const double step = GetDeltaTime(timeUpdateMode) * speed;
    const double moved = GetTime() + step;
    const bool wraps = extrapolationMode == DirectorWrapMode::Loop && duration > 0.0;
    // With a duration of 4, a time of 9.5 wraps to 1.5, and -1 wraps to 3 when playing backwards.
    // A loop of no length is clamped to 0 instead, which avoids dividing by zero.
    SetTime(wraps ? moved - std::floor(moved / duration) * duration : Clamp(moved, 0.0, duration));
    // Tests the time before clamping, and the direction decides which end counts. A step of 0
    // counts as forwards, so a director standing at its duration ends as well.
    const bool hasEnded =
        extrapolationMode == DirectorWrapMode::None && (step < 0.0 ? moved <= 0.0 : moved >= duration);
    // Evaluating before stopping shows the last moment, at exactly 0 or the duration, for this
    // frame.
    Evaluate();
    if (hasEnded || !timeline) {
        Stop();
    }
}

void PlayableDirector::Evaluate() {
    // Directors may control each other in a circle.
    if (std::exchange(isEvaluating, true)) {
        return;
    }
    const ScopeExit finish([&] { isEvaluating = false; });
    // Lets a director that is stopped or was never played show its time. Stop clears the mark, so
    // the next evaluation builds anew.
    if (!isBuilt) {
        Build();
    }
    // Controls go first so that an animator they switch on is already active when the animation is
    // applied, and one they switch off is skipped.
    EvaluateControls();
    EvaluateAnimation();
}

std::vector<PlayableDirector::Control> PlayableDirector::ListControls() const {
    std::vector<Control> controls;
    for (const TrackOfOutput& entry : liveTracks) {
        if (!entry.track || !entry.track->Is<ControlTrack>()) {
            continue;
        }
        for (const TimelineClip& clip : entry.track->clips) {
            AddControl(clip, controls);
        }
    }
    return controls;
}

void PlayableDirector::AddControl(const TimelineClip& clip, std::vector<Control>& controls) const {
    const auto reference = std::ranges::find(references, clip.reference, &ControlReference::name);
    // Switching off its own object, or one above it, would stop the director.
    if (reference == references.end() || !reference->object ||
        GetTransform()->IsChildOf(*reference->object->GetTransform())) {
        return;
    }
    // Each object gets one entry, however many clips name it, so it is switched once per
    // evaluation. An entry that no clip covers keeps an empty time, which means off.
    auto control = std::ranges::find(controls, reference->object, &Control::object);
    if (control == controls.end()) {
        control = controls.insert(control, {.object = reference->object});
    }
    // Both ends are inclusive and the clip listed last wins: with clips from 0 to 2 and from 2 to
    // 4, the second one sets the content time at 2.
    if (GetTime() >= clip.start && GetTime() <= clip.GetEnd()) {
        control->contentTime = clip.ToContentTime(GetTime());
    }
}

void PlayableDirector::EvaluateControls() {
    // The loop runs over its own list, so a callback that clears the live tracks does not disturb
    // it.
    for (const Control& control : ListControls()) {
        // Switching an object runs callbacks, which may stop this director.
        if (control.object && isBuilt) {
            control.object->SetActive(control.contentTime.has_value());
        }
        // Checked again because the switch above may have led to the object's destruction.
        if (!control.object || !control.contentTime) {
            continue;
        }
        if (const Handle<PlayableDirector> inner = control.object->GetComponent<PlayableDirector>()) {
            // Marks the frame so that the inner director's own Advance, if it is still to come,
            // leaves this time alone.
            inner->drivenFrame = Time::GetFrameCount();
            inner->SetTime(*control.contentTime);
            inner->Evaluate();
        }
    }
}

// Gathers the tracks by animator, so that each animator is posed once with all its tracks
// together. Child tracks share their parent's output and so land on the same animator, after their
// parent.
void PlayableDirector::EvaluateAnimation() {
    OrderedMap<Handle<Animator>, std::vector<Handle<AnimationTrack>>> tracksOfAnimator;
    for (const TrackOfOutput& entry : liveTracks) {
        const Handle<Animator> animator = FindAnimator(entry.output);
        if (const Handle<AnimationTrack> track = entry.track.As<AnimationTrack>(); track && animator) {
            tracksOfAnimator[animator].push_back(track);
        }
    }
    for (const auto& [animator, tracks] : tracksOfAnimator) {
        if (!animator || !animator->IsActiveAndEnabled()) {
            continue;
        }
        std::vector<std::vector<ClipSample>> overlays(tracks.size());
        for (size_t index = 0; index < tracks.size(); ++index) {
            tracks[index]->Sample(GetTime(), overlays[index]);
        }
        animator->PoseWith(overlays);
    }
}

Handle<Animator> PlayableDirector::FindAnimator(const Handle<TrackAsset>& output) const {
    // The binding is looked up at every evaluation, which is why a changed one needs no rebuild.
    const Handle<Object> target = GetGenericBinding(output);
    const Handle<GameObject> object = target.As<GameObject>();
    return object ? object->GetComponent<Animator>() : target.As<Animator>();
}

void PlayableDirector::OnEnable() {
    directors.Add(*this);
    if (playOnAwake) {
        // This only builds and sets the state; the pose follows with the next evaluation.
        Play();
    }
}

void PlayableDirector::OnDisable() {
    directors.Remove(*this);
    // Stop also drops the time, so enabling the director again starts from the initial time.
    Stop();
}

void Fields(FieldArchive& archive, TrackBinding& binding) {
    archive.Value("track", binding.track);
    archive.Value("target", binding.target);
}

void Fields(FieldArchive& archive, ControlReference& reference) {
    archive.Value("name", reference.name);
    archive.Value("object", reference.object);
}

// State, current time and speed are not listed, so a loaded director begins paused, at its initial
// time and at speed 1.
void PlayableDirector::Fields(FieldArchive& archive) {
    archive.Value("playableAsset", timeline);
    archive.Value("playOnAwake", playOnAwake);
    archive.Value("timeUpdateMode", timeUpdateMode);
    archive.Value("extrapolationMode", extrapolationMode);
    archive.Value("initialTime", initialTime);
    archive.Value("bindings", bindings);
    archive.Value("references", references);
}

}  // namespace Vellum
