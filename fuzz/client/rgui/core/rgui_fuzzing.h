#pragma once

#include "client/rgui/core/rgui_engine.h"
#include "engine/runtime/engine.h"
#include "tests/support/rgui_test.h"

namespace Lightfoot {

/// The engine with RGUI on.
struct RunningRGUI {
    RunningRGUI() {
        Engine::Start();
        StartRGUI();
    }

    ~RunningRGUI() {
        RGUIEngine::OnGameStop();
        Engine::Stop();
    }
};

/// A directory whose embedded file holds the template "view.prefab" of the bundle "ui".
inline Bytes CookSeedDirectory() {
    return CookTemplates({{"cook.json", R"({"rguiFiles": [{"name": "shop", "bundles": ["shop"]}]})"},
                          {"shop/view.rgui", "{}"},
                          {"ui/view.rgui", R"({"components": [{"class": "Canvas"}], "children": [
                              {"name": "a", "active": false, "components": [{"class": "RectTransform", "pivot": [0, 1]}]},
                              {"name": "b", "components": [{"class": "Transform"}], "children": [{"name": "c"}]}]})"}});
}

}  // namespace Lightfoot
