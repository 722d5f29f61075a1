#pragma once

#include <vector>

#include "engine/scene/game_object.h"
#include "script/script_value.h"

namespace Lightfoot {

/// Hands the scripts what happened to attach components, in one call a frame for each kind of event, and forwards
/// hit and click effects at once. A batch waits until its function is set; a single event without one is dropped.
class EventDispatcher final : public Behaviour {
    VELLUM_CLASS(EventDispatcher, Behaviour)
public:
    /// Empty while the scene has none.
    static Handle<EventDispatcher> Instance();

    void OnGameObjAttachEnable(Component& attach);
    void OnGameObjAttachDisable(Component& attach);
    void OnGameObjAttachDestroyed(const Component& attach);

    void OnProjectileSingleEffect(const Handle<Component>& hitEffect, const Vector3& position,
                                  const Quaternion& rotation, bool hitEffectWithRotation, const Vector3& sourceScale,
                                  int layer) const;
    void OnUIMouseClickEffect(const Handle<GameObject>& effectInstance, const std::vector<Handle<GameObject>>& effects,
                              const Handle<Component>& canvas, const Handle<Transform>& clickTransform) const;

    ScriptFunction EnableGameObjAttachFunc;
    ScriptFunction DisableGameObjAttachFunc;

    /// Receives instance ids, since the components are gone by then.
    ScriptFunction DestroyGameObjAttachFunc;
    ScriptFunction ProjectileSingleEffectFunc;
    ScriptFunction UIMouseClickEffectFunc;

private:
    void Awake() override;
    void Update() override;

    std::vector<Handle<Component>> enabledGameObjAttach;
    std::vector<Handle<Component>> disabledGameObjAttach;
    std::vector<int> destroyedGameObjAttach;
};

}  // namespace Lightfoot
