/*
 * Builds materials from table records and recycles them per shader. Make and MakeClone take a
 * material from the shader's pool or create one, then write the record's render queue, keywords
 * and properties to it. GiveBack only queues a material; CleanUpOne later resets it to its
 * template's values and moves it to the pool. The constructor prepares the lookups that follow
 * from the table alone, while LoadTemplates must have supplied the shaders before a material is
 * made.
 */
#include "client/assets/materials/material_factory.h"

#include "base/log.h"
#include "base/strings.h"
#include "client/loading/bundles/rgui_asset_bundle.h"

namespace Lightfoot {
namespace {

using PropertyType = MaterialTable::PropertyType;

// Counted for one shader, not in total. With 1000 in its pool, the next material of that shader is
// destroyed instead.
constexpr size_t kMaxPooledPerShader = 1000;

// Runs when the templates load, so that MakeClone need not walk through the shader's properties
// for each clone.
std::vector<PropertyId> ListTextureProperties(const Shader& shader) {
    std::vector<PropertyId> ids;
    for (const ShaderProperty& property : shader.GetProperties()) {
        if (property.type == ShaderPropertyType::Texture) {
            ids.push_back(property.id);
        }
    }
    return ids;
}

}  // namespace

// The member `table` is declared before `shaders`, so it already holds the moved data when its
// shader count is read.
MaterialFactory::MaterialFactory(MaterialTable source) : table(std::move(source)), shaders(table.shaders.size()) {
    for (const MaterialTable::PropertyName& property : table.propertyNames) {
        propertyIdPools.emplace_back(property.name);
    }
    for (const MaterialTable::KeywordList& list : table.keywordsPools) {
        // Repeated or trailing spaces give no empty keywords: "A  B " becomes A and B.
        const std::vector<std::string_view> keywords = Split(list.text, ' ', EmptyPieces::Drop);
        keywordsPools.emplace_back(keywords.begin(), keywords.end());
    }
}

void MaterialFactory::LoadTemplates(RGUIAssetBundle& shaderBundle) {
    for (size_t index = 0; index < shaders.size(); ++index) {
        const std::string assetName = MaterialTable::GetTemplateName(table.shaders[index].name) + ".mat";
        ShaderItem& item = shaders[index];
        item.material = shaderBundle.LoadAsset<Material>(assetName);
        if (!item.material || !item.material->GetShader()) {
            Log::Error("[MaterialDatas] Initialize失败， 找不到对应的材质球，{0}, {1}", index, assetName);
            // The slot keeps its place with an empty shader, because records address shaders by
            // index.
            continue;
        }
        item.shader = item.material->GetShader();
        item.textureNameIds = ListTextureProperties(*item.shader);
    }
}

// Keeps the table, the property ids, the keyword lists and the number of shader slots. The slots
// are left empty, and LoadTemplates can fill them again.
void MaterialFactory::DestroyMaterials() {
    for (const CleanupMaterialItem& item : std::exchange(cleanupList, {})) {
        Object::DestroyImmediate(item.material);
    }
    for (ShaderItem& shader : shaders) {
        Object::DestroyImmediate(shader.material);
        std::ranges::for_each(shader.pool, Object::DestroyImmediate);
        shader = {};
    }
    poolMaterialCount = 0;
}

MaterialTextures MaterialFactory::GetTextures(int materialId) {
    // Built at the first request for an id and then kept. An id without textures gets an empty
    // list, which is kept as well.
    const auto [entry, isNew] = materialAttachTextureDic.try_emplace(materialId);
    if (isNew) {
        for (const uint16_t index : table.matDatas[materialId].textureIndices) {
            const MaterialTable::TextureItem& item = table.texturePools[index];
            entry->second.push_back({table.propertyNames[item.nameIndex].strId, item.guidStrId, item.guidStrIdLod1});
        }
    }
    return entry->second;
}

Handle<Material> MaterialFactory::Make(int materialId) {
    ShaderItem& shader = ShaderOf(materialId);
    Handle<Material> material = TakePooled(shader);
    if (!material) {
        material = Material::Create(shader.shader);
    }
    SetMaterialData(*material, materialId);
    return material;
}

Handle<Material> MaterialFactory::MakeClone(int materialId, const Material& shared) {
    ShaderItem& shader = ShaderOf(materialId);
    const Handle<Material> pooled = TakePooled(shader);
    const Handle<Material> clone = pooled ? pooled : Material::Create(shared);
    SetMaterialData(*clone, materialId);
    // A newly created clone was copied from `shared`, but a pooled one lost its textures in
    // ResetToTemplate. Copying after SetMaterialData leaves the clone with the scale and offset
    // that `shared` has now.
    if (pooled) {
        for (const PropertyId id : shader.textureNameIds) {
            if (const Handle<Texture> texture = shared.GetTexture(id)) {
                clone->SetTexture(id, texture);
                clone->SetTextureScale(id, shared.GetTextureScale(id));
                clone->SetTextureOffset(id, shared.GetTextureOffset(id));
            }
        }
    }
    return clone;
}

void MaterialFactory::GiveBack(int materialId, const Handle<Material>& material) {
    // Nothing is reset yet, so the material keeps its holder's values until its turn comes in
    // CleanUpOne.
    cleanupList.push_back({materialId, material});
}

void MaterialFactory::CleanUpOne() {
    if (cleanupList.empty()) {
        return;
    }
    // Works from the back: of ids 3, 5 and 9, given back in that order, 9 is reset first.
    const CleanupMaterialItem item = std::move(cleanupList.back());
    cleanupList.pop_back();
    ShaderItem& shader = ShaderOf(item.materialId);
    // A material destroyed by somebody else while it was queued does not enter the pool either.
    if (!item.material || shader.pool.size() >= kMaxPooledPerShader) {
        Object::DestroyImmediate(item.material);
        return;
    }
    // Its holder may have given it another shader.
    item.material->SetShader(shader.shader);
    ResetToTemplate(*item.material, item.materialId);
    shader.pool.push_back(item.material);
    // Changes with each push and pop, so it stays equal to the sum of the pool sizes.
    ++poolMaterialCount;
}

// Drops handles whose material is gone and takes them off the count. Empty when nothing usable is
// left, upon which the caller creates a material.
Handle<Material> MaterialFactory::TakePooled(ShaderItem& shader) {
    Handle<Material> material;
    // A clone that is released twice is destroyed, and may be in the pool by then.
    while (!material && !shader.pool.empty()) {
        material = std::move(shader.pool.back());
        shader.pool.pop_back();
        --poolMaterialCount;
    }
    return material;
}

// The id picks a record, whose indices pick a keyword list and a property list. Queue and keywords
// are written for each material that is handed out, so ResetToTemplate can leave both alone.
void MaterialFactory::SetMaterialData(Material& material, int materialId) const {
    const MaterialTable::MaterialDataItem& record = table.matDatas[materialId];
    material.SetRenderQueue(record.renderQueue);
    material.SetShaderKeywords(keywordsPools[record.keywordIndex]);
    for (const MaterialTable::PropertyItem& item : table.propertiesPools[record.propertiePoolIndex].items) {
        SetProperty(material, item);
    }
}

void MaterialFactory::SetProperty(Material& material, const MaterialTable::PropertyItem& item) const {
    const PropertyId id = propertyIdPools[item.nameIndex];
    // A float stands in the item itself; the other types hold an index into float4Pools.
    switch (item.type) {
        case PropertyType::Float:
            material.SetFloat(id, item.value);
            break;
        case PropertyType::Color:
            material.SetColor(id, ToColor(table.float4Pools[item.float4Index]));
            break;
        case PropertyType::Vector:
            material.SetVector(id, table.float4Pools[item.float4Index]);
            break;
        case PropertyType::ScaleOffset:
            // The item names the texture property, whose scale and offset are stored under a
            // second id derived from it.
            material.SetVector(id.GetScaleOffsetId(), table.float4Pools[item.float4Index]);
            break;
    }
}

// The clearing has to come first, or it would wipe the template values that are written after it.
void MaterialFactory::ResetToTemplate(Material& material, int materialId) const {
    // Besides the textures this takes off the values that the shader does not declare, which no template would reset.
    material.GetValues().Clear();
    const MaterialTable::ShaderRecord& shader = table.shaders[table.matDatas[materialId].shaderIndex];
    for (const MaterialTable::PropertyItem& item : table.propertiesPools[shader.propertiePoolIndex].items) {
        // A pooled material therefore carries no scale and offset from its template;
        // SetMaterialData writes those of its next record.
        if (item.type != PropertyType::ScaleOffset) {
            SetProperty(material, item);
        }
    }
}

}  // namespace Lightfoot
