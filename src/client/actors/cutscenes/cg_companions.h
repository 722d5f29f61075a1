#pragma once

#include "engine/animation/timeline/playable_director.h"
#include "engine/graphics/view/render_settings.h"

// Two small behaviours of cutscene templates.

namespace Lightfoot {

/// Starts the next director when the current one has reached its end. The current one must hold its last frame, since
/// one that stops by itself is no longer playing there. Main thread only.
class CGNext final : public Behaviour {
    VELLUM_CLASS(CGNext, Behaviour)
public:
    Handle<PlayableDirector> current;
    Handle<PlayableDirector> next;

private:
    void Update() override;
    void Fields(FieldArchive& archive) override;
};

/// Gives the scene its own fog while enabled, and the fog from before afterwards. Main thread only.
class CGCameraFog final : public Behaviour {
    VELLUM_CLASS(CGCameraFog, Behaviour)
public:
    Color color;
    FogMode mode = FogMode::Linear;
    float start = 0.0f;
    float end = 0.0f;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldArchive& archive) override;

    Color oldColor;
    FogMode oldFogMode = FogMode::Linear;
    float oldStart = 0.0f;
    float oldEnd = 0.0f;
};

}  // namespace Lightfoot
