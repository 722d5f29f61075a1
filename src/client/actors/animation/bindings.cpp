/*
 * Exposes the actors' animation controllers to scripts by describing their classes, methods and
 * fields to a ScriptRegistry. BindActorAnimation does the work, and hands the members that the
 * engine and RGUI twins have in common to one template, BindClipMembers. The binding calls are
 * chained: a Describe gives its text to the class or member named just before it, so the two must
 * be moved together.
 */
#include "client/actors/animation/bindings.h"

#include "client/actors/animation/actor_anim_controller.h"
#include "client/actors/animation/actor_controller.h"
#include "client/actors/animation/rgui_actor_anim_controller.h"
#include "client/rgui/scene/animation/rgui_actor_anim_controller_settings.h"
#include "script/script_registry.h"

namespace Lightfoot {
namespace {

/// The members that both controllers take from their common base, so that scripts read them alike on either twin.
template <std::derived_from<ActorAnimControllerBase> Controller>
void BindClipMembers(ScriptBinding<Controller> binding) {
    using Base = ActorAnimControllerBase;
    // Both pointers are taken from Base, not from Controller, so the two twins offer the same
    // functions under the same script names. A member added here reaches both; one that fits a
    // single twin belongs in that twin's own chain.
    binding.Method("PreActiveClip", &Base::PreActiveClip)
        .Describe(
            "loads the clips of the names, separated by commas, and calls back once all are in place, keeping the "
            "actor hidden meanwhile if asked; at once without bundles or a table. A new request drops a pending one "
            "without its call.")
        .Method("GetAnimationClipLength", &Base::GetAnimationClipLength)
        .Describe(
            "the length in seconds of the full clip for a source clip of the actor's table, or of the clip itself "
            "without bundles or a table; 0 for nil.");
}

}  // namespace

void BindActorAnimation(ScriptRegistry& registry) {
    using Base = ActorAnimControllerBase;
    // The engine twin gets nothing here beyond the two clip members; Clear, SetIsMainRole and the
    // like are bound on the RGUI twin alone.
    BindClipMembers(registry.Class<ActorAnimController, Behaviour>("ActorAnimController")
                        .Describe("Loads an actor's full animation clips as it needs them, and hides the actor while "
                                  "it has nothing proper to show; only with bundles."));

    // The binding is kept in a variable because BindClipMembers continues it once the RGUI twin's
    // own members are named. The pointers that start with Base come from the shared base; Release,
    // OnUpdate and the two fields are named on this class.
    ScriptBinding<RGUIActorAnimController> rgui =
        registry.Class<RGUIActorAnimController, RGUICom>("RGUIActorAnimController")
            .Describe(
                "The animation controller of an RGUI template: loads an actor's full clips as it needs them, "
                "and hides the actor meanwhile.")
            .Method("Release", &RGUIActorAnimController::Release)
            .Describe("gives the component back to its pool, letting its clips go.")
            .Method("OnUpdate", &RGUIActorAnimController::OnUpdate)
            .Describe("one frame's step; the interface calls it itself.")
            .Method("Clear", &Base::Clear)
            .Describe("for reuse of the actor: drops a pending callback without calling it.")
            .Method("SetLoadPriority", &Base::SetLoadPriority)
            .Describe("the priority of the clips' loads.")
            .Method("SetIsMainRole", &Base::SetIsMainRole)
            .Describe("whether the actor is the player's own, which keeps its clips while disabled.")
            .Method("SetIsInUI", &Base::SetIsInUI)
            .Describe("whether the actor is shown in the interface.")
            .Method("SetAnimatorIsAlwaysAnimate", &Base::SetAnimatorIsAlwaysAnimate)
            .Describe("whether the actor animates even when it is not seen.")
            .Method("IsActiveClipsAllLoaded", &Base::IsActiveClipsAllLoaded)
            .Describe("whether every clip that the actor plays now is in place; false without a setting.")
            .Method("OnStateChange", &Base::OnStateChange)
            .Describe(
                "tells the controller that the animator entered or left a state of a layer, so that it asks for that "
                "state's clips.")
            .Field("animator", &RGUIActorAnimController::animator)
            .Describe("the animator that the controller serves.")
            .Field("setting", &RGUIActorAnimController::setting)
            .Describe("the actor's table of clips, shared by the components of a data file that name the same id.");
    BindClipMembers(rgui);
    // Scripts only hand it from one controller to another.
    registry.Class<RGUIActorAnimControllerSetting>("RGUIActorAnimControllerSetting")
        .Describe(
            "An actor's table of clips as an RGUI data file gives it; scripts only hand it from one controller to "
            "another.");
    // ActorController is an engine component, so its script base is Behaviour and not RGUICom.
    // PlayHurt is the one method offered.
    registry.Class<ActorController, Behaviour>("ActorController")
        .Describe("Stands in front of an actor's triggers and splits a hurt into hits.")
        .Method("PlayHurt", &ActorController::PlayHurt)
        .Describe(
            "hands the hurt of a skill action out in the shares of its template's hits, calling back with each share; "
            "the first at once, the next after the hit's interval, and all of it at once for an action without hits.");
}

}  // namespace Lightfoot
