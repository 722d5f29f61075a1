/*
 * Sets a view's alpha at awake and, for a fade, raises it frame by frame until the view is opaque,
 * then stops updating.
 */
#include "client/rgui/scene/utility/rgui_async_create_policy.h"

#include "client/rgui/core/components/rgui_runners.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "client/shell/timing/srp_time.h"
#include "engine/ui/canvas/canvas_group.h"

namespace Lightfoot {
namespace {

using ApperaType = AsyncCreatePolicy::ApperaType;

constexpr float kUsualFadeSeconds = 0.5f;

}  // namespace

void Fields(RGUIArchive& archive, AsyncCreatePolicyItem& item) {
    archive.Value("createSpeedType", item.createSpeedType);
    archive.Value("appearType", item.appearType);
    archive.Value("fadeInTime", item.fadeInTime);
}

void RGUIAsyncCreatePolicy::ReadInPool(int index) {
    settings = GetItem<AsyncCreatePolicyItem>(index);
    // Keeps the divisor in OnUpdate above zero: 0 and -1 both become 0.5, while 2 stays 2.
    settings.fadeInTime = settings.fadeInTime > 0.0f ? settings.fadeInTime : kUsualFadeSeconds;
}

void RGUIAsyncCreatePolicy::OnAwakeInNodeTree() {
    canvasGroup = node->entity->GetOrAddComonentAndCom(ComType::CanvasGroup).As<CanvasGroup>();
    appearTime = SRPTime::GetFrameTime();
    // Alpha starts at 0 for both types, but only FadeIn asks for updates, so AlphaHide stays
    // hidden until other code raises it.
    if (settings.appearType == ApperaType::AlphaHide || settings.appearType == ApperaType::FadeIn) {
        canvasGroup->SetAlpha(0.0f);
    }
    if (settings.appearType == ApperaType::FadeIn) {
        RGUIRunners::AddUpdate(this);
    }
}

void RGUIAsyncCreatePolicy::OnDestroyInNodeTree() {
    // A finished fade has already removed itself in OnUpdate, so this may be a second removal.
    if (settings.appearType == ApperaType::FadeIn) {
        RGUIRunners::RemoveUpdate(this);
    }
}

void RGUIAsyncCreatePolicy::OnUpdate() {
    // With an awake at 10.0 and a fade of 0.5, time 10.25 gives 0.5. A late frame at 10.7 gives
    // 1.4, clamped to 1, which ends the fade.
    const float alpha = Clamp01((SRPTime::GetFrameTime() - appearTime) / settings.fadeInTime);
    canvasGroup->SetAlpha(alpha);
    if (alpha >= 1.0f) {
        RGUIRunners::RemoveUpdate(this);
    }
}

}  // namespace Lightfoot
