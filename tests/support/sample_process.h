#pragma once

#include <string_view>

#include "client/host/webgl_channel_agent.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {

/// For the sample's programs that run a client in a process of their own, whose command lines begin with PACKAGE DATA
/// QUERY-URL: starts the engine headless at the given screen size and points the client at that query server. False
/// when the engine cannot start.
inline bool StartSampleEngine(char** arguments, PixelSize screen) {
    EngineOptions options;
    options.platform.packagedRoot = arguments[1];
    options.platform.persistentRoot = arguments[2];
    options.platform.window.size = screen;
    if (!Engine::Start(options)) {
        return false;
    }
    WebGLChannelAgent::queryUrlOverride = arguments[3];
    return true;
}

inline bool IsSampleViewShown(std::string_view name) {
    const Handle<GameObject> object = GameObject::Find(std::string("GameRoot/UILayer/").append(name));
    return object && object->IsActiveInHierarchy();
}

/// The login view is up, and the loading view has gone.
inline bool IsLoginShown() {
    return IsSampleViewShown("login") && !GameObject::Find("GameRoot/UILayer/LoadingView");
}

}  // namespace Lightfoot
