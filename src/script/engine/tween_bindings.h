#pragma once

#include "base/event.h"
#include "engine/tween/tween.h"

namespace Vellum {
class Component;
}

namespace Lightfoot {

/// Tells the client of the tweens that scripts start on the engine's components, so that it can tie each to whatever
/// owns the component.
class ScriptTweens {
public:
    static Event<Tween, Component&> started;

    /// Every binding that starts a tween on a component returns it through this.
    static Tween Announce(Tween tween, Component& component);
};

/// A shortcut as a method that announces its tween.
template <class Target, class... Arguments>
auto Announced(Tween (*shortcut)(Target&, Arguments...)) {
    return [shortcut](Target& target, Arguments... arguments) {
        return ScriptTweens::Announce(shortcut(target, arguments...), target);
    };
}

}  // namespace Lightfoot
