/*
 * Maps the fade speed of SkeletonGhostRendererItem to the archive key "fadeSpeed".
 */
#include "client/actors/ghosts/rgui_skeleton_ghost_renderer.h"

namespace Lightfoot {

void Fields(RGUIArchive& archive, SkeletonGhostRendererItem& item) {
    archive.Value("fadeSpeed", item.fadeSpeed);
}

}  // namespace Lightfoot
