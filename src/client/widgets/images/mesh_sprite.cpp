/*
 * Builds a flat mesh from a sprite's own vertices, UVs and triangles and shows it through the mesh
 * filter and renderer on the same object. Setting a sprite, or waking with one already in place,
 * first puts its texture in the renderer's property block and then makes the mesh. All instances
 * share one static material, so the texture, which differs between them, goes in the block and
 * never in the material.
 */
#include "client/widgets/images/mesh_sprite.h"

#include "client/loading/bundles/rgui_asset_bundle.h"
#include "client/loading/bundles/webgl_bundle_cache.h"
#include "engine/assets/asset_bundle.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/graphics/resources/mesh.h"
#include "engine/graphics/resources/sprite.h"
#include "engine/graphics/shading/material.h"
#include "engine/graphics/shading/property_block.h"
#include "engine/graphics/shading/shader.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {

namespace {

constexpr std::string_view kShaderName = "UI/SpriteMesh";

/// A shader of the start-up bundle is loaded only once something asks for it.
Handle<Shader> FindShader() {
    if (const Handle<Shader> loaded = Shader::Find(kShaderName)) {
        return loaded;
    }
    const BundlePtr shaders = WebGLBundleCache::PeekAssetBundle("shaders");
    return shaders ? shaders->GetAssetBundle()->LoadAsset<Shader>("sprite_mesh.shader") : nullptr;
}

}  // namespace

Handle<Material> MeshSprite::GetMaterial() {
    // Made again after a restart has destroyed the one before.
    static Handle<Material> m_material;
    if (!m_material) {
        m_material = Material::Create(FindShader());
    }
    return m_material;
}

void MeshSprite::SetSprite(const Handle<Sprite>& value) {
    m_sprite = value;
    SetMainTexture();
    GenerateFilter();
}

void MeshSprite::Awake() {
    // The filter is looked up only here, so a sprite set earlier gets its texture but no mesh; the
    // check of m_sprite below then builds it.
    meshFilter = GetGameObject()->GetComponent<MeshFilter>();
    meshRenderer = GetGameObject()->GetComponent<MeshRenderer>();
    if (meshRenderer) {
        meshRenderer->SetSharedMaterial(GetMaterial());
    }
    if (m_sprite) {
        SetMainTexture();
        GenerateFilter();
    }
}

void MeshSprite::OnDestroy() {
    if (mesh) {
        Object::Destroy(std::exchange(mesh, nullptr));
    }
}

void MeshSprite::SetMainTexture() {
    // Looked up again because SetSprite can come here before Awake has run.
    meshRenderer = GetGameObject()->GetComponent<MeshRenderer>();
    if (!meshRenderer) {
        return;
    }
    if (!m_sprite) {
        meshRenderer->SetPropertyBlock(nullptr);
        return;
    }
    MaterialPropertyBlock block;
    block.SetTexture("_MainTex", m_sprite->GetTexture());
    meshRenderer->SetPropertyBlock(&block);
}

void MeshSprite::GenerateFilter() {
    if (!m_sprite || !meshFilter) {
        return;
    }
    std::vector<Vector3> vertices;
    for (const Vector2 vertex : m_sprite->GetVertices()) {
        vertices.push_back({vertex.x, vertex.y, 0.0f});
    }
    const Handle<Mesh> made = Object::Create<Mesh>();
    made->SetVertices(vertices);
    made->SetUVs(0, m_sprite->GetUV());
    const std::span<const int> triangles = m_sprite->GetTriangles();
    made->SetIndices(std::vector<int>(triangles.begin(), triangles.end()));
    // The new mesh takes the member's place before the old one is destroyed, so the member never
    // refers to a destroyed mesh. On the first call there is no old one.
    if (const Handle<Mesh> previous = std::exchange(mesh, made)) {
        Object::Destroy(previous);
    }
    meshFilter->SetSharedMesh(mesh);
}

void MeshSprite::Fields(FieldArchive& archive) {
    Behaviour::Fields(archive);
    archive.Value("m_sprite", m_sprite);
}

}  // namespace Lightfoot
