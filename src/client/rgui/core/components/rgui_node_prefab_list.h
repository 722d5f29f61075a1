#pragma once

#include <functional>

#include "client/rgui/core/components/rgui_com.h"

namespace Lightfoot {

/// Tells a script when its node is enabled and disabled.
class RGUINodePrefabList : public RGUICom {
public:
    using Callback = std::function<void()>;

    void RegisterEnableCallback(Callback enableCllback, Callback disableCallback);
    void UnRegisterEnableCallback();

    void OnEnableInNodeTree() override;
    void OnDisableInNodeTree() override;

private:
    Callback onEnableCallback;
    Callback onDisableCallback;
};

}  // namespace Lightfoot
