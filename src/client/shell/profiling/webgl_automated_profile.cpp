/*
 * Turns clicks into a list of object paths and times, counted from startRecordTime. A click passes
 * through the isOpen test, gets its path by a walk up the scene tree, and is then appended to the
 * shared recordList.
 */
#include "client/shell/profiling/webgl_automated_profile.h"

#include "base/format.h"
#include "client/shell/timing/srp_time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace Lightfoot {

void WebGLAutomatedProfile::TrackClick(const Handle<GameObject>& target) {
    if (!isOpen || !target) {
        return;
    }
    RecordItem item{GetTransformPath(target), SRPTime::GetFrameTime() - startRecordTime};
    // Path and time must both match the last record, so a second click at a later time is kept.
    const bool isRepeat = !recordList.empty() && recordList.back() == item;
    if (!isRepeat && item.path.find("ProfileWindow") == std::string::npos) {
        recordList.push_back(std::move(item));
    }
}

std::string WebGLAutomatedProfile::GetTransformPath(const Handle<GameObject>& object) {
    std::string path;
    // The walk goes from leaf to root, hence each step is put in front; a null object gives an
    // empty path.
    for (Handle<Transform> step = object ? object->GetTransform() : nullptr; step; step = step->GetParent()) {
        path = Format("{0}|{1}", step->GetName(), step->GetSiblingIndex()) + (path.empty() ? "" : "/") + path;
    }
    return path;
}

}  // namespace Lightfoot
