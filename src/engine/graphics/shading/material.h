#pragma once

#include <string>
#include <vector>

#include "engine/graphics/resources/texture.h"
#include "engine/graphics/shading/shader.h"

namespace Vellum {

/// A shader with values and keywords of its own. A draw looks a value up in its property block, then here, then among
/// the globals, and last takes the shader's default. A value that the shader does not use is kept and does nothing.
class Material : public Asset {
    VELLUM_CLASS(Material, Asset)
public:
    static Handle<Material> Create(const Handle<Shader>& shader);
    /// A copy, under the same name.
    static Handle<Material> Create(const Material& original);

    /// Without a shader, or with a destroyed one, the material draws as the error shader.
    const Handle<Shader>& GetShader() const { return shader; }
    void SetShader(const Handle<Shader>& value) { shader = value; }

    /// Values, keywords and queue, but not the shader.
    void CopyPropertiesFromMaterial(const Material& other);

    /// The shader's queue unless one is set; -1 goes back to that.
    int GetRenderQueue() const;
    void SetRenderQueue(int value) { renderQueue = value; }

    int GetPassCount() const;
    int FindPass(std::string_view passName) const;

    /// Whether the shader declares it.
    bool HasProperty(PropertyId id) const;

    void SetFloat(PropertyId id, float value) { values.SetFloat(id, value); }
    void SetInt(PropertyId id, int value) { values.SetInt(id, value); }
    void SetVector(PropertyId id, const Vector4& value) { values.SetVector(id, value); }
    void SetColor(PropertyId id, const Color& value) { values.SetColor(id, value); }
    void SetMatrix(PropertyId id, const Matrix4x4& value) { values.SetMatrix(id, value); }
    void SetTexture(PropertyId id, const Handle<Texture>& value) { values.SetTexture(id, value); }
    void SetTextureScale(PropertyId id, Vector2 scale);
    void SetTextureOffset(PropertyId id, Vector2 offset);

    /// The material's value, else the shader's default, else zero.
    float GetFloat(PropertyId id) const { return HolderOf(id).GetFloat(id); }
    int GetInt(PropertyId id) const { return HolderOf(id).GetInt(id); }
    Vector4 GetVector(PropertyId id) const { return HolderOf(id).GetVector(id); }
    Color GetColor(PropertyId id) const { return HolderOf(id).GetColor(id); }
    Matrix4x4 GetMatrix(PropertyId id) const { return values.GetMatrix(id); }
    Handle<Texture> GetTexture(PropertyId id) const { return values.GetTexture(id); }
    Vector2 GetTextureScale(PropertyId id) const { return GetScaleOffset(id).XY(); }
    Vector2 GetTextureOffset(PropertyId id) const { return GetScaleOffset(id).ZW(); }

    /// "_Color" and "_MainTex".
    Color GetMainColor() const;
    void SetMainColor(const Color& value);
    Handle<Texture> GetMainTexture() const;
    void SetMainTexture(const Handle<Texture>& value);

    void EnableKeyword(PropertyId keyword) { values.SetKeyword(keyword, true); }
    void DisableKeyword(PropertyId keyword) { values.SetKeyword(keyword, false); }
    bool IsKeywordEnabled(PropertyId keyword) const { return values.IsKeywordEnabled(keyword); }
    std::vector<std::string> GetShaderKeywords() const { return values.GetKeywordNames(); }
    void SetShaderKeywords(const std::vector<std::string>& keywords) { values.SetKeywordNames(keywords); }

    /// All that is set, for arrays and buffers too.
    MaterialPropertyBlock& GetValues() { return values; }
    const MaterialPropertyBlock& GetValues() const { return values; }

protected:
    void Fields(FieldArchive& archive) override;

private:
    const MaterialPropertyBlock& HolderOf(PropertyId id) const;
    Vector4 GetScaleOffset(PropertyId id) const;

    Handle<Shader> shader;
    int renderQueue = -1;
    MaterialPropertyBlock values;
};

}  // namespace Vellum
