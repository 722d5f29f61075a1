#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/loading/load_types.h"
#include "engine/animation/animator/animator.h"

namespace Lightfoot {

class ActorAnimControllerSettingBase;
class ActorRenderBase;

/// When an actor asks for its full clips, for both toolkits: as it first runs, as its animator enters or leaves a
/// state, and as a script pre-activates clips by name. It also chooses the animator's culling mode, and hides the
/// actor while it has nothing proper to show. All of it works only in asset-bundle mode.
///
/// The engine behaviour and the RGUI component derive from it and call the protected steps from their life cycles.
/// Main thread only.
class ActorAnimControllerBase {
public:
    using Callback = std::function<void()>;

    /// For reuse of the actor: drops a pending callback without calling it.
    void Clear();

    /// Passed on to the setting.
    void SetLoadPriority(LoadPriority priority);

    void SetIsMainRole(bool value) { isMainRole = value; }
    void SetIsInUI(bool value) { isInUI = value; }
    void SetAnimatorIsAlwaysAnimate(bool value) { isAlwaysAnimate = value; }
    bool IsMainRole() const { return isMainRole; }
    bool IsInUI() const { return isInUI; }

    /// False without a setting.
    bool IsActiveClipsAllLoaded();

    /// The animator entered or left a state of that layer.
    void OnStateChange(int layerIndex, Animator& animator);

    /// Loads the clips of those names, separated by commas, and calls back once all are in place; while
    /// `isForceRenderingOff`, the actor stays hidden until then. A request replaces one that is pending, whose callback
    /// is then never called. The callback comes once in every case, before the return when nothing is to be loaded.
    void PreActiveClip(std::string_view clipNameStr, bool isForceRenderingOff, Callback preActiveAction);

    /// Of the full clip, for a source clip of the setting's table.
    float GetAnimationClipLength(const Handle<AnimationClip>& clip);

    bool IsInitialized() const { return isInitialized; }

protected:
    ActorAnimControllerBase() = default;
    ~ActorAnimControllerBase() = default;

    // What each toolkit gives. All may return null.
    virtual Animator* FindAnimator() = 0;
    virtual ActorAnimControllerSettingBase* FindSetting() = 0;
    /// The actor render of the same object, looked up once.
    virtual ActorRenderBase* FindActorRender() = 0;
    /// The name in the message of a controller that lacks its animator or setting.
    virtual std::string GetReportName() const = 0;
    virtual void Register() = 0;
    virtual void Unregister() = 0;

    // The life cycle, which each toolkit maps.
    void TryInitialize();
    void OnFrame();
    void TryDestroy();

    /// A disabled actor keeps its clips when it is the main role or the device has memory to spare.
    bool IsReleasedOnDisable() const;

private:
    void UpdateActorAnimationClip();
    void UpdateRenderingOff();
    void ScanPlayingClips();
    /// Drops the clips that are in place, and asks for the others; from last to first.
    static void ActivateList(ActorAnimControllerSettingBase& setting, std::vector<Handle<AnimationClip>>& clips);

    bool isInitialized = false;
    AnimatorCullingMode orignalCullingMode = AnimatorCullingMode::AlwaysAnimate;
    bool isMainRole = false;
    bool isInUI = false;
    bool isAlwaysAnimate = false;
    bool isNeedUpdateAnimatorClipInfo = false;
    Callback preActiveAction;
    std::optional<std::vector<Handle<AnimationClip>>> preActiveClipActiveList;
    std::optional<std::vector<Handle<AnimationClip>>> onlyPreActiveClipList;
};

}  // namespace Lightfoot
