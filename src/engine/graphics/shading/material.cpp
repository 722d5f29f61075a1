/*
 * Keeps a shader together with values and keywords of its own, held in one MaterialPropertyBlock.
 * Value setters write to that block alone; number and colour getters fall back through HolderOf to
 * the shader's defaults. A texture's scale and offset live in the same block as one vector under a
 * derived id. Fields saves and loads all of it, with embedded shaders by name.
 */
#include "engine/graphics/shading/material.h"

#include "engine/graphics/shading/builtin_properties.h"
#include "engine/graphics/shading/shader_library.h"
#include "engine/scene/field_archive.h"

namespace Vellum {

Handle<Material> Material::Create(const Handle<Shader>& shader) {
    Handle<Material> material = Object::Create<Material>();
    material->shader = shader;
    material->SetName(shader ? shader->GetName() : std::string());
    return material;
}

Handle<Material> Material::Create(const Material& original) {
    Handle<Material> material = Create(original.shader);
    material->SetName(original.GetName());
    material->CopyPropertiesFromMaterial(original);
    return material;
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
    // Stamps and version come along, so both blocks count as equal until one changes.
    values = other.values;
    renderQueue = other.renderQueue;
}

int Material::GetRenderQueue() const {
    // Any negative queue defers to the shader. A queue above kLast is kept as set and limited when
    // read.
    if (renderQueue >= 0) {
        return std::min(renderQueue, RenderQueue::kLast);
    }
    return shader ? shader->GetRenderQueue() : RenderQueue::kGeometry;
}

int Material::GetPassCount() const {
    return shader ? CountOf(shader->GetPasses()) : 0;
}

int Material::FindPass(std::string_view passName) const {
    return shader ? shader->FindPass(passName) : -1;
}

bool Material::HasProperty(PropertyId id) const {
    return shader && shader->FindProperty(id) != nullptr;
}

void Material::SetTextureScale(PropertyId id, Vector2 scale) {
    // Both halves share one vector, so the offset is read first and written back: scale (2, 2) on
    // a texture with nothing set stores (2, 2, 0, 0).
    const Vector2 offset = GetTextureOffset(id);
    values.SetVector(id.GetScaleOffsetId(), {scale.x, scale.y, offset.x, offset.y});
}

void Material::SetTextureOffset(PropertyId id, Vector2 offset) {
    const Vector2 scale = GetTextureScale(id);
    values.SetVector(id.GetScaleOffsetId(), {scale.x, scale.y, offset.x, offset.y});
}

Color Material::GetMainColor() const {
    return GetColor(BuiltinId::kColor);
}

void Material::SetMainColor(const Color& value) {
    SetColor(BuiltinId::kColor, value);
}

Handle<Texture> Material::GetMainTexture() const {
    return GetTexture(BuiltinId::kMainTex);
}

void Material::SetMainTexture(const Handle<Texture>& value) {
    SetTexture(BuiltinId::kMainTex, value);
}

void Material::Fields(FieldArchive& archive) {
    // An embedded shader lies in no bundle, so it is stored by its name.
    const bool isEmbedded = shader && ShaderLibrary::IsEmbedded(*shader);
    // The locals hold what is written when saving and take what is read when loading, so the
    // shader is settled only after the archive calls.
    Handle<Shader> loadedShader = isEmbedded ? nullptr : shader;
    std::string embeddedShader = isEmbedded ? shader->GetName() : std::string();
    archive.Value("shader", loadedShader);
    archive.Value("embeddedShader", embeddedShader);
    archive.Value("renderQueue", renderQueue);
    archive.Value("properties", values);
    shader = embeddedShader.empty() ? loadedShader : ShaderLibrary::GetEmbeddedShader(embeddedShader);
    if (!embeddedShader.empty() && !shader) {
        archive.Fail("embeddedShader", "names no built-in shader");
    }
}

const MaterialPropertyBlock& Material::HolderOf(PropertyId id) const {
    return !shader || values.HasProperty(id) ? values : shader->GetDefaults();
}

Vector4 Material::GetScaleOffset(PropertyId id) const {
    const PropertyId scaleOffset = id.GetScaleOffsetId();
    // Zero, which an unset vector reads as, would shrink the texture to a single point.
    return values.HasProperty(scaleOffset) ? values.GetVector(scaleOffset) : Vector4{1.0f, 1.0f, 0.0f, 0.0f};
}

}  // namespace Vellum
