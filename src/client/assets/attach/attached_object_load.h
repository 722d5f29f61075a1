#pragma once

#include <string_view>

#include "client/assets/objects/game_objects.h"

namespace Lightfoot {

/// The one object that a game-object attach holds, and the switches that keep it from loading one. The engine
/// behaviour and its RGUI twin share it. Every change of the wanted object releases the one held first.
struct AttachedObjectLoad {
    /// Releases the object held, then asks for the new one under the parent unless a switch or an empty name keeps
    /// it from loading. Returns the request id, 0 for none.
    int Load(std::string_view bundleName, std::string_view assetName, GameObjects::Completion complete,
             const Handle<Transform>& parent);
    void Release(bool isDelayDestroy);

    /// Releases with delayed destruction and keeps later loads off until the next enable.
    void Disable();

    /// Returns whether the value changed, and so calls for a load step.
    bool SetIsForceRenderingOff(bool value);

    /// The request of the object held; 0 when there is none.
    int goItemId = 0;
    bool isDisableEffect = false;
    /// Between a disable and the next enable, so that a delayed load that comes due then loads nothing.
    bool m_disable = false;
    bool isForceRendereringOff = false;
};

}  // namespace Lightfoot
