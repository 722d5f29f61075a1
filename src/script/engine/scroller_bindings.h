/*
 * Registers one set of script members on a scroller host's binding, so that each host offers
 * scripts the same names. The settings are bound through ScrollerSettings and the other members
 * through Host, which has to supply them all or the template does not compile. A script call
 * reaches a bound member directly, or first goes through one of three lambdas that reshape its
 * arguments. The values listed after a method stand in for trailing arguments that a script leaves
 * out.
 */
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
    // Both jump methods share this default, so leaving out the tween type means the same in
    // either.
    constexpr ScrollerTweenType kImmediate = ScrollerTweenType::immediate;
    // Scripts give a jump as loose arguments, and this gathers seven of them into the single value
    // that the host takes; isLimitPos stays a separate argument. With 0.5 for both offsets, the
    // middle of the cell comes to the middle of the view.
    const auto jump = [](Host& scroller, int dataIndex, float scrollerOffset, float cellOffset, bool useSpacing,
                         ScrollerTweenType tweenType, float tweenTime, Completion complete, bool isLimitPos) {
        // The braces fill the fields by position, so their order has to follow the struct's.
        // Swapping the two offsets would still compile, as both are floats. The callback belongs
        // to this call and is moved on rather than copied.
        scroller.JumpToDataIndex(
            {dataIndex, scrollerOffset, cellOffset, useSpacing, tweenType, tweenTime, std::move(complete)}, isLimitPos);
    };
    // There is no isLimitPos here, so the default list of this method is one shorter than that of
    // jump.
    const auto jumpForce = [](Host& scroller, int dataIndex, float scrollerOffset, float cellOffset, bool useSpacing,
                              ScrollerTweenType tweenType, float tweenTime, Completion complete) {
        scroller.JumpToDataIndexForce(
            {dataIndex, scrollerOffset, cellOffset, useSpacing, tweenType, tweenTime, std::move(complete)});
    };
    // The views are recycled either way.
    const auto refreshAndReload = [](Host& scroller, bool /*recycleCells*/, float factor) {
        // The ignored flag still holds its place in the argument list: a script passes (false,
        // 0.5) to move to the middle of the list, and leaving out both arguments gives
        // kKeepPosition.
        scroller.RefreshAndReloadActiveCellViews(factor);
    };
    // Defaults belong to the last parameters, so they must match the tail of each lambda's list in
    // number and order. JumpToDataIndex(5) thus becomes index 5, offsets 0 and 0, useSpacing true,
    // an immediate tween of 0 seconds, an empty completion and isLimitPos false.
    binding.Field("spacing", &ScrollerSettings::spacing)
        .Describe("the gap between neighbouring cells, in canvas pixels.")
        .Field("pivot", &ScrollerSettings::pivot)
        .Describe("the container's pivot along the list, counted from its start.")
        .ReadOnlyField("snapTweenType", &ScrollerSettings::snapTweenType)
        .Describe("the tween by which a snap moves the list, as the template gives it.")
        .ReadOnlyField("Loop", &ScrollerSettings::loop)
        .Describe("whether the list wraps around endlessly, as the template gives it.")
        .Property("ScrollPosition", &Host::GetScrollPosition)
        .Describe("the distance from the start of the list to the start of the view, in canvas pixels.")
        .Property("ScrollRect", &Host::GetScrollRect)
        .Describe("the scroll rect that the list lies in.")
        .Field("scrollerEndScrolled", &Host::scrollerEndScrolled)
        .Describe(
            "a function called with the scroller and the first and last data indices in view when a scroll comes to "
            "rest.")
        .Field("snapJumpToCenterScrolled", &Host::snapJumpToCenterScrolled)
        .Describe("a function called with the scroller and the data index that a snap to the centre brought there.")
        .Method("ReloadData", &Host::ReloadData, 0.0f)
        .Describe(
            "asks the delegate for the cells anew and moves to a position given as a share 0 to 1 of the list (default "
            "its start); waits while the scroller is hidden.")
        .Method("SetRefreshOnlyIfEnabled", &Host::SetRefreshOnlyIfEnabled)
        .Describe("whether reloads wait until the scroller is shown.")
        .Method("RefreshActiveCellViews", &Host::RefreshActiveCellViews)
        .Describe("fills the views in sight again with their data, or reloads when there are none.")
        .Method("RefreshAndReloadActiveCellViews", refreshAndReload, false, ScrollerLogic::kKeepPosition)
        .Describe(
            "reloads the sizes and fills the views in sight again, keeping the position unless a share 0 to 1 of the "
            "list is given.")
        .Method("JumpToDataIndex", jump, 0.0f, 0.0f, true, kImmediate, 0.0f, Completion(), false)
        .Describe(
            "brings the point cellOffset (share of the cell) of a data index to the point scrollerOffset (share of the "
            "view), at once or by a tween of the given type and seconds, then calls a function; does nothing when the "
            "whole list is in view, and isLimitPos keeps the list from passing its end.")
        .Method("JumpToDataIndexForce", jumpForce, 0.0f, 0.0f, true, kImmediate, 0.0f, Completion())
        .Describe("the same, also when the whole list is in view.")
        .Method("Snap", &Host::Snap)
        .Describe("moves the list so that the snapping cell lies at the snap point.")
        .Method("GetCellViewIndexAtPosition", &Host::GetCellViewIndexAtPosition)
        .Describe("the index of the cell at a distance from the start of the list, in canvas pixels.");
}

}  // namespace Lightfoot
