#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/animation/animator/animator_controller.h"
#include "engine/animation/clips/avatar.h"
#include "engine/animation/clips/rig.h"
#include "engine/animation/clips/visibility_watch.h"
#include "engine/scene/behaviour.h"

namespace Vellum {

class StateMachine;
struct StateNotice;

LIGHTFOOT_ENUM(AnimatorUpdateMode, uint8_t, Normal = 0, AnimatePhysics = 1, UnscaledTime = 2);

/// What an animator leaves undone while no camera sees its renderers: nothing, the posing, or everything.
LIGHTFOOT_ENUM(AnimatorCullingMode, uint8_t, AlwaysAnimate = 0, CullUpdateTransforms = 1, CullCompletely = 2);

/// A clip that a layer plays, and its share of the layer.
struct AnimatorClipInfo {
    Handle<AnimationClip> clip;
    float weight = 0.0f;
};

/// Names a state or a parameter, by its text or by the hash of that.
struct AnimatorId {
    AnimatorId(int hash) : hash(hash) {}
    AnimatorId(std::string_view name) : hash(HashAnimatorName(name)) {}
    AnimatorId(const std::string& name) : hash(HashAnimatorName(name)) {}
    AnimatorId(const char* name) : hash(HashAnimatorName(name)) {}

    int hash;
};

/// Plays a controller's states on its object's tree. Enabling it restarts it, parameters and weights too, before the
/// object's other behaviours are enabled; disabling leaves its state to be read. Layers, states and parameters that do
/// not exist are ignored, and read as zero.
class Animator : public Behaviour {
    VELLUM_CLASS(Animator, Behaviour)
public:
    /// The first layer that holds the state.
    static constexpr int kAnyLayer = -1;

    Animator();
    ~Animator() override;

    static int StringToHash(std::string_view name) { return HashAnimatorName(name); }

    /// A controller with another graph than the present one restarts the animator.
    const Handle<RuntimeAnimatorController>& GetRuntimeAnimatorController() const { return controller; }
    void SetRuntimeAnimatorController(const Handle<RuntimeAnimatorController>& value);

    /// Assigning finds the bones anew. The states play on.
    const Handle<Avatar>& GetAvatar() const { return avatar; }
    void SetAvatar(const Handle<Avatar>& value);

    /// Whether it is on an active object and has something to play.
    bool IsInitialized();

    /// Good until the controller changes.
    std::span<const AnimatorControllerParameter> GetParameters();
    float GetFloat(AnimatorId parameter);
    int GetInteger(AnimatorId parameter);
    /// Reads triggers too.
    bool GetBool(AnimatorId parameter);
    void SetFloat(AnimatorId parameter, float value);
    void SetInteger(AnimatorId parameter, int value);
    void SetBool(AnimatorId parameter, bool value);
    void SetTrigger(AnimatorId parameter);
    void ResetTrigger(AnimatorId parameter);

    int GetLayerCount();
    /// The first layer's weight is always 1.
    float GetLayerWeight(int layer);
    void SetLayerWeight(int layer, float weight);

    bool HasState(int layer, AnimatorId state);
    /// The index of the first layer that holds the state, or -1.
    int FindLayerOf(AnimatorId state);

    /// Without a time, a state that is playing already goes on, and any other starts from its beginning.
    void Play(AnimatorId state, int layer = kAnyLayer, std::optional<float> normalizedTime = {});
    void CrossFadeInFixedTime(AnimatorId state, float seconds, int layer = kAnyLayer);
    /// The duration is in lengths of the current state.
    void CrossFade(AnimatorId state, float normalizedDuration, int layer = kAnyLayer);

    /// During a cross-fade the current state is the one that is left, and the next the one that is entered.
    bool IsInTransition(int layer);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer);
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer);
    /// Both replace the list's contents. The clips are those that play, swaps included.
    void GetCurrentAnimatorClipInfo(int layer, std::vector<AnimatorClipInfo>& clips);
    void GetNextAnimatorClipInfo(int layer, std::vector<AnimatorClipInfo>& clips);

    /// This animator's own copies, in the order of layers and states.
    std::vector<Handle<StateMachineBehaviour>> GetBehaviours(const ObjectClass& wanted);

    template <class T>
    std::vector<Handle<T>> GetBehaviours() {
        std::vector<Handle<T>> found;
        for (const Handle<StateMachineBehaviour>& behaviour : GetBehaviours(ClassOf<T>())) {
            found.push_back(behaviour.As<T>());
        }
        return found;
    }

    /// For timelines: poses the tree with each list of samples in turn laid over what the controller plays, if any.
    void PoseWith(std::span<const std::vector<ClipSample>> overlays);

    /// The frame's step, and the physics step.
    static void UpdateAll();
    static void FixedUpdateAll();

    float speed = 1.0f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool IsEnabledFirst() const override { return true; }
    void Fields(FieldArchive& archive) override;

private:
    /// Null without a controller. Follows a controller that has been changed or destroyed.
    StateMachine* GetMachine();
    void DropMachine();
    bool HasLayer(int layer);
    /// The state's index, or -1. Turns kAnyLayer into the layer that holds it.
    int FindState(AnimatorId state, int& layer);
    double* FindParameter(AnimatorId parameter, AnimatorControllerParameterType type);
    double GetParameter(AnimatorId parameter, AnimatorControllerParameterType type);
    void SetParameter(AnimatorId parameter, AnimatorControllerParameterType type, double value);
    void Advance(float deltaTime);
    void DeliverNotices();

    Handle<RuntimeAnimatorController> controller;
    Handle<Avatar> avatar;
    std::unique_ptr<StateMachine> machine;
    std::vector<StateNotice> notices;
    /// Tells a callback's caller that what it was about to deliver is out of date.
    uint32_t restartCount = 0;
    Rig rig;
    VisibilityWatch visibility;
};

}  // namespace Vellum
