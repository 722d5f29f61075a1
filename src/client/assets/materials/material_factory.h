#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "client/assets/materials/material_table.h"
#include "client/assets/materials/material_texture.h"
#include "client/loading/load_types.h"
#include "engine/graphics/shading/material.h"

namespace Lightfoot {

/// The half of MaterialDatas that turns records into materials, and recycles those. It does not know who holds one.
/// Every id that it is given must be one that it Serves.
class MaterialFactory {
public:
    explicit MaterialFactory(MaterialTable source = {});

    void LoadTemplates(RGUIAssetBundle& shaderBundle);

    /// Destroys the templates and all that was given back.
    void DestroyMaterials();

    bool Serves(int materialId) const { return materialId > 0 && std::cmp_less(materialId, table.matDatas.size()); }
    const MaterialTable& GetTable() const { return table; }
    MaterialTextures GetTextures(int materialId);

    Handle<Material> Make(int materialId);
    /// With the textures of `shared`, which was made from the same id.
    Handle<Material> MakeClone(int materialId, const Material& shared);

    void GiveBack(int materialId, const Handle<Material>& material);
    /// Resets the material that was given back last, which makes it available again.
    void CleanUpOne();
    int GetPoolCount() const { return poolMaterialCount; }

private:
    struct ShaderItem {
        Handle<Shader> shader;
        Handle<Material> material;
        std::vector<PropertyId> textureNameIds;
        std::vector<Handle<Material>> pool;
    };

    struct CleanupMaterialItem {
        int materialId = 0;
        Handle<Material> material;
    };

    ShaderItem& ShaderOf(int materialId) { return shaders[table.matDatas[materialId].shaderIndex]; }
    Handle<Material> TakePooled(ShaderItem& shader);
    void SetMaterialData(Material& material, int materialId) const;
    void SetProperty(Material& material, const MaterialTable::PropertyItem& item) const;
    void ResetToTemplate(Material& material, int materialId) const;

    MaterialTable table;
    // These three run parallel to the table's lists.
    std::vector<PropertyId> propertyIdPools;
    std::vector<std::vector<std::string>> keywordsPools;
    std::vector<ShaderItem> shaders;

    std::unordered_map<int, std::vector<MaterialTexture>> materialAttachTextureDic;
    std::vector<CleanupMaterialItem> cleanupList;
    int poolMaterialCount = 0;
};

}  // namespace Lightfoot
