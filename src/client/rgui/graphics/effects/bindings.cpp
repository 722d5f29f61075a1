/*
 * Makes the effect components known to two registries. One function adds them to RGUIComTable with
 * their item structs and is called from RegisterRGUIGraphicsComs; the other publishes classes,
 * members and their descriptions to the scripts. RGUIEffect is entered in the table alone, while
 * SkeletonAnimationState is the reverse: scripts see it, but it has no ComType and is reached
 * through a skeleton graphic.
 */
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
    // Describe documents the class or member added just before it, so the two must stay together
    // when the chain is edited. The test flags add up: 3 asks for quality and size on screen, and
    // 0 is still an override, since it takes a negative value to end one.
    registry.Class<RGUISRPEffect, RGUICom>("RGUISRPEffect")
        .Describe(
            "The component at the root of an effect's template, which decides for each renderer whether it is drawn: "
            "by quality level, distance, size on screen and particle size, and whether its textures have arrived.")
        .Method("SetOverrideQualityLevel", &RGUISRPEffect::SetOverrideQualityLevel)
        .Describe("draws the renderers as at a quality level of its own; a negative level ends the override.")
        .Method("SetOverrideCalcRenderingFlag", &RGUISRPEffect::SetOverrideCalcRenderingFlag)
        .Describe(
            "sets which tests decide whether a renderer is drawn, as flags: 1 quality, 2 size on screen, 4 quality "
            "LOD, 8 forced off, 16 particle size; a negative value ends the override.");

    registry.Class<SkeletonAnimationState>("Vellum.SkeletonAnimationState")
        .Describe("The track on which a skeleton's animations play; a new animation mixes in over what was showing.")
        .Property("animationName", &SkeletonAnimationState::GetAnimationName)
        .Describe("the animation set last; empty for the empty animation.")
        .Method("SetAnimation", &SkeletonAnimationState::SetAnimation)
        .Describe(
            "mixes in the named animation, looping or holding its last pose; an unknown name is logged and changes "
            "nothing.")
        .Method("SetEmptyAnimation", &SkeletonAnimationState::SetEmptyAnimation)
        .Describe("mixes out to the rest pose over a duration in seconds.");

    // Scripts can call SetAnimation and SetEmptyAnimation here before the skeleton exists: the
    // graphic keeps the latest request until it can run it, whereas AnimationState is nil until
    // then. AnimationState is given a getter alone, timeScale a getter and a setter.
    registry.Class<RGUISkeletonGraphic, RGUIGraphic>("RGUISkeletonGraphic")
        .Describe("Draws a 2D skeleton once its data and its texture have loaded.")
        .Property("AnimationState", &RGUISkeletonGraphic::GetAnimationState)
        .Describe("the track of its animations, or nil until the skeleton exists.")
        .Method("IsValid", &RGUISkeletonGraphic::IsValid)
        .Describe("whether the skeleton exists.")
        .Property("timeScale", &RGUISkeletonGraphic::GetTimeScale, &RGUISkeletonGraphic::SetTimeScale)
        .Describe("the speed of its animations, 1 at the normal pace.")
        .Method("SetAnimation", &RGUISkeletonGraphic::SetAnimation)
        .Describe("mixes in the named animation, looping or holding its last pose.")
        .Method("SetEmptyAnimation", &RGUISkeletonGraphic::SetEmptyAnimation)
        .Describe("mixes out to the rest pose over a duration in seconds.")
        .Method("SetIsStaticSkeleton", &RGUISkeletonGraphic::SetIsStaticSkeleton)
        .Describe("makes the skeleton stand still and draw with a pooled mesh, or with false no longer.");
}

}  // namespace Lightfoot
