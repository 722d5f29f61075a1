#pragma once

#include "engine/graphics/shading/material.h"
#include "engine/scene/behaviour.h"

namespace Vellum {

/// A frustum and the material to project with it. The render pipeline does the projecting.
class Projector : public Behaviour {
    VELLUM_CLASS(Projector, Behaviour)
public:
    bool orthographic = false;
    float orthographicSize = 10.0f;
    float nearClipPlane = 0.1f;
    float farClipPlane = 100.0f;
    float fieldOfView = 60.0f;
    float aspectRatio = 1.0f;
    int ignoreLayers = 0;
    Handle<Material> material;

protected:
    void Fields(FieldArchive& archive) override;
};

}  // namespace Vellum
