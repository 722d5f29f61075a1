#pragma once

#include <string>
#include <vector>

#include "engine/assets/settings_asset.h"
#include "engine/graphics/shading/material.h"

namespace Lightfoot {

/// A material's optional effects (grey, dissolve, clipping and so on) are bits of one integer, "_PostEffectType",
/// behind one keyword, so that they cost one shader variant and not one each. This asset names the bits; the one that
/// was loaded last is in use. A material without the property is left alone. Main thread only.
class OptimizeShaderKeywordAsset final : public SettingsAsset {
    VELLUM_CLASS(OptimizeShaderKeywordAsset, SettingsAsset)
public:
    struct Keyword {
        int mask = 0;
        std::string key;
    };

    static Handle<OptimizeShaderKeywordAsset> Instance();

    /// Unloads the asset in use. Until the next is loaded, switching by name does nothing.
    static void ClearInstance();

    /// `isSingle` switches all other bits off. An unknown name is logged.
    static void EnableKeyword(const Handle<Material>& material, std::string_view key, bool isSingle);
    static void EnableKeyword(const Handle<Material>& material, int mask, bool isSingle);
    static void DisableKeyword(const Handle<Material>& material, std::string_view key);
    static void DisableKeyword(const Handle<Material>& material, int mask);
    static void DisablePostEffect(const Handle<Material>& material);
    static bool TryGetMask(std::string_view key, int& mask);

    /// The empty name, and 0, for what the asset does not hold.
    std::string GetKeyword(int mask) const;
    int GetKeywordMask(std::string_view key) const;

    std::vector<Keyword> keywords;

private:
    void Fields(FieldArchive& archive) override;
    void OnEnable() override;
    const Keyword* Find(std::string_view key) const;
};

/// The ids of properties that several effects set.
class ShaderProperty {
public:
    static PropertyId MainColor();
};

}  // namespace Lightfoot
