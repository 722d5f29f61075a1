#pragma once

#include <functional>

#include "engine/scrolling/scroller_logic.h"
#include "script/script_registry.h"

// The script members that all hosts of the recycling scroller's logic have.

namespace Lightfoot {

/// Each host has its own scroll rect, view refresh and scroll delegates, under the names that these bind.
template <std::derived_from<ScrollerLogic> Host>
void BindScrollerMembers(ScriptBinding<Host> binding) {
    using Completion = std::function<void()>;
    constexpr ScrollerTweenType kImmediate = ScrollerTweenType::immediate;
    const auto jump = [](Host& scroller, int dataIndex, float scrollerOffset, float cellOffset, bool useSpacing,
                         ScrollerTweenType tweenType, float tweenTime, Completion complete, bool isLimitPos) {
        scroller.JumpToDataIndex(
            {dataIndex, scrollerOffset, cellOffset, useSpacing, tweenType, tweenTime, std::move(complete)}, isLimitPos);
    };
    const auto jumpForce = [](Host& scroller, int dataIndex, float scrollerOffset, float cellOffset, bool useSpacing,
                              ScrollerTweenType tweenType, float tweenTime, Completion complete) {
        scroller.JumpToDataIndexForce(
            {dataIndex, scrollerOffset, cellOffset, useSpacing, tweenType, tweenTime, std::move(complete)});
    };
    // The views are recycled either way.
    const auto refreshAndReload = [](Host& scroller, bool /*recycleCells*/, float factor) {
        scroller.RefreshAndReloadActiveCellViews(factor);
    };
    binding.Field("spacing", &ScrollerSettings::spacing)
        .Field("pivot", &ScrollerSettings::pivot)
        .ReadOnlyField("snapTweenType", &ScrollerSettings::snapTweenType)
        .ReadOnlyField("Loop", &ScrollerSettings::loop)
        .Property("ScrollPosition", &Host::GetScrollPosition)
        .Property("ScrollRect", &Host::GetScrollRect)
        .Field("scrollerEndScrolled", &Host::scrollerEndScrolled)
        .Field("snapJumpToCenterScrolled", &Host::snapJumpToCenterScrolled)
        .Method("ReloadData", &Host::ReloadData, 0.0f)
        .Method("SetRefreshOnlyIfEnabled", &Host::SetRefreshOnlyIfEnabled)
        .Method("RefreshActiveCellViews", &Host::RefreshActiveCellViews)
        .Method("RefreshAndReloadActiveCellViews", refreshAndReload, false, ScrollerLogic::kKeepPosition)
        .Method("JumpToDataIndex", jump, 0.0f, 0.0f, true, kImmediate, 0.0f, Completion(), false)
        .Method("JumpToDataIndexForce", jumpForce, 0.0f, 0.0f, true, kImmediate, 0.0f, Completion())
        .Method("Snap", &Host::Snap)
        .Method("GetCellViewIndexAtPosition", &Host::GetCellViewIndexAtPosition);
}

}  // namespace Lightfoot
