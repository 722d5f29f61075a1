#pragma once

#include "engine/graphics/renderers/renderer.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/graphics/resources/sprite.h"

namespace Vellum {

LIGHTFOOT_ENUM(SpriteDrawMode, uint8_t, Simple = 0, Sliced = 1, Tiled = 2);
LIGHTFOOT_ENUM(SpriteMaskInteraction, uint8_t, None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2);
LIGHTFOOT_ENUM(SpriteSortPoint, uint8_t, Center = 0, Pivot = 1);

/// Draws a sprite's outline in the object's xy plane, with the sprite shader unless it is given a material.
class SpriteRenderer : public Renderer {
    VELLUM_CLASS(SpriteRenderer, Renderer)
public:
    SpriteRenderer() { shadowCastingMode = ShadowCastingMode::Off; }

    Bounds GetBounds() override;
    bool PrepareForCamera(Camera& camera) override;
    void AppendDrawItems(std::vector<DrawItem>& items) override;

    Handle<Sprite> sprite;
    Color color = Color::kWhite;
    bool flipX = false;
    bool flipY = false;

    // Kept for content. A sprite is drawn at its own size, at which the three modes look alike, and there are no masks.
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
    SpriteSortPoint spriteSortPoint = SpriteSortPoint::Center;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Fields(FieldArchive& archive) override;

private:
    /// What the mesh was made from.
    struct Look {
        uint64_t spriteKey = 0;
        Color color;
        Vector2 mirror;

        friend bool operator==(const Look&, const Look&) = default;
    };

    Vector2 GetMirror() const;
    void RebuildMesh();

    Look builtLook;
    Handle<Mesh> mesh;
    MaterialPropertyBlock spriteProperties;
};

}  // namespace Vellum
