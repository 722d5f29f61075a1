#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "client/devtools/profiling/webgl_report_profile.h"
#include "client/shell/pools/object_pool.h"

namespace Lightfoot {

/// The game's views: how often each closed, how long it stayed open in all, and the most interface draw calls of a
/// frame while it was the last view opened. The scripts announce views with the events "OpenView {name}" and
/// "CloseView {name}", which are counted whenever profile mode is on; draw calls only while this is open. Reports
/// "{0}_ui.csv". Main thread only.
class WebGLUIProfile final : public WebGLReportProfile {
public:
    /// A view open now.
    struct UIItem : Pooled {
        std::string name;
        float openTime = 0;
        int dc = 0;

        void Clear() { *this = UIItem(); }
    };

    struct RecordItem {
        std::string name;
        /// Closes, in fact.
        int openCount = 0;
        /// Summed over closed periods.
        float totalTime = 0;
        int dc = 0;
    };

    WebGLUIProfile() : WebGLReportProfile("{0}_ui.csv", "【UI】") {}

    void AddEventName(std::string_view eventName) override;
    void OnOpenView(std::string_view viewName);
    void OnCloseView(std::string_view viewName);

    /// The interface draw calls of a frame, as the render statistics measured them; their triangles are not kept.
    void RecordGLRenderInfo(int dc, int triangle) override;

    /// Views open now are left out.
    std::string BuildReport() const override;

    const OrderedMap<std::string, RecordItem>& GetRecords() const { return recordDic; }

private:
    OrderedMap<std::string, RecordItem> recordDic;
    OrderedMap<std::string, UIItem*> openUIDic;

    // Shared by every profile of this kind and kept for the process, as a restart may come while views are open.
    static inline ObjectPool<UIItem> uiItemPool{&UIItem::Clear};
    static inline std::vector<UIItem*> openViewList;
};

}  // namespace Lightfoot
