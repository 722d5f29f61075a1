#include "client/rgui/graphics/effects/bindings.h"

#include "client/rgui/core/components/rgui_com_table.h"
#include "client/rgui/graphics/effects/rgui_effect.h"
#include "client/rgui/graphics/effects/rgui_skeleton_graphic.h"
#include "client/rgui/graphics/effects/rgui_srp_effect.h"
#include "script/script_registry.h"

namespace Lightfoot {

void RegisterRGUIEffectsComs() {
    RGUIComTable::Add<RGUIEffect, RGUIEffectItem>(ComType::UIEffect).Tag("RGUIEffectComDataPool").Key("UIEffect");
    RGUIComTable::Add<RGUISRPEffect, SRPEffectItem>(ComType::SRPEffect).Key("SRPEffect");
    RGUIComTable::Add<RGUISkeletonGraphic, SkeletonGraphicItem>(ComType::SkeletonGraphic).Key("Vellum.SkeletonGraphic");
}

void BindRGUIEffects(ScriptRegistry& registry) {
    registry.Class<RGUISRPEffect, RGUICom>("RGUISRPEffect")
        .Method("SetOverrideQualityLevel", &RGUISRPEffect::SetOverrideQualityLevel)
        .Method("SetOverrideCalcRenderingFlag", &RGUISRPEffect::SetOverrideCalcRenderingFlag);

    registry.Class<SkeletonAnimationState>("Vellum.SkeletonAnimationState")
        .Property("animationName", &SkeletonAnimationState::GetAnimationName)
        .Method("SetAnimation", &SkeletonAnimationState::SetAnimation)
        .Method("SetEmptyAnimation", &SkeletonAnimationState::SetEmptyAnimation);

    registry.Class<RGUISkeletonGraphic, RGUIGraphic>("RGUISkeletonGraphic")
        .Property("AnimationState", &RGUISkeletonGraphic::GetAnimationState)
        .Method("IsValid", &RGUISkeletonGraphic::IsValid)
        .Property("timeScale", &RGUISkeletonGraphic::GetTimeScale, &RGUISkeletonGraphic::SetTimeScale)
        .Method("SetAnimation", &RGUISkeletonGraphic::SetAnimation)
        .Method("SetEmptyAnimation", &RGUISkeletonGraphic::SetEmptyAnimation)
        .Method("SetIsStaticSkeleton", &RGUISkeletonGraphic::SetIsStaticSkeleton);
}

}  // namespace Lightfoot
