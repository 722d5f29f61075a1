#pragma once

#include "engine/scene/behaviour.h"

namespace Vellum {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Sprite;
}  // namespace Vellum

namespace Lightfoot {

/// Shows a sprite on the mesh renderer of its object with the sprite's own tight outline, instead of a rectangle.
/// The mesh that it makes is its own: it is destroyed when the next is made and when this is destroyed.
class MeshSprite final : public Behaviour {
    VELLUM_CLASS(MeshSprite, Behaviour)
public:
    /// Shared by all, made on first use from the shader "UI/SpriteMesh".
    static Handle<Material> GetMaterial();

    const Handle<Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(const Handle<Sprite>& value);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Fields(FieldArchive& archive) override;

private:
    void SetMainTexture();
    void GenerateFilter();

    Handle<Sprite> m_sprite;
    Handle<MeshFilter> meshFilter;
    Handle<MeshRenderer> meshRenderer;
    Handle<Mesh> mesh;
};

}  // namespace Lightfoot
