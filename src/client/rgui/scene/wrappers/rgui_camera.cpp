/*
 * Reads a camera's settings and copies them to the engine camera. Apply serves both a node with a
 * record and, through the base class, one without, which gets a default CameraItem.
 */
#include "client/rgui/scene/wrappers/rgui_camera.h"

namespace Lightfoot {

void Fields(RGUIArchive& archive, CameraItem& item) {
    archive.String("tag", item.tagStrId);
    archive.Value("clearFlags", item.clearFlags);
    archive.Indexed("backgroundColor", item.backgroundColor);
    archive.LayerMask("cullingMask", item.cullingMask);
    archive.Value("fieldOfView", item.fieldOfView);
    archive.Value("nearClipPlane", item.nearClipPlane);
    archive.Value("farClipPlane", item.farClipPlane);
    archive.Value("depth", item.depth);
}

void RGUICamera::Apply(Camera& camera, const CameraItem& item) {
    const std::string tag = GetString(item.tagStrId);
    // The tag is written even when the record names none, since a pooled object would otherwise
    // keep its previous user's tag.
    camera.GetGameObject()->SetTag(tag.empty() ? "Untagged" : tag);
    camera.clearFlags = item.clearFlags;
    camera.backgroundColor = item.backgroundColor;
    camera.cullingMask = item.cullingMask;
    camera.fieldOfView = item.fieldOfView;
    camera.nearClipPlane = item.nearClipPlane;
    camera.farClipPlane = item.farClipPlane;
    camera.depth = item.depth;
}

}  // namespace Lightfoot
