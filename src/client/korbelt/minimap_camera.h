#pragma once

#include "engine/graphics/resources/texture.h"
#include "engine/scene/behaviour.h"

namespace Lightfoot::Korbelt {

/// The square of ground that a minimap shows. The middle of the map is (0, 0), and its edges lie at about ±0.5.
/// A view without size or without a picture maps everything to zero.
struct MinimapView {
    Vector2 WorldToUV(Vector3 position) const;

    /// At the height 0.
    Vector3 UVToWorld(Vector2 uv) const;

    Vector3 center;
    /// Half the side of the square.
    float orthSize = 0.0f;
    int textureWidth = 0;
    int textureHeight = 0;
    float yaw = 0.0f;

private:
    bool IsEmpty() const { return orthSize == 0.0f || textureWidth == 0 || textureHeight == 0; }
    float GetRatio() const { return static_cast<float>(textureHeight) / static_cast<float>(textureWidth); }
};

/// Sits on a scene's top-down camera, which it switches off, and converts between the world and the minimap for the
/// scripts that draw that.
class MinimapCamera final : public Behaviour {
    VELLUM_CLASS(MinimapCamera, Behaviour)

public:
    /// The one that was made last, until it is destroyed.
    static Handle<MinimapCamera> GetInstance();

    /// Takes the view anew, after a change of the camera or of the values below.
    void Refresh();

    Vector2 TransformWorldToUV(Vector3 position) const { return view.WorldToUV(position); }
    Vector3 TransformUVToWorld(Vector2 uv) const { return view.UVToWorld(uv); }

    Handle<Texture2D> mapTexture;
    int mapTextureWidth = 512;
    int mapTextureHeight = 512;
    /// Refresh replaces 0 by the object's own yaw.
    float snapEulerAnglesY = 0.0f;

private:
    void Awake() override;
    void OnDestroy() override;
    void Fields(FieldArchive& archive) override;

    MinimapView view;
};

}  // namespace Lightfoot::Korbelt
