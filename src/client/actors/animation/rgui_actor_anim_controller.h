#pragma once

#include <memory>
#include <unordered_map>

#include "client/actors/animation/actor_anim_controller_base.h"
#include "client/rgui/core/components/rgui_com.h"
#include "client/rgui/core/objects/rgui_game_objects.h"

namespace Lightfoot {

class RGUIActorAnimControllerSetting;
class RGUIActorRender;

struct ActorAnimControllerItem {
    int16_t animatorLinkId = -1;
    uint16_t settingId = 0;
};

void Fields(RGUIArchive& archive, ActorAnimControllerItem& item);

/// The animation controller of an RGUI template: see ActorAnimControllerBase. Its setting is the data file's, shared
/// by every component of the file that names the same id.
class RGUIActorAnimController final : public RGUICom, public ActorAnimControllerBase, public IRGUIAttachLoader {
public:
    /// From the attach path, which raises it to at least ActorAnimationClip.
    void SetLoadPriority(LoadPriority priority) override { ActorAnimControllerBase::SetLoadPriority(priority); }

    /// The inspector's view.
    void GetInspectorInfo(Handle<Animator>& animatorOut, std::shared_ptr<RGUIActorAnimControllerSetting>& settingOut) {
        animatorOut = animator;
        settingOut = setting;
    }

    void Release() override { TryDestroy(); }
    void ReadInPool(int index) override;
    void OnLinkInNodeTree() override;
    void OnAwakeInNodeTree() override;
    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;
    void OnDestroyInNodeTree() override { TryDestroy(); }
    void OnUpdate() override { OnFrame(); }

    Handle<Animator> animator;
    std::shared_ptr<RGUIActorAnimControllerSetting> setting;

private:
    Animator* FindAnimator() override { return animator.Get(); }
    ActorAnimControllerSettingBase* FindSetting() override;
    ActorRenderBase* FindActorRender() override;
    std::string GetReportName() const override;
    void Register() override;
    void Unregister() override;

    int animatorLinkId = 0;
    int settingId = 0;
    RGUIActorRender* actorRender = nullptr;
};

/// Which RGUI controller an animator belongs to, beside the engine's registry, which is told first.
class RGUIActorAnimControllers {
public:
    static void AddController(RGUIActorAnimController& controller);
    static void RemoveController(RGUIActorAnimController& controller);

    static void OnStateEnter(Animator& animator, const AnimatorStateInfo& info, int layerIndex, Animator& playable);
    static void OnStateExit(Animator& animator, const AnimatorStateInfo& info, int layerIndex, Animator& playable);

private:
    static inline std::unordered_map<Handle<Animator>, Ref<RGUIActorAnimController>> controllerDic;
};

}  // namespace Lightfoot
