#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/graphics/resources/render_texture.h"
#include "engine/graphics/resources/sprite.h"
#include "engine/graphics/shading/material.h"
#include "engine/graphics/shading/shader.h"
#include "engine/graphics/view/camera.h"
#include "engine/graphics/view/light.h"
#include "script/engine/bindings.h"
#include "script/engine/property_id_convert.h"
#include "script/script_registry.h"

namespace Lightfoot {
namespace {

void BindResources(ScriptRegistry& registry) {
    registry.Class<Texture, Asset>("Vellum.Texture")
        .Property("width", &Texture::GetWidth)
        .Property("height", &Texture::GetHeight);

    registry.Class<Texture2D, Texture>("Vellum.Texture2D");
    registry.Class<RenderTexture, Texture>("Vellum.RenderTexture");
    registry.Class<Mesh, Asset>("Vellum.Mesh");

    registry.Class<Sprite, Asset>("Vellum.Sprite")
        .Property("texture", &Sprite::GetTexture)
        .Property("rect", &Sprite::GetRect)
        .Property("border", &Sprite::GetBorder)
        .Property("pivot", &Sprite::GetPivot);

    registry.Class<SpriteAtlas, Asset>("Vellum.SpriteAtlas").Method("GetSprite", &SpriteAtlas::GetSprite);
}

void BindShading(ScriptRegistry& registry) {
    registry.Class<Shader, Asset>("Vellum.Shader").Static("Find", &Shader::FindOrWarn);

    registry.Class<Material, Asset>("Vellum.Material")
        .Static("New", [](Shader& shader) { return Material::Create(&shader); })
        .Static("New", [](const Material& original) { return Material::Create(original); })
        .Property("shader", &Material::GetShader, &Material::SetShader)
        .Property("color", &Material::GetMainColor, &Material::SetMainColor)
        .Property("mainTexture", &Material::GetMainTexture, &Material::SetMainTexture)
        .Property("renderQueue", &Material::GetRenderQueue, &Material::SetRenderQueue)
        .Method("HasProperty", &Material::HasProperty)
        .Method("GetFloat", &Material::GetFloat)
        .Method("SetFloat", &Material::SetFloat)
        .Method("GetVector", &Material::GetVector)
        .Method("SetVector", &Material::SetVector)
        .Method("GetColor", &Material::GetColor)
        .Method("SetColor", &Material::SetColor)
        .Method("GetTexture", &Material::GetTexture)
        .Method("SetTexture", &Material::SetTexture)
        .Method("EnableKeyword", &Material::EnableKeyword)
        .Method("DisableKeyword", &Material::DisableKeyword)
        .Method("IsKeywordEnabled", &Material::IsKeywordEnabled);
}

void BindRenderers(ScriptRegistry& registry) {
    registry.Class<Renderer, Behaviour>("Vellum.Renderer")
        .Property("material", &Renderer::GetMaterial, &Renderer::SetMaterial)
        .Property("materials", &Renderer::GetMaterials, &Renderer::SetMaterials)
        .Property("sharedMaterial", &Renderer::GetSharedMaterial, &Renderer::SetSharedMaterial)
        .Property("sharedMaterials", &Renderer::GetSharedMaterials, &Renderer::SetSharedMaterials)
        .Property("bounds", &Renderer::GetBounds)
        .Property("sortingOrder", &Renderer::GetSortingOrder, &Renderer::SetSortingOrder)
        .Field("receiveShadows", &Renderer::receiveShadows);

    registry.Class<MeshRenderer, Renderer>("Vellum.MeshRenderer");

    registry.Class<MeshFilter, Component>("Vellum.MeshFilter")
        .Property("sharedMesh", &MeshFilter::GetSharedMesh, &MeshFilter::SetSharedMesh);
}

void BindView(ScriptRegistry& registry) {
    registry.Enum<CameraClearFlags>("Vellum.CameraClearFlags");

    registry.Class<Camera, Behaviour>("Vellum.Camera")
        .StaticProperty("main", &Camera::GetMain)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("rect", &Camera::rect)
        .Field("depth", &Camera::depth)
        .Field("targetTexture", &Camera::targetTexture)
        .Property("aspect", &Camera::GetAspect, &Camera::SetAspect)
        .Property("pixelWidth", &Camera::GetPixelWidth)
        .Property("pixelHeight", &Camera::GetPixelHeight)
        .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint)
        .Method("WorldToViewportPoint", &Camera::WorldToViewportPoint)
        .Method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint)
        .Method("ViewportToWorldPoint", &Camera::ViewportToWorldPoint)
        .Method("ScreenPointToRay", &Camera::ScreenPointToRay);

    registry.Class<Light, Behaviour>("Vellum.Light")
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("cullingMask", &Light::cullingMask);
}

}  // namespace

void BindGraphics(ScriptRegistry& registry) {
    BindResources(registry);
    BindShading(registry);
    BindRenderers(registry);
    BindView(registry);
}

}  // namespace Lightfoot
