#include "client/actors/render/bindings.h"

#include "client/actors/render/actor_render.h"
#include "client/actors/render/fazhen.h"
#include "client/actors/render/rgui_actor_render.h"
#include "client/actors/render/rgui_effect_control.h"
#include "client/actors/render/rgui_shadow_projector.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "script/script_registry.h"

namespace Lightfoot {
namespace {

/// The members that scripts reach on either twin.
template <class T>
void BindRenderMembers(ScriptBinding<T>& binding) {
    using Base = ActorRenderBase;
    binding.Method("Clear", &Base::Clear)
        .Method("GetRenderers", &Base::GetRenderers)
        .Method("GetMeshRenderers", &Base::GetMeshRenderers)
        .Method("GetSkinnedMeshRenderers", &Base::GetSkinnedMeshRenderers)
        .Method("AddOcclusion", &Base::AddOcclusion)
        .Method("RemoveOcclusion", &Base::RemoveOcclusion)
        .Method("SetIsUseLODCulling", &Base::SetIsUseLODCulling)
        .Method("SetUseMeshLODLevel", &Base::SetUseMeshLODLevel)
        .Method("SetUseMaterialLODLevel", &Base::SetUseMaterialLODLevel)
        .Method("SetMaterialQuality", &Base::SetMaterialQuality)
        .Method("SetPostEffect", &Base::SetPostEffect)
        .Method("SetIsGray", &Base::SetIsGray)
        .Method("SetIsMultiColor", &Base::SetIsMultiColor)
        .Method("SetIsCastShadow", &Base::SetIsCastShadow)
        .Method("SetIsToonEdge", &Base::SetIsToonEdge)
        .Method("SetSkinQuality", &Base::SetSkinQuality)
        .Method("SetAnimatorIsInUI", &Base::SetAnimatorIsInUI)
        .Method("SetAnimatorIsAlwaysAnimate", &Base::SetAnimatorIsAlwaysAnimate)
        .Method("SetIsMainRole", &Base::SetIsMainRole)
        .Method("SetIsDisableAllAttachEffects", &Base::SetIsDisableAllAttachEffects)
        .Method("UpdateAttachVisibility", &Base::UpdateAttachVisibility)
        .Method("SetMainTexture", &Base::SetMainTexture)
        .Method("ResetMainTexture", &Base::ResetMainTexture)
        .Method("StopAllRenderEffects", &Base::StopAllRenderEffects)
        .Method("PlayDissolveEffect", &Base::PlayDissolveEffect)
        .Method("PlayFadeEffect", &Base::PlayFadeEffect)
        .Method("PlayBlinkEffect", &Base::PlayBlinkEffect)
        .Method("ChangeRenderMaterial",
                static_cast<void (Base::*)(const Handle<Renderer>&, int, int)>(&Base::ChangeRenderMaterial))
        .Method("ChangeRenderMaterial",
                static_cast<void (Base::*)(const Handle<Renderer>&, const Handle<Material>&, const Handle<Material>&)>(
                    &Base::ChangeRenderMaterial))
        .Method("PreActiveAnimationClip", &Base::PreActiveAnimationClip)
        .Method("FindNode", static_cast<Handle<GameObject> (Base::*)(int)>(&Base::FindNode))
        .Method("FindNode", static_cast<Handle<GameObject> (Base::*)(std::string_view)>(&Base::FindNode));
}

}  // namespace

void BindActorRender(ScriptRegistry& registry) {
    ScriptBinding<ActorRender> engine = registry.Class<ActorRender, Behaviour>("ActorRender");
    BindRenderMembers(engine);
    ScriptBinding<RGUIActorRender> rgui = registry.Class<RGUIActorRender, RGUICom>("RGUIActorRender");
    BindRenderMembers(rgui);
    rgui.Method("SetForceRenderingOffInAnim", &ActorRenderBase::SetForceRenderingOffInAnim);

    registry.Class<Fazhen, Behaviour>("Fazhen")
        .Method("SetSize", &FazhenBase::SetSize)
        .Method("SetRotateY", &FazhenBase::SetRotateY)
        .Method("Play", &FazhenBase::Play);
    registry.Class<RGUIEffectControl, RGUICom>("RGUIEffectControl")
        .Method("WaitFinsh", &RGUIEffectControl::WaitFinsh)
        .Method("Play", &RGUIEffectControl::Play)
        .Method("Pause", &RGUIEffectControl::Pause)
        .Method("Resume", &RGUIEffectControl::Resume)
        .Method("Stop", &RGUIEffectControl::Stop)
        .Method("Reset", &RGUIEffectControl::Reset)
        .Property("Duration", &RGUIEffectControl::GetDuration, &RGUIEffectControl::SetDuration);
    registry.Class<RGUIShadowProjector, RGUICom>("RGUIShadowProjector")
        .Method("SetTarget", &RGUIShadowProjector::SetTarget);
    registry.Class<RGUIFazhen, RGUICom>("RGUIFazhen")
        .Method("SetSize", &FazhenBase::SetSize)
        .Method("SetRotateY", &FazhenBase::SetRotateY)
        .Method("Play", &FazhenBase::Play);
}

}  // namespace Lightfoot
