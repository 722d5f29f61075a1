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
    return [shortcut](Target& target, Vector3 strength, float duration, int vibrato, float looseness) {
        return ScriptTweens::Announce(shortcut(target, {strength, vibrato, looseness}, duration), target);
    };
}

template <class Value>
Tween FromTo(Value from, Value to, float duration, std::function<void(Value)> set) {
    Require(set != nullptr, "A tween needs a setter");
    return Tweens::FromTo(from, to, duration, std::move(set));
}

/// Declares the overloads for one kind of target or id.
template <class Key>
void BindSelection(ScriptBinding<Tween>& tween, ScriptBinding<void>& tweens) {
    tween.Method("SetTarget", [](Tween self, Key key) { return self.SetTarget(key); })
        .Method("SetId", [](Tween self, Key key) { return self.SetId(key); });
    tweens.Static(
              "Kill", [](Key key, bool complete) { return Tweens::Kill(key, complete); }, false)
        .Static("PlayForward", [](Key key) { return Tweens::PlayForward(key); })
        .Static("PlayBackwards", [](Key key) { return Tweens::PlayBackwards(key); });
}

void BindTweenClasses(ScriptRegistry& registry) {
    ScriptBinding<Tween> tween = registry.Class<Tween>("Vellum.Tween");
    tween.Method("IsActive", &Tween::IsActive)
        .Method("IsPlaying", &Tween::IsPlaying)
        .Method("SetEase", &Tween::SetEase)
        .Method("SetLoops", &Tween::SetLoops, LoopType::Restart)
        .Method("SetUnscaledTime", &Tween::SetUnscaledTime, true)
        .Method("SetSnapping", &Tween::SetSnapping, true)
        .Method("SetAutoKill", &Tween::SetAutoKill)
        .Method("OnUpdate", &Tween::OnUpdate)
        .Method("OnComplete", &Tween::OnComplete)
        .Method("Kill", &Tween::Kill, false)
        .Method("PlayForward", &Tween::PlayForward)
        .Method("PlayBackwards", &Tween::PlayBackwards)
        .Static("__eq", [](Tween left, Tween right) { return left == right; });

    ScriptBinding<void> tweens = registry.StaticClass("Vellum.Tweens");
    tweens.Static("FromTo", &FromTo<float>)
        .Static("FromTo", &FromTo<Vector3>)
        .Static("FromTo", &FromTo<Vector2>)
        .Static("FromTo", &FromTo<Quaternion>)
        .Static("FromTo", &FromTo<Color>)
        .Static("DelayedCall", &Tweens::DelayedCall)
        .Static("KillAll", &Tweens::KillAll);

    BindSelection<int64_t>(tween, tweens);
    BindSelection<std::string>(tween, tweens);
    BindSelection<Handle<Object>>(tween, tweens);
}

void BindShortcuts(ScriptRegistry& registry) {
    constexpr TweenShake kShake;
    constexpr TweenPunch kPunch;
    registry.Extend<Transform>()
        .Method("TweenMove", Announced(TweenMove))
        .Method("TweenLocalMove", Announced(TweenLocalMove))
        .Method("TweenScale", Announced(TweenScale))
        .Method("TweenRotate", Announced(TweenRotate), RotateMode::Shortest)
        .Method("TweenLocalRotate", Announced(TweenLocalRotate), RotateMode::Shortest)
        .Method("TweenShakePosition", Swinging(TweenShakePosition), kShake.vibrato, kShake.randomness)
        .Method("TweenShakeRotation", Swinging(TweenShakeRotation), kShake.vibrato, kShake.randomness)
        .Method("TweenShakeScale", Swinging(TweenShakeScale), kShake.vibrato, kShake.randomness)
        .Method("TweenPunchPosition", Swinging(TweenPunchPosition), kPunch.vibrato, kPunch.elasticity)
        .Method("TweenPunchRotation", Swinging(TweenPunchRotation), kPunch.vibrato, kPunch.elasticity)
        .Method("TweenPunchScale", Swinging(TweenPunchScale), kPunch.vibrato, kPunch.elasticity);

    registry.Extend<RectTransform>()
        .Method("TweenAnchoredPosition", Announced(TweenAnchoredPosition))
        .Method("TweenAnchoredPositionX", Announced(TweenAnchoredPositionX))
        .Method("TweenSizeDelta", Announced(TweenSizeDelta))
        .Method("TweenShakeAnchoredPosition", Swinging(TweenShakeAnchoredPosition), kShake.vibrato, kShake.randomness);

    registry.Extend<Camera>()
        .Method("TweenFieldOfView", Announced(TweenFieldOfView))
        .Method("TweenShakePosition", Swinging(TweenShakeCamera), kShake.vibrato, kShake.randomness);
}

}  // namespace

Event<Tween, Component&> ScriptTweens::started;

Tween ScriptTweens::Announce(Tween tween, Component& component) {
    started.Invoke(tween, component);
    return tween;
}

void BindTween(ScriptRegistry& registry) {
    registry.Enum<Ease>("Vellum.Ease");
    registry.Enum<LoopType>("Vellum.LoopType");
    registry.Enum<RotateMode>("Vellum.RotateMode");
    BindTweenClasses(registry);
    BindShortcuts(registry);
}

}  // namespace Lightfoot
