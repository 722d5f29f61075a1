/*
 * Turns the scripts' open and close events into totals per view. Opening takes an item from the
 * pool and enters it by name and at the end of the shared list; closing folds it into the view's
 * record and gives it back.
 */
#include "client/devtools/profiling/webgl_ui_profile.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "client/shell/timing/srp_time.h"

namespace Lightfoot {
namespace {

constexpr std::string_view kOpenPrefix = "OpenView ";
constexpr std::string_view kClosePrefix = "CloseView ";

}  // namespace

void WebGLUIProfile::AddEventName(std::string_view eventName) {
    if (eventName.starts_with(kOpenPrefix)) {
        OnOpenView(eventName.substr(kOpenPrefix.size()));
    } else if (eventName.starts_with(kClosePrefix)) {
        OnCloseView(eventName.substr(kClosePrefix.size()));
    }
}

void WebGLUIProfile::OnOpenView(std::string_view viewName) {
    // A repeated open keeps the first item and its open time.
    if (openUIDic.Contains(viewName)) {
        return;
    }
    UIItem* item = uiItemPool.Get();
    item->name = viewName;
    item->openTime = SRPTime::GetFrameTime();
    openUIDic.Add(viewName, item);
    openViewList.push_back(item);
}

void WebGLUIProfile::OnCloseView(std::string_view viewName) {
    UIItem* const* found = openUIDic.Find(viewName);
    if (!found) {
        return;
    }
    UIItem* item = *found;
    std::erase(openViewList, item);
    // The item's time and draw calls must be read before Release hands it back to the pool.
    RecordItem& record = recordDic[viewName];
    record.name = viewName;
    record.openCount += 1;
    record.totalTime += SRPTime::GetFrameTime() - item->openTime;
    record.dc = std::max(record.dc, item->dc);
    openUIDic.Remove(viewName);
    uiItemPool.Release(item);
}

// With A open and then B, a frame's draw calls go to B; once B closes, A is last again and takes
// them.
void WebGLUIProfile::RecordGLRenderInfo(int dc, int /*triangle*/) {
    if (isOpen && !openViewList.empty()) {
        UIItem* last = openViewList.back();
        last->dc = std::max(last->dc, dc);
    }
}

std::string WebGLUIProfile::BuildReport() const {
    std::string text = "name, openCount, totalTime(s), dc\n";
    for (const auto& [name, record] : recordDic) {
        // Whole seconds only: 12.9 is written as 12.
        text += Format("{0},{1},{2},{3}\n", record.name, record.openCount,
                       static_cast<int64_t>(std::trunc(record.totalTime)), record.dc);
    }
    return text;
}

}  // namespace Lightfoot
