/*
 * Draws a sky mesh through the pipeline's override for the sky box. Enabling registers the dome,
 * then looks for a mesh and makes the material; Draw refuses until these are there. Setters may
 * come before or after the material exists, as creating it copies the settings held by then.
 */
#include "client/scene/atmosphere/background_dome.h"

#include "client/render/frame/features.h"
#include "client/render/frame/pipeline_context.h"
#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"

namespace Lightfoot {

void ToonSky::CopyTo(Material& material) const {
    material.SetColor("_SkyTopColor", colorTop);
    material.SetColor("_SkyMidColor", colorMid);
    material.SetColor("_SkyBotColor", colorBot);
    material.SetVector("_SkyColorCtr", {skyPos, 0.0f, 0.0f, 0.0f});
}

bool DomeSky::Draw(PipelineContext& context) {
    if (!IsComplete()) {
        return false;
    }
    // The identity matrix takes the mesh's vertices as world positions, so the dome does not
    // follow the component's object.
    context.RunCommands("DrawSkybox",
                        [this](CommandBuffer& commands) { commands.DrawMesh(mesh, Matrix4x4::kIdentity, material); });
    return true;
}

void DomeSky::SetMesh(const Handle<Mesh>& value) {
    constexpr float kNeverCulledExtent = 1e9f;
    mesh = value;
    if (mesh) {
        // The bounds are set on the mesh object itself, so other users of it get them too.
        mesh->SetBounds({{}, Vector3::kOne * kNeverCulledExtent});
    }
}

void BackgroundDome::ChangeTexture(const Handle<Texture2D>& value) {
    texture = value;
    UpdateMaterial();
}

Handle<Material> BackgroundDome::GetMaterial() {
    if (!material && shader) {
        material = Material::Create(shader);
        // Has to follow the assignment, since UpdateMaterial does nothing without a material.
        UpdateMaterial();
    }
    return material;
}

bool BackgroundDome::UpdateMaterial() {
    if (!material) {
        return false;
    }
    material->SetMainTexture(texture);
    material->SetVector("_MainTex_ST", mainTexST);
    if (enableToonSky) {
        toonSky.CopyTo(*material);
        material->EnableKeyword("TOON_SKY");
        material->GetValues().SetKeyword("ENABLE_HEIGHT_FOG", enableHightFog);
    }
    return true;
}

void BackgroundDome::OnEnable() {
    Features::SetOverrideSkybox(this);
    const Handle<MeshFilter> filter = skyDome ? skyDome->GetComponent<MeshFilter>() : nullptr;
    // A mesh given earlier through ChangeMesh wins over the one in the filter.
    if (!mesh && filter) {
        SetMesh(filter->GetSharedMesh());
    }
    GetMaterial();
}

void BackgroundDome::OnDisable() {
    // The next scene's sky may have taken over already.
    if (Features::GetOVerrideSkybox() == this) {
        Features::SetOverrideSkybox(nullptr);
    }
    // With the handle emptied, Draw returns false and the next enabling makes a fresh material.
    Destroy(std::exchange(material, nullptr));
}

void BackgroundDome::Fields(FieldArchive& archive) {
    archive.Value("SkyDome", skyDome);
    archive.Value("Shader", shader);
    archive.Value("texture", texture);
    archive.Value("MainTexST", mainTexST);
    archive.Value("enableToonSky", enableToonSky);
    archive.Value("colorTop", toonSky.colorTop);
    archive.Value("colorMid", toonSky.colorMid);
    archive.Value("colorBot", toonSky.colorBot);
    archive.Value("skyPos", toonSky.skyPos);
    archive.Value("enableHightFog", enableHightFog);
}

}  // namespace Lightfoot
