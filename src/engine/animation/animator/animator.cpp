/*
 * Drives a state machine from a controller and turns what it plays into a pose. Enabled animators
 * sit in one shared list, and the two static updates pass each the time step of its mode. Advance
 * then moves the machine, delivers state notices, poses the rig and sends animation events, in
 * that order. Nearly all access goes through GetMachine, which builds the machine on demand and
 * replaces it when the controller's graph changes. Callbacks may swap the controller or disable
 * the animator midway, so state is checked again after them and restartCount marks outdated
 * notices.
 */
#include "engine/animation/animator/animator.h"

#include "engine/animation/animator/state_machine.h"
#include "engine/animation/running_list.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"

namespace Vellum {
namespace {

using ParameterType = AnimatorControllerParameterType;

// Holds the enabled animators: OnEnable adds to it and OnDisable removes.
RunningList<Animator> animators;

}  // namespace

// Defined here because the header only declares StateMachine, and the unique_ptr needs the
// complete type to destroy it.
Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::SetRuntimeAnimatorController(const Handle<RuntimeAnimatorController>& value) {
    controller = value;
    // GetMachine has already dropped a machine of another graph. One that is kept shares the new
    // controller's graph, as when an override controller replaces its own base, so its states and
    // parameters carry on and only the controller is exchanged.
    if (StateMachine* kept = GetMachine()) {
        kept->SetController(controller);
    }
}

void Animator::SetAvatar(const Handle<Avatar>& value) {
    avatar = value;
    rig.Reset(avatar);
}

StateMachine* Animator::GetMachine() {
    const StateGraph* graph = controller ? controller->GetGraph().get() : nullptr;
    // Compares graphs by address, not controllers. A missing controller gives a null graph, which
    // drops the machine without building another.
    if (machine && &machine->GetGraph() != graph) {
        DropMachine();
    }
    if (!machine && graph) {
        machine = std::make_unique<StateMachine>(controller);
    }
    return machine.get();
}

void Animator::DropMachine() {
    if (!machine) {
        return;
    }
    // Not at once: one of them may be the caller.
    for (const Handle<StateMachineBehaviour>& behaviour : machine->GetBehaviours()) {
        Destroy(behaviour);
    }
    machine.reset();
    // Stops a DeliverNotices loop that may be running further up the stack, whose remaining
    // notices belong to the machine just dropped.
    ++restartCount;
}

bool Animator::IsInitialized() {
    return GetGameObject()->IsActiveInHierarchy() && GetMachine();
}

std::span<const AnimatorControllerParameter> Animator::GetParameters() {
    return GetMachine() ? machine->GetGraph().parameters : std::span<const AnimatorControllerParameter>();
}

double* Animator::FindParameter(AnimatorId parameter, ParameterType type) {
    const int index = GetMachine() ? machine->GetGraph().FindParameter(parameter.hash) : -1;
    if (index < 0) {
        return nullptr;
    }
    const ParameterType actual = machine->GetGraph().parameters[index].type;
    // A trigger may be read and written as a bool, but not the reverse: SetTrigger on a bool
    // parameter does nothing. Any other mismatch fails as well, so GetFloat on an int parameter
    // returns 0.
    const bool suits = actual == type || (actual == ParameterType::Trigger && type == ParameterType::Bool);
    return suits ? &machine->parameters[index] : nullptr;
}

double Animator::GetParameter(AnimatorId parameter, ParameterType type) {
    const double* value = FindParameter(parameter, type);
    return value ? *value : 0.0;
}

void Animator::SetParameter(AnimatorId parameter, ParameterType type, double value) {
    if (double* stored = FindParameter(parameter, type)) {
        *stored = value;
    }
}

float Animator::GetFloat(AnimatorId parameter) {
    return static_cast<float>(GetParameter(parameter, ParameterType::Float));
}

int Animator::GetInteger(AnimatorId parameter) {
    return ToInt(GetParameter(parameter, ParameterType::Int));
}

bool Animator::GetBool(AnimatorId parameter) {
    return GetParameter(parameter, ParameterType::Bool) != 0.0;
}

void Animator::SetFloat(AnimatorId parameter, float value) {
    SetParameter(parameter, ParameterType::Float, value);
}

void Animator::SetInteger(AnimatorId parameter, int value) {
    SetParameter(parameter, ParameterType::Int, value);
}

void Animator::SetBool(AnimatorId parameter, bool value) {
    SetParameter(parameter, ParameterType::Bool, value);
}

void Animator::SetTrigger(AnimatorId parameter) {
    SetParameter(parameter, ParameterType::Trigger, true);
}

void Animator::ResetTrigger(AnimatorId parameter) {
    SetParameter(parameter, ParameterType::Trigger, false);
}

int Animator::GetLayerCount() {
    return GetMachine() ? CountOf(machine->layerWeights) : 0;
}

// Goes through GetMachine, so a true result also means that the machine exists and is current.
// Callers rely on this when they use it directly afterwards.
bool Animator::HasLayer(int layer) {
    return layer >= 0 && layer < GetLayerCount();
}

float Animator::GetLayerWeight(int layer) {
    return HasLayer(layer) ? machine->layerWeights[layer] : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // The first layer cannot be changed. A weight of 1.5 is stored as 1, while NaN leaves the old
    // weight in place.
    if (layer > 0 && HasLayer(layer) && !std::isnan(weight)) {
        machine->layerWeights[layer] = Clamp01(weight);
    }
}

int Animator::FindState(AnimatorId state, int& layer) {
    if (layer == kAnyLayer) {
        // FindLayerOf comes back here through HasState, but with real layer numbers, so the
        // recursion ends there. If it finds none, the layer stays -1 and HasLayer turns it down.
        layer = FindLayerOf(state);
    }
    return HasLayer(layer) ? machine->GetGraph().layers[layer].FindState(state.hash) : -1;
}

bool Animator::HasState(int layer, AnimatorId state) {
    return FindState(state, layer) >= 0;
}

int Animator::FindLayerOf(AnimatorId state) {
    for (int layer = 0; layer < GetLayerCount(); ++layer) {
        if (HasState(layer, state)) {
            return layer;
        }
    }
    return -1;
}

void Animator::Play(AnimatorId state, int layer, std::optional<float> normalizedTime) {
    if (const int index = FindState(state, layer); index >= 0) {
        machine->Play(layer, index, normalizedTime);
    }
}

void Animator::CrossFadeInFixedTime(AnimatorId state, float seconds, int layer) {
    if (const int index = FindState(state, layer); index >= 0) {
        machine->CrossFade(layer, index, seconds);
    }
}

void Animator::CrossFade(AnimatorId state, float normalizedDuration, int layer) {
    if (const int index = FindState(state, layer); index >= 0) {
        // FindState has already settled the layer, so the length is read from the right one. With
        // a current state of 2 seconds, a duration of 0.25 fades for 0.5 seconds.
        machine->CrossFade(layer, index, normalizedDuration * GetCurrentAnimatorStateInfo(layer).length);
    }
}

bool Animator::IsInTransition(int layer) {
    return HasLayer(layer) && machine->GetNext(layer);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) {
    return HasLayer(layer) ? machine->Describe(layer, machine->GetCurrent(layer)) : AnimatorStateInfo();
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) {
    return IsInTransition(layer) ? machine->Describe(layer, *machine->GetNext(layer)) : AnimatorStateInfo();
}

void Animator::GetCurrentAnimatorClipInfo(int layer, std::vector<AnimatorClipInfo>& clips) {
    clips.clear();
    if (AnimationClip* clip = HasLayer(layer) ? machine->GetClip(layer, machine->GetCurrent(layer)) : nullptr) {
        // The two clip lists share the layer between them: at a fade of 0.3 the current clip
        // weighs 0.7 and the next 0.3.
        clips.push_back({clip, IsInTransition(layer) ? 1.0f - machine->GetNext(layer)->fade : 1.0f});
    }
}

void Animator::GetNextAnimatorClipInfo(int layer, std::vector<AnimatorClipInfo>& clips) {
    clips.clear();
    if (AnimationClip* clip = IsInTransition(layer) ? machine->GetClip(layer, *machine->GetNext(layer)) : nullptr) {
        clips.push_back({clip, machine->GetNext(layer)->fade});
    }
}

std::vector<Handle<StateMachineBehaviour>> Animator::GetBehaviours(const ObjectClass& wanted) {
    std::vector<Handle<StateMachineBehaviour>> found;
    if (GetMachine()) {
        // Destroyed behaviours are skipped, and classes derived from the wanted one match too.
        std::ranges::copy_if(machine->GetBehaviours(), std::back_inserter(found),
                             [&](const auto& behaviour) { return behaviour && behaviour->GetClass().IsA(wanted); });
    }
    return found;
}

void Animator::PoseWith(std::span<const std::vector<ClipSample>> overlays) {
    rig.Begin(*GetTransform());
    if (GetMachine()) {
        machine->BlendInto(rig);
    }
    for (const std::vector<ClipSample>& samples : overlays) {
        // Each overlay goes on at full weight after the controller's blend, so the order of the
        // lists matters.
        rig.Blend(samples, 1.0f);
    }
    rig.Apply(Rig::Dropped::ReturnsToRest);
}

void Animator::UpdateAll() {
    animators.ForEach([](Animator& animator) {
        if (animator.updateMode == AnimatorUpdateMode::UnscaledTime) {
            animator.Advance(Time::GetUnscaledDeltaTime());
        } else if (animator.updateMode != AnimatorUpdateMode::AnimatePhysics) {
            animator.Advance(Time::GetDeltaTime());
        }
    });
}

void Animator::FixedUpdateAll() {
    animators.ForEach([](Animator& animator) {
        if (animator.updateMode == AnimatorUpdateMode::AnimatePhysics) {
            animator.Advance(Time::GetFixedDeltaTime());
        }
    });
}

void Animator::Advance(float deltaTime) {
    if (!GetMachine()) {
        return;
    }
    const bool isSeen = cullingMode == AnimatorCullingMode::AlwaysAnimate || visibility.IsSeen(*GetTransform());
    // Nothing moves in this case, not even time: the states resume where they stopped.
    // CullUpdateTransforms goes on and skips only the pose.
    if (!isSeen && cullingMode == AnimatorCullingMode::CullCompletely) {
        return;
    }
    machine->Advance(deltaTime * speed);
    const Handle<GameObject> object = GetGameObject();
    // Object and events are taken out before any callback runs, because a behaviour may drop the
    // machine that holds them.
    const std::vector<AnimationEvent> events = std::exchange(machine->events, {});
    DeliverNotices();
    // Checked anew, since the notices may have disabled the animator or removed its controller. A
    // controller swapped in by a behaviour is the one posed here.
    if (isSeen && IsActiveAndEnabled() && GetMachine()) {
        PoseWith({});
    }
    // Comes last, so that receivers find the tree already in this step's pose.
    SendAnimationEvents(object, events);
}

void Animator::DeliverNotices() {
    // Behaviours may play states, which adds notices for the next update. The two lists trade places to keep their
    // room.
    notices.clear();
    notices.swap(machine->notices);
    const uint32_t restartsBefore = restartCount;
    for (const StateNotice& notice : notices) {
        // Being enabled is not enough: a behaviour may disable and enable the animator within one
        // call, and only the count shows that the remaining notices are from before the restart.
        if (!IsActiveAndEnabled() || restartCount != restartsBefore) {
            return;
        }
        if (StateMachineBehaviour* behaviour = notice.behaviour.Get()) {
            GuardedCall([&] { (behaviour->*notice.call)(*this, notice.info, notice.layer); }, this);
        }
    }
}

void Animator::OnEnable() {
    animators.Add(*this);
    visibility.Reset();
    // Counted here as well because Restart keeps the same machine, so DropMachine would not have
    // marked the change.
    ++restartCount;
    if (GetMachine()) {
        machine->Restart();
    }
}

void Animator::OnDisable() {
    animators.Remove(*this);
}

void Animator::OnDestroy() {
    DropMachine();
    // Without a controller, a later call to GetMachine cannot build a new machine for the
    // destroyed animator.
    controller = nullptr;
}

void Animator::Fields(FieldArchive& archive) {
    archive.Value("controller", controller);
    archive.Value("avatar", avatar);
    archive.Value("speed", speed);
    archive.Value("updateMode", updateMode);
    archive.Value("cullingMode", cullingMode);
    if (archive.IsLoading()) {
        // Loading writes the avatar directly, past SetAvatar, so the rig must be reset here. The
        // machine needs no such step, as GetMachine notices a new graph itself.
        rig.Reset(avatar);
    }
}

}  // namespace Vellum
