#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/record_archive.h"
#include "engine/math/vector.h"

namespace Lightfoot {

/// The material table as the init-config pack stores it. What many materials have in common lies in pools, which the
/// records name by index. A material's id is its index in `matDatas`.
struct MaterialTable {
    enum class PropertyType : uint8_t { Float, Color, Vector, ScaleOffset };

    struct PropertyName {
        std::string name;
        int32_t strId = 0;
    };

    /// A Float has `value`, and the other types have `float4Index`. Types unknown to this client are passed over.
    struct PropertyItem {
        int16_t nameIndex = 0;
        PropertyType type = PropertyType::Float;
        float value = 0;
        int32_t float4Index = 0;
    };

    struct PropertySet {
        std::vector<PropertyItem> items;
    };

    struct TextureItem {
        int16_t nameIndex = 0;
        int32_t guidStrId = 0;
        int32_t guidStrIdLod1 = 0;
    };

    struct KeywordList {
        /// Separated by single spaces.
        std::string text;
    };

    struct ShaderRecord {
        std::string name;
        /// The values to which its released materials are reset.
        int16_t propertiePoolIndex = 0;
    };

    struct MaterialDataItem {
        int16_t shaderIndex = 0;
        int16_t propertiePoolIndex = 0;
        int16_t keywordIndex = 0;
        int16_t renderQueue = 0;
        std::vector<uint16_t> textureIndices;
    };

    struct MiscMaterial {
        int32_t assetNameStrId = 0;
        int32_t materialId = 0;
    };

    /// Nothing when the bytes are cut short or an index leads nowhere.
    static std::optional<MaterialTable> Read(ByteSpan bytes);

    /// The name, without ".mat", of a shader's template material in the bundle "shaders".
    static std::string GetTemplateName(std::string_view shaderName);

    /// Shows `visit` the list of each section, in the stored order.
    template <class Visit>
    void ForEachSection(Visit visit) {
        visit(propertyNames);
        visit(float4Pools);
        visit(propertiesPools);
        visit(texturePools);
        visit(keywordsPools);
        visit(shaders);
        visit(matDatas);
        visit(miscAbMaterials);
    }

    std::vector<PropertyName> propertyNames;
    std::vector<Vector4> float4Pools;
    std::vector<PropertySet> propertiesPools;
    std::vector<TextureItem> texturePools;
    std::vector<KeywordList> keywordsPools;
    std::vector<ShaderRecord> shaders;
    std::vector<MaterialDataItem> matDatas;
    std::vector<MiscMaterial> miscAbMaterials;
};

template <class Archive>
void Fields(Archive& archive, MaterialTable::PropertyName& record) {
    archive.String("name", record.name, kAsInt16);
    archive.Value("strId", record.strId);
}

template <class Archive>
void Fields(Archive& archive, MaterialTable::PropertyItem& item) {
    archive.Value("nameIndex", item.nameIndex);
    archive.Value("type", item.type);
    if (item.type == MaterialTable::PropertyType::Float) {
        archive.Value("value", item.value);
    } else {
        archive.Value("float4Index", item.float4Index);
    }
}

template <class Archive>
void Fields(Archive& archive, MaterialTable::PropertySet& set) {
    archive.Array("items", set.items, kAsInt16);
}

template <class Archive>
void Fields(Archive& archive, MaterialTable::TextureItem& item) {
    archive.Value("nameIndex", item.nameIndex);
    archive.Value("guidStrId", item.guidStrId);
    archive.Value("guidStrIdLod1", item.guidStrIdLod1);
}

template <class Archive>
void Fields(Archive& archive, MaterialTable::KeywordList& list) {
    archive.String("text", list.text, kAsInt16);
}

template <class Archive>
void Fields(Archive& archive, MaterialTable::ShaderRecord& record) {
    archive.String("name", record.name, kAsInt16);
    archive.Value("propertiePoolIndex", record.propertiePoolIndex);
}

template <class Archive>
void Fields(Archive& archive, MaterialTable::MaterialDataItem& item) {
    archive.Value("shaderIndex", item.shaderIndex);
    archive.Value("propertiePoolIndex", item.propertiePoolIndex);
    archive.Value("keywordIndex", item.keywordIndex);
    archive.Value("renderQueue", item.renderQueue);
    archive.Array("textureIndices", item.textureIndices, kAsByte);
}

template <class Archive>
void Fields(Archive& archive, MaterialTable::MiscMaterial& record) {
    archive.Value("assetNameStrId", record.assetNameStrId);
    archive.Value("materialId", record.materialId);
}

}  // namespace Lightfoot
