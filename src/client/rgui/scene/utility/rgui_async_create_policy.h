#pragma once

#include "client/assets/objects/async_create_policy.h"
#include "client/rgui/core/components/rgui_com.h"

namespace Vellum {
class CanvasGroup;
}

namespace Lightfoot {

struct AsyncCreatePolicyItem {
    /// Only shown by the inspector; a creation takes its speed from the template's root.
    AsyncCreatePolicy::CreateSpeedType createSpeedType = AsyncCreatePolicy::CreateSpeedType::Normal;
    AsyncCreatePolicy::ApperaType appearType = AsyncCreatePolicy::ApperaType::Normal;

    /// In seconds. 0 or less stands for the usual time.
    float fadeInTime = 0.0f;
};

void Fields(RGUIArchive& archive, AsyncCreatePolicyItem& item);

/// Says how a view appears once it is built: at once, fading in, or not until someone else raises its alpha.
class RGUIAsyncCreatePolicy final : public RGUICom {
public:
    void GetInspectorInfo(AsyncCreatePolicy::CreateSpeedType& createSpeedType, AsyncCreatePolicy::ApperaType& apperType,
                          float& fadeInTime) const {
        createSpeedType = settings.createSpeedType;
        apperType = settings.appearType;
        fadeInTime = settings.fadeInTime;
    }

    void ReadInPool(int index) override;
    void OnAwakeInNodeTree() override;
    void OnDestroyInNodeTree() override;
    void OnUpdate() override;

private:
    AsyncCreatePolicyItem settings;
    Handle<CanvasGroup> canvasGroup;
    float appearTime = 0.0f;
};

}  // namespace Lightfoot
