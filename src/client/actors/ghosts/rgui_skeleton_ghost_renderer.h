#pragma once

#include "client/rgui/core/components/rgui_com.h"

namespace Lightfoot {

struct SkeletonGhostRendererItem {
    float fadeSpeed = 10.0f;
};

void Fields(RGUIArchive& archive, SkeletonGhostRendererItem& item);

/// Carries the fade speed of a 2D skeleton's afterimage for a data file; it does nothing by itself.
class RGUISkeletonGhostRenderer final : public RGUICom {
public:
    void GetInspectorInfo(float& speed) const { speed = fadeSpeed; }

    void ReadInPool(int index) override { fadeSpeed = GetItem<SkeletonGhostRendererItem>(index).fadeSpeed; }

    float fadeSpeed = 10.0f;
    Color32 black{0, 0, 0, 0};
};

}  // namespace Lightfoot
