/*
 * Makes the actor renders, magic circles, effect control and shadow projector available to
 * scripts. One call to BindActorRender enters them all in the given registry, each class with its
 * script base and then its members in a chain. A Describe belongs to the class, method or property
 * entered just before it, so an entry and its text must be moved together. The quoted names are
 * the ones scripts use: renaming a C++ method leaves scripts working as long as its string stays
 * the same. The two actor renders share one member list through a template, while the two circles
 * repeat theirs.
 */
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
    // The pointers all come from ActorRenderBase, so T must derive from it, and a member added
    // here reaches both twins at once. ChangeRenderMaterial and FindNode are overloaded, and the
    // casts are needed because the bare address of an overloaded method is ambiguous. Each is
    // entered twice under one name, and the text on the first entry speaks for both. The texts
    // also repeat values kept elsewhere: the 0.15 seconds of the blink is kBlinkSeconds in
    // actor_render_effects.cpp, and the text has to be changed along with it.
    binding.Method("Clear", &Base::Clear)
        .Describe("puts the actor's look back to neutral for reuse: no quality, shadow, toon edge, colour or effects.")
        .Method("GetRenderers", &Base::GetRenderers)
        .Describe("the actor's renderers.")
        .Method("GetMeshRenderers", &Base::GetMeshRenderers)
        .Describe("the actor's renderers of plain meshes.")
        .Method("GetSkinnedMeshRenderers", &Base::GetSkinnedMeshRenderers)
        .Describe("the actor's renderers of skinned meshes.")
        .Method("AddOcclusion", &Base::AddOcclusion)
        .Describe(
            "draws the actor with a material where something hides it; a second is ignored until the first is removed.")
        .Method("RemoveOcclusion", &Base::RemoveOcclusion)
        .Describe("stops drawing the actor where it is hidden.")
        .Method("SetIsUseLODCulling", &Base::SetIsUseLODCulling)
        .Describe("whether the level of detail follows the actor's size on screen, and what is then added to it.")
        .Method("SetUseMeshLODLevel", &Base::SetUseMeshLODLevel)
        .Describe("the level of detail of the meshes while it does not follow the size.")
        .Method("SetUseMaterialLODLevel", &Base::SetUseMaterialLODLevel)
        .Describe("the level of detail of the materials, from the next choice of materials.")
        .Method("SetMaterialQuality", &Base::SetMaterialQuality)
        .Describe(
            "which of its two materials each renderer draws with: 0 physical, 1 interface, 2 high, 3 low; any other "
            "value is only stored.")
        .Method("SetPostEffect", &Base::SetPostEffect)
        .Describe(
            "switches a colour effect on or off: type 1 grey, 2 multi-colour with its parameter; another type switches "
            "both off. An effect replaces the others.")
        .Method("SetIsGray", &Base::SetIsGray)
        .Describe("whether the actor is drawn grey.")
        .Method("SetIsMultiColor", &Base::SetIsMultiColor)
        .Describe("whether the actor is tinted with a colour.")
        .Method("SetIsCastShadow", &Base::SetIsCastShadow)
        .Describe("whether the actor casts shadows.")
        .Method("SetIsToonEdge", &Base::SetIsToonEdge)
        .Describe("whether the actor is drawn with a toon outline.")
        .Method("SetSkinQuality", &Base::SetSkinQuality)
        .Describe("how many bones move a vertex at most, for every skinned renderer of the actor.")
        .Method("SetAnimatorIsInUI", &Base::SetAnimatorIsInUI)
        .Describe("tells the animation controller whether the actor is shown in the interface.")
        .Method("SetAnimatorIsAlwaysAnimate", &Base::SetAnimatorIsAlwaysAnimate)
        .Describe("whether the actor animates even when it is not seen.")
        .Method("SetIsMainRole", &Base::SetIsMainRole)
        .Describe("whether the actor is the player's own, which its animation controller is told.")
        .Method("SetIsDisableAllAttachEffects", &Base::SetIsDisableAllAttachEffects)
        .Describe("switches the effects attached to the actor off, or hands them a quality level.")
        .Method("UpdateAttachVisibility", &Base::UpdateAttachVisibility)
        .Describe("checks again whether the actor's meshes and textures have come, showing it once they have.")
        .Method("SetMainTexture", &Base::SetMainTexture)
        .Describe(
            "draws every renderer with another main texture; repeated swaps keep the texture from before the first.")
        .Method("ResetMainTexture", &Base::ResetMainTexture)
        .Describe("puts back the main texture from before the first swap.")
        .Method("StopAllRenderEffects", &Base::StopAllRenderEffects)
        .Describe("stops the dissolve, fade and blink that play.")
        .Method("PlayDissolveEffect", &Base::PlayDissolveEffect)
        .Describe(
            "dissolves the actor through a texture from the beginning; it stays dissolved until the effects are "
            "stopped.")
        .Method("PlayFadeEffect", &Base::PlayFadeEffect)
        .Describe(
            "fades the actor in from transparent or out to it over a number of seconds, then calls the function; "
            "starting one way cancels the other.")
        .Method("PlayBlinkEffect", &Base::PlayBlinkEffect)
        .Describe("shows the blink effect on the actor for 0.15 seconds; nothing while a blink plays.")
        .Method("ChangeRenderMaterial",
                static_cast<void (Base::*)(const Handle<Renderer>&, int, int)>(&Base::ChangeRenderMaterial))
        .Describe(
            "gives one of the actor's renderers another pair of materials, the physical and the interface one, as "
            "materials or as ids of the shared materials.")
        .Method("ChangeRenderMaterial",
                static_cast<void (Base::*)(const Handle<Renderer>&, const Handle<Material>&, const Handle<Material>&)>(
                    &Base::ChangeRenderMaterial))
        .Method("PreActiveAnimationClip", &Base::PreActiveAnimationClip)
        .Describe(
            "loads the clips of the names, separated by commas, ahead, hiding the actor meanwhile if asked, and calls "
            "back once; at once without an animation controller.")
        .Method("FindNode", static_cast<Handle<GameObject> (Base::*)(int)>(&Base::FindNode))
        .Describe(
            "the bone or mount point of that name, by name or by string id; of two the first; nil when there is none.")
        .Method("FindNode", static_cast<Handle<GameObject> (Base::*)(std::string_view)>(&Base::FindNode));
}

}  // namespace

// Nothing is kept here after the call: the two bindings are locals, and what was entered through
// them is what remains for scripts. The classes do not depend on each other's order, except that
// each actor render must exist before its members are added.
void BindActorRender(ScriptRegistry& registry) {
    // The binding is held in a variable, unlike those of the later classes, because the shared
    // list is added to it in a separate call. The text here describes the class, since no method
    // has been entered yet.
    ScriptBinding<ActorRender> engine =
        registry.Class<ActorRender, Behaviour>("ActorRender")
            .Describe(
                "How an actor of an engine template is drawn: its materials, shadows, outline, colour effects, levels "
                "of detail and timed effects; it hides the actor while its assets load.");
    BindRenderMembers(engine);
    // This twin differs from the one above in its script base, RGUICom instead of Behaviour, and
    // in the one extra method below.
    ScriptBinding<RGUIActorRender> rgui =
        registry.Class<RGUIActorRender, RGUICom>("RGUIActorRender")
            .Describe(
                "How an actor of an RGUI template is drawn: its materials, shadows, outline, colour effects, levels of "
                "detail and timed effects; it hides the actor while its assets load.");
    BindRenderMembers(rgui);
    // The method is defined on ActorRenderBase but entered only here, so scripts can call it on an
    // RGUIActorRender and not on an ActorRender. Moving it into the shared list would open it to
    // both.
    rgui.Method("SetForceRenderingOffInAnim", &ActorRenderBase::SetForceRenderingOffInAnim)
        .Describe("whether the actor is hidden while a clip loads.");

    // The methods are those of FazhenBase, entered again for RGUIFazhen at the end. No template
    // joins the two lists, so a change to a name or text here has to be made there as well. For
    // Play, a totalTime of 2 with an elapseTime of 0.5 means joining the animation half a second
    // in, with 1.5 seconds left.
    registry.Class<Fazhen, Behaviour>("Fazhen")
        .Describe(
            "A magic circle on the ground of an engine template: sized on the ground, turned about the vertical, and "
            "played over a given time.")
        .Method("SetSize", &FazhenBase::SetSize)
        .Describe("the size on the ground: x across and y along; nothing while the original size has a 0.")
        .Method("SetRotateY", &FazhenBase::SetRotateY)
        .Describe("the turn about the vertical axis in degrees, keeping the other two angles.")
        .Method("Play", &FazhenBase::Play)
        .Describe("runs the animation once over totalTime seconds, elapseTime already in.");
    // Since only Reset rewinds the timer, a script that wants the effect from the start again
    // calls Reset and then Play. WaitFinsh holds a single function, so a second caller displaces
    // the first instead of joining it. Duration is entered as a property with a getter and a
    // setter, so scripts read and assign it like a field, while the rest are called.
    registry.Class<RGUIEffectControl, RGUICom>("RGUIEffectControl")
        .Describe(
            "Plays an RGUI template's effect: waits for its delay, stops after its duration unless it loops, and calls "
            "back once faded out.")
        .Method("WaitFinsh", &RGUIEffectControl::WaitFinsh)
        .Describe("a function called once the effect has faded out, in place of an earlier one.")
        .Method("Play", &RGUIEffectControl::Play)
        .Describe("starts the effect after its delay; the timer rewinds only with Reset.")
        .Method("Pause", &RGUIEffectControl::Pause)
        .Describe("freezes a playing effect where it is.")
        .Method("Resume", &RGUIEffectControl::Resume)
        .Describe("goes on after a pause.")
        .Method("Stop", &RGUIEffectControl::Stop)
        .Describe("stops emitting and lets the particles out fade.")
        .Method("Reset", &RGUIEffectControl::Reset)
        .Describe("puts the effect back to stopped at time 0.")
        .Property("Duration", &RGUIEffectControl::GetDuration, &RGUIEffectControl::SetDuration)
        .Describe("how long a play lasts before it stops, in seconds, 5 by default.");
    // The target is the one thing scripts set here. Whether the shadow falls in the scene or in
    // the interface is not offered to them by this binding.
    registry.Class<RGUIShadowProjector, RGUICom>("RGUIShadowProjector")
        .Describe("The shadow of one target, drawn by its node's projector, in the scene or in the interface.")
        .Method("SetTarget", &RGUIShadowProjector::SetTarget)
        .Describe("the transform whose shadow is cast, or nil for none.");
    // The same three FazhenBase methods as for Fazhen, on a class whose script base is RGUICom. A
    // script can therefore drive either circle with the same calls.
    registry.Class<RGUIFazhen, RGUICom>("RGUIFazhen")
        .Describe(
            "A magic circle on the ground of an RGUI template: sized on the ground, turned about the vertical, and "
            "played over a given time.")
        .Method("SetSize", &FazhenBase::SetSize)
        .Describe("the size on the ground: x across and y along; nothing while the original size has a 0.")
        .Method("SetRotateY", &FazhenBase::SetRotateY)
        .Describe("the turn about the vertical axis in degrees, keeping the other two angles.")
        .Method("Play", &FazhenBase::Play)
        .Describe("runs the animation once over totalTime seconds, elapseTime already in.");
}

}  // namespace Lightfoot
