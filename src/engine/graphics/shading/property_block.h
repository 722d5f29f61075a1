#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/enum_names.h"
#include "base/handle.h"
#include "engine/graphics/shading/property_id.h"
#include "engine/math/color.h"
#include "engine/math/matrix.h"

namespace Vellum {

class ConstantBuffer;
class FieldArchive;
class Object;
class Texture;

/// Colours differ from other numbers only in that they are converted for the linear colour space.
LIGHTFOOT_ENUM(PropertyValueKind, uint8_t, Numbers, Color, Resource);

/// One value as it is stored: by name, since ids differ from run to run.
struct StoredPropertyValue {
    std::string name;
    PropertyValueKind kind = PropertyValueKind::Numbers;
    std::vector<float> numbers;
    Handle<Object> resource;
};

void Fields(FieldArchive& archive, StoredPropertyValue& value);

/// Shader values and keywords by id: those of one draw, of a material, or the global ones. Whoever is handed a block
/// copies it. A value that is not set reads as zero. Setting, clearing and copying reuse the block's memory.
class MaterialPropertyBlock {
public:
    struct Entry {
        PropertyId id;
        PropertyValueKind kind = PropertyValueKind::Numbers;
        uint32_t offset = 0;
        uint32_t count = 0;
        uint32_t capacity = 0;
        /// Equal stamps mean equal values, in whichever block.
        uint64_t stamp = 0;
        Handle<Object> resource;
    };

    void SetFloat(PropertyId id, float value) { SetNumbers(id, {&value, 1}); }
    void SetInt(PropertyId id, int value) { SetFloat(id, static_cast<float>(value)); }
    void SetVector(PropertyId id, const Vector4& value) { SetVectorArray(id, {&value, 1}); }
    void SetColor(PropertyId id, const Color& value);
    void SetMatrix(PropertyId id, const Matrix4x4& value) { SetMatrixArray(id, {&value, 1}); }
    void SetFloatArray(PropertyId id, std::span<const float> values) { SetNumbers(id, values); }
    void SetVectorArray(PropertyId id, std::span<const Vector4> values);
    void SetMatrixArray(PropertyId id, std::span<const Matrix4x4> values);
    /// An empty or destroyed texture lets the next place in the lookup order show through.
    void SetTexture(PropertyId id, const Handle<Texture>& texture);
    void SetConstantBuffer(PropertyId id, const Handle<ConstantBuffer>& buffer);

    float GetFloat(PropertyId id) const;
    int GetInt(PropertyId id) const { return ToInt(GetFloat(id)); }
    Vector4 GetVector(PropertyId id) const;
    Color GetColor(PropertyId id) const { return ToColor(GetVector(id)); }
    Matrix4x4 GetMatrix(PropertyId id) const;
    Handle<Texture> GetTexture(PropertyId id) const;
    bool HasProperty(PropertyId id) const { return Find(id) != nullptr; }

    /// A keyword is on for a draw when any of its blocks has it on.
    void SetKeyword(PropertyId keyword, bool isOn);
    bool IsKeywordEnabled(PropertyId keyword) const;
    std::span<const PropertyId> GetKeywords() const { return keywords; }
    std::vector<std::string> GetKeywordNames() const;
    void SetKeywordNames(const std::vector<std::string>& names);

    /// Takes over all that the other block has set, and keeps the rest.
    void Merge(const MaterialPropertyBlock& other);
    void Clear();
    bool IsEmpty() const { return entries.empty() && keywords.empty(); }

    /// Null when the value is not set. Good until the block changes.
    const Entry* Find(PropertyId id) const;
    std::span<const float> GetNumbers(const Entry& entry) const { return {numbers.data() + entry.offset, entry.count}; }

    /// Equal versions mean equal contents, in whichever block. An empty block may have 0.
    uint64_t GetVersion() const { return version; }

    friend void Fields(FieldArchive& archive, MaterialPropertyBlock& block);

private:
    void SetNumbers(PropertyId id, std::span<const float> values, PropertyValueKind kind = PropertyValueKind::Numbers);
    void SetResource(PropertyId id, const Handle<Object>& resource);
    void CopyNumbers(PropertyId id, std::span<float> out) const;
    Entry& FindOrAdd(PropertyId id);

    /// In order of id.
    std::vector<Entry> entries;
    std::vector<float> numbers;
    std::vector<PropertyId> keywords;
    uint64_t version = 0;
};

}  // namespace Vellum
