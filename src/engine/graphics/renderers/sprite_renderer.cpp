/*
 * Draws a sprite through a mesh of its own, with the flips and the colour worked into the
 * vertices. PrepareForCamera has to come before AppendDrawItems, because it builds the mesh and
 * sets the texture that the items refer to. It rebuilds them only when the sprite, colour or
 * mirroring differs from the look last built.
 */
#include "engine/graphics/renderers/sprite_renderer.h"

#include "engine/graphics/shading/builtin_properties.h"
#include "engine/graphics/shading/shader_library.h"
#include "engine/graphics/view/render_settings.h"
#include "engine/scene/field_archive.h"

namespace Vellum {

Bounds SpriteRenderer::GetBounds() {
    Bounds bounds = sprite ? sprite->GetBounds() : Bounds();
    // Mirroring about the origin moves the centre of the box but leaves its size as it is.
    bounds.center = bounds.center * ToVector3(GetMirror());
    return bounds.Transformed(GetLocalToWorld());
}

bool SpriteRenderer::PrepareForCamera(Camera&) {
    if (!sprite) {
        return false;
    }
    const Look look{sprite.GetKey(), color, GetMirror()};
    // The new look is stored in the same step as the comparison, so a second camera finds it equal
    // and skips the rebuild. The test for a missing mesh covers the first build, whatever the
    // look.
    if (std::exchange(builtLook, look) != look || !mesh) {
        RebuildMesh();
    }
    return true;
}

void SpriteRenderer::AppendDrawItems(std::vector<DrawItem>& items) {
    if (!sprite || !sprite->GetTexture()) {
        return;
    }
    // A flip along one axis reverses the winding of the triangles; being two-sided keeps them
    // visible.
    AppendForEachMaterial(items, {.mesh = mesh.Get(),
                                  .localToWorld = &GetLocalToWorld(),
                                  .ownProperties = &spriteProperties,
                                  .isTwoSided = true});
}

void SpriteRenderer::Awake() {
    // A material that is already there, such as one given by content, is kept.
    if (!GetSharedMaterial()) {
        SetSharedMaterial(ShaderLibrary::GetSharedMaterial(ShaderLibrary::kSpriteShader));
    }
}

void SpriteRenderer::OnDestroy() {
    DestroyImmediate(mesh);
}

void SpriteRenderer::Fields(FieldArchive& archive) {
    Renderer::Fields(archive);
    archive.Value("sprite", sprite);
    archive.Value("color", color);
    archive.Value("flipX", flipX);
    archive.Value("flipY", flipY);
    archive.Value("drawMode", drawMode);
    archive.Value("maskInteraction", maskInteraction);
    archive.Value("spriteSortPoint", spriteSortPoint);
}

Vector2 SpriteRenderer::GetMirror() const {
    return {flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f};
}

void SpriteRenderer::RebuildMesh() {
    if (!mesh) {
        mesh = Object::Create<Mesh>();
    }
    std::vector<Vector3> positions;
    for (const Vector2& vertex : sprite->GetVertices()) {
        positions.push_back(ToVector3(vertex * GetMirror()));
    }
    mesh->SetVertices(positions);
    mesh->SetUVs(0, sprite->GetUV());
    // The colour is converted when the mesh is built, and each vertex gets the same one.
    mesh->SetColors(std::vector(positions.size(), QualitySettings::Get().ToActiveColorSpace(color)));
    mesh->SetIndices(sprite->GetTriangles());
    spriteProperties.SetTexture(BuiltinId::kMainTex, sprite->GetTexture());
}

}  // namespace Vellum
