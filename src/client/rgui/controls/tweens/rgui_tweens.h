#pragma once

#include <functional>

#include "client/rgui/core/components/rgui_com.h"
#include "engine/tween/tweens.h"

namespace Lightfoot {

/// Ties tweens to nodes and components. Both are pooled, and a tween that was started for one use must not go on to
/// animate the next: it dies, without completing, at its first step after that use has ended.
class RGUITweens {
public:
    /// From here on, the tweens that scripts start on the engine's components are tied to their nodes.
    static void Initialize();
    static void OnGameStop();

    static Tween SetRGUIInfo(Tween tween, Component& component);
    static Tween SetRGUIInfo(Tween tween, RGUICom& com);

    /// A tied tween that hands each value to `std::invoke(set, com, value)`. The completion may be empty.
    template <class Com, class Value, class Setter>
    static Tween FromTo(Com& com, Setter set, Value from, Value to, float duration, std::function<void()> complete) {
        const Tween tween =
            Tweens::FromTo(from, to, duration, [&com, set](Value value) { std::invoke(set, com, value); });
        return SetRGUIInfo(tween, com).OnComplete(std::move(complete));
    }

    /// A tied tween from the present value of a property. Its target is the component.
    template <class Com, class Getter, class Setter, class Value>
    static Tween To(Com& com, Getter get, Setter set, Value end, float duration) {
        const Tween tween = Tweens::To([&com, get] { return std::invoke(get, com); },
                                       [&com, set](Value value) { std::invoke(set, com, value); }, end, duration);
        return SetRGUIInfo(tween, com).SetTarget(Ref<Pooled>(&com));
    }

    /// A tied tween of a follow camera's field of view, which reaches its camera again at each step.
    template <class Follow>
    static Tween TweenFieldOfView(Follow& follow, float end, float duration) {
        const auto set = [](Follow& camera, float value) {
            camera.SetFieldOfView(value);
            camera.SyncFieldOfView();
        };
        return To(follow, &Follow::GetFieldOfView, set, end, duration);
    }

    // These select by the node's object, so they miss the tweens whose target is a component of RGUI.
    static int TweenKill(const RGUICom& com, bool complete);
    static int TweenPlayForward(const RGUICom& com);
    static int TweenPlayBackwards(const RGUICom& com);
};

}  // namespace Lightfoot
