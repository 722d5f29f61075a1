#pragma once

#include "engine/scene/component.h"
#include "engine/scene/field_archive.h"

namespace Lightfoot {

/// Authored on a template: how fast its objects are to be built over frames, and how they are to appear.
class AsyncCreatePolicy final : public Component {
    VELLUM_CLASS(AsyncCreatePolicy, Component)

public:
    LIGHTFOOT_MEMBER_ENUM(CreateSpeedType, int, Normal, SpeedX2, SpeedX3);
    LIGHTFOOT_MEMBER_ENUM(ApperaType, int, Normal, AlphaHide, FadeIn);

    CreateSpeedType createSpeedType = CreateSpeedType::Normal;
    ApperaType apperType = ApperaType::Normal;
    float fadeInTime = 0.5f;

protected:
    void Fields(FieldArchive& archive) override {
        archive.Value("createSpeedType", createSpeedType);
        archive.Value("apperType", apperType);
        archive.Value("fadeInTime", fadeInTime);
    }
};

}  // namespace Lightfoot
