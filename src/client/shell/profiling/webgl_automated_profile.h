#pragma once

#include <string>
#include <vector>

#include "base/handle.h"

namespace Vellum {
class GameObject;
}

namespace Lightfoot {

/// Notes which objects were clicked and when, as the event system's click tracker.
class WebGLAutomatedProfile {
public:
    struct RecordItem {
        std::string path;
        float time = 0;

        bool operator==(const RecordItem&) const = default;
    };

    /// Clicks on the profiler's own window are left out.
    static void TrackClick(const Handle<GameObject>& target);

    /// "Panel|0/OkBtn|1": each name from the root down, with its place among its siblings.
    static std::string GetTransformPath(const Handle<GameObject>& object);

    static inline std::vector<RecordItem> recordList;
    static inline bool isOpen = false;
    static inline float startRecordTime = 0;
};

}  // namespace Lightfoot
