/*
 * Gives scripts the tween system: a handle class for running tweens, a static class that makes and
 * selects them, and shortcut methods added to Transform, RectTransform and Camera. A shake or
 * punch called by a script first has its arguments packed into settings, then the tween is made,
 * announced through the shared started event together with its component, and returned for
 * chaining. Tweens made by FromTo or DelayedCall have no component and are not announced here.
 */
#include "script/engine/tween_bindings.h"

#include "engine/graphics/view/camera.h"
#include "engine/scene/rect_transform.h"
#include "engine/tween/tween_shortcuts.h"
#include "script/engine/bindings.h"
#include "script/script_registry.h"

namespace Lightfoot {
namespace {

/// Scripts give the settings of shakes and punches as separate arguments.
template <class Target, class Settings>
auto Swinging(Tween (*shortcut)(Target&, const Settings&, float)) {
    // Target and Settings are deduced from the shortcut's own signature, so one wrapper serves
    // shakes and punches alike. The last argument is the randomness of a shake or the elasticity
    // of a punch. The lambda keeps a copy of the function pointer and may therefore outlive this
    // call.
    return [shortcut](Target& target, Vector3 strength, float duration, int vibrato, float looseness) {
        // The settings are filled by position: strength, vibrato, then looseness. The duration
        // comes second in a script call but last in the shortcut, so (strength, 0.5, 10, 90)
        // becomes {strength, 10, 90} followed by 0.5.
        return ScriptTweens::Announce(shortcut(target, {strength, vibrato, looseness}, duration), target);
    };
}

// One template covers every value type, and the registration picks each type explicitly.
template <class Value>
Tween FromTo(Value from, Value to, float duration, std::function<void(Value)> set) {
    // Calling an empty std::function throws std::bad_function_call. Checking before the tween is
    // made reports the mistake at the script call that caused it, not at a later step.
    Require(set != nullptr, "A tween needs a setter");
    return Tweens::FromTo(from, to, duration, std::move(set));
}

/// Declares the overloads for one kind of target or id.
template <class Key>
void BindSelection(ScriptBinding<Tween>& tween, ScriptBinding<void>& tweens) {
    // The setters are added to the tween's binding and the selectors below to the static one, with
    // the same Key type, so a key that can be set can also be looked up. Returning what the setter
    // returns is what lets scripts chain.
    tween.Method("SetTarget", [](Tween self, Key key) { return self.SetTarget(key); })
        .Describe(
            "gives the tween a target (a number, a name or an object) by which Vellum.Tweens selects it; returns the "
            "tween.")
        .Method("SetId", [](Tween self, Key key) { return self.SetId(key); })
        .Describe(
            "gives the tween an id (a number, a name or an object) by which Vellum.Tweens selects it; returns the "
            "tween.");
    // A key matches a tween by target or by id, so one string used as the target of some tweens
    // and the id of others selects both groups. Kill without its second argument passes false,
    // which ends the tweens where they are.
    tweens.Static(
              "Kill", [](Key key, bool complete) { return Tweens::Kill(key, complete); }, false)
        .Describe(
            "kills the tweens whose target or id is the key, completing them first when complete is true; returns how "
            "many.")
        .Static("PlayForward", [](Key key) { return Tweens::PlayForward(key); })
        .Describe("plays forward the tweens whose target or id is the key; returns how many.")
        .Static("PlayBackwards", [](Key key) { return Tweens::PlayBackwards(key); })
        .Describe("plays back to their start the tweens whose target or id is the key; returns how many.");
}

// Both bindings are kept in locals because the overloads for keys are added to them at the end,
// after their other members.
void BindTweenClasses(ScriptRegistry& registry) {
    ScriptBinding<Tween> tween =
        registry.Class<Tween>("Vellum.Tween")
            .Describe(
                "A running tween, made by Vellum.Tweens or a Tween method of a component. Once it has ended every call "
                "does nothing; the setters return the tween for chaining.");
    // Trailing values are defaults: SetLoops(3) restarts each pass, SetSnapping() and
    // SetUnscaledTime() switch on, and Kill() does not complete. SetAutoKill has none, so its flag
    // must be given. With Yoyo an even count ends at the start value: 4 passes run forward, back,
    // forward and back. Lua compares userdata by identity unless __eq is defined, so that entry
    // lets two values naming one tween compare equal.
    tween.Method("IsActive", &Tween::IsActive)
        .Describe("true until the tween is killed, which by default it is when it completes.")
        .Method("IsPlaying", &Tween::IsPlaying)
        .Describe("true while the tween is running rather than waiting.")
        .Method("SetEase", &Tween::SetEase)
        .Describe("sets how the progress is eased; returns the tween.")
        .Method("SetLoops", &Tween::SetLoops, LoopType::Restart)
        .Describe(
            "sets the number of passes in all (-1 for endless) and whether each restarts or every second plays "
            "backwards (Yoyo); returns the tween.")
        .Method("SetUnscaledTime", &Tween::SetUnscaledTime, true)
        .Describe("makes the tween ignore Time.timeScale, or heed it again with false; returns the tween.")
        .Method("SetSnapping", &Tween::SetSnapping, true)
        .Describe("rounds numbers and vectors to whole numbers, or stops with false; returns the tween.")
        .Method("SetAutoKill", &Tween::SetAutoKill)
        .Describe(
            "whether the tween is killed on completion; one that is not waits at its end and can be played backwards. "
            "Returns the tween.")
        .Method("OnUpdate", &Tween::OnUpdate)
        .Describe("sets a function called after every step; returns the tween.")
        .Method("OnComplete", &Tween::OnComplete)
        .Describe("sets a function called when the tween completes, never when it is only killed; returns the tween.")
        .Method("Kill", &Tween::Kill, false)
        .Describe(
            "ends the tween; with complete true it first jumps to its end and runs its callbacks, unless it is "
            "endless.")
        .Method("PlayForward", &Tween::PlayForward)
        .Describe("plays the tween forward from where it is.")
        .Method("PlayBackwards", &Tween::PlayBackwards)
        .Describe("plays the tween back to its start, where it waits.")
        .Static("__eq", [](Tween left, Tween right) { return left == right; })
        .Describe("true when both name the same tween.");

    ScriptBinding<void> tweens =
        registry.StaticClass("Vellum.Tweens").Describe("Makes tweens, and finds them by target or id.");
    // The five FromTo entries are overloads of one script name, and the description on the first
    // speaks for all of them. A new value type needs its own entry here, as the template is not
    // visible to scripts by itself.
    tweens.Static("FromTo", &FromTo<float>)
        .Describe(
            "a tween from one value to another (a number, vector, rotation or colour) over a duration in seconds, "
            "handing each step's value to a function; an error without the function.")
        .Static("FromTo", &FromTo<Vector3>)
        .Static("FromTo", &FromTo<Vector2>)
        .Static("FromTo", &FromTo<Quaternion>)
        .Static("FromTo", &FromTo<Color>)
        .Static("DelayedCall", &Tweens::DelayedCall)
        .Describe("a tween that calls a function after a delay in seconds.")
        .Static("KillAll", &Tweens::KillAll)
        .Describe("kills every tween without completing any; returns how many.");

    // Each of these calls adds one overload of SetTarget, SetId, Kill, PlayForward and
    // PlayBackwards, so the three kinds of key make fifteen in all.
    BindSelection<int64_t>(tween, tweens);
    BindSelection<std::string>(tween, tweens);
    BindSelection<Handle<Object>>(tween, tweens);
}

// Extend adds methods to classes that are not declared here. Shortcuts whose arguments already
// suit scripts are wrapped by Announced, and those that take a settings struct by Swinging.
void BindShortcuts(ScriptRegistry& registry) {
    // The script defaults are read from default-made settings, so they follow the structs when
    // those change. The numbers quoted in the descriptions are text and do not. The strength is
    // not taken from here, as a script has to give it.
    constexpr TweenShake kShake;
    constexpr TweenPunch kPunch;
    // Shortest works on each angle: from 350 to 10 degrees it turns 20 forward, not 340 back. A
    // shake called with only a strength and 0.5 seconds uses the default 10 swings a second, which
    // makes about 5 swings.
    registry.Extend<Transform>()
        .Method("TweenMove", Announced(TweenMove))
        .Describe("a tween of the world position to a point over a duration in seconds.")
        .Method("TweenLocalMove", Announced(TweenLocalMove))
        .Describe("a tween of the local position to a point over a duration in seconds.")
        .Method("TweenScale", Announced(TweenScale))
        .Describe("a tween of the local scale to a value over a duration in seconds.")
        .Method("TweenRotate", Announced(TweenRotate), RotateMode::Shortest)
        .Describe(
            "a tween of the world rotation to Euler angles in degrees over a duration, each the shorter way round "
            "unless the mode is Beyond360.")
        .Method("TweenLocalRotate", Announced(TweenLocalRotate), RotateMode::Shortest)
        .Describe(
            "a tween of the local rotation to Euler angles in degrees over a duration, each the shorter way round "
            "unless the mode is Beyond360.")
        .Method("TweenShakePosition", Swinging(TweenShakePosition), kShake.vibrato, kShake.randomness)
        .Describe(
            "shakes the local position by a strength along each axis over a duration, with swings a second (default "
            "10) and a randomness in degrees (default 90).")
        .Method("TweenShakeRotation", Swinging(TweenShakeRotation), kShake.vibrato, kShake.randomness)
        .Describe(
            "shakes the local rotation by a strength in degrees about each axis over a duration, with swings a second "
            "and a randomness in degrees.")
        .Method("TweenShakeScale", Swinging(TweenShakeScale), kShake.vibrato, kShake.randomness)
        .Describe(
            "shakes the local scale by a strength along each axis over a duration, with swings a second and a "
            "randomness in degrees.")
        .Method("TweenPunchPosition", Swinging(TweenPunchPosition), kPunch.vibrato, kPunch.elasticity)
        .Describe(
            "pushes the local position by a vector and lets it swing back over a duration, with swings a second "
            "(default 10) and an elasticity 0 to 1 (default 1).")
        .Method("TweenPunchRotation", Swinging(TweenPunchRotation), kPunch.vibrato, kPunch.elasticity)
        .Describe("pushes the local rotation by angles in degrees and lets it swing back over a duration.")
        .Method("TweenPunchScale", Swinging(TweenPunchScale), kPunch.vibrato, kPunch.elasticity)
        .Describe("pushes the local scale by a vector and lets it swing back over a duration.");

    // Swinging fixes the strength as a Vector3, so scripts pass three components for the anchored
    // position as well.
    registry.Extend<RectTransform>()
        .Method("TweenAnchoredPosition", Announced(TweenAnchoredPosition))
        .Describe("a tween of the anchored position to a point over a duration in seconds.")
        .Method("TweenAnchoredPositionX", Announced(TweenAnchoredPositionX))
        .Describe("a tween of the anchored position's x alone over a duration in seconds.")
        .Method("TweenSizeDelta", Announced(TweenSizeDelta))
        .Describe("a tween of sizeDelta to a value over a duration in seconds.")
        .Method("TweenShakeAnchoredPosition", Swinging(TweenShakeAnchoredPosition), kShake.vibrato, kShake.randomness)
        .Describe(
            "shakes the anchored position by a strength over a duration, with swings a second and a randomness in "
            "degrees.");

    // TweenShakePosition has the same script name as on Transform but calls TweenShakeCamera, and
    // its tween is announced with the camera as the component rather than a transform.
    registry.Extend<Camera>()
        .Method("TweenFieldOfView", Announced(TweenFieldOfView))
        .Describe("a tween of the field of view to an angle in degrees over a duration in seconds.")
        .Method("TweenShakePosition", Swinging(TweenShakeCamera), kShake.vibrato, kShake.randomness)
        .Describe(
            "shakes the camera's local position by a strength over a duration, with swings a second and a randomness "
            "in degrees.");
}

}  // namespace

// A static member, so one event serves the tweens of every registry and script.
Event<Tween, Component&> ScriptTweens::started;

// Takes and returns the tween by value, so a wrapper can make, announce and return it in one
// expression.
Tween ScriptTweens::Announce(Tween tween, Component& component) {
    // Listeners are told before the script receives the tween, so they meet it without the ease,
    // loops, target or id that the script may chain on afterwards.
    started.Invoke(tween, component);
    return tween;
}

// The entry point for all of the above: it registers the enums, then the tween classes, then the
// shortcuts that return those tweens.
void BindTween(ScriptRegistry& registry) {
    registry.Enum<Ease>("Vellum.Ease")
        .Describe("The curve by which a tween's progress runs, such as Linear or OutQuad.");
    registry.Enum<LoopType>("Vellum.LoopType")
        .Describe("Whether a looping tween restarts each pass or plays every second pass backwards (Yoyo).");
    registry.Enum<RotateMode>("Vellum.RotateMode")
        .Describe("Whether a rotation tween takes each angle the shorter way round, or runs beyond 360 degrees.");
    BindTweenClasses(registry);
    BindShortcuts(registry);
}

}  // namespace Lightfoot
