#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/enum_names.h"
#include "client/loading/load_types.h"
#include "engine/assets/settings_asset.h"

namespace Lightfoot {

/// Which shaders are warmed up, and in which order. The cooker writes it.
class ShaderWarmupSetting : public SettingsAsset {
    VELLUM_CLASS(ShaderWarmupSetting, SettingsAsset)
public:
    LIGHTFOOT_MEMBER_ENUM(ShaderGroup, int, RolePhong, RolePbr, MapPhong, MapPbr, Effect, Other);

    struct MaterialGroupItem {
        ShaderGroup group = ShaderGroup::Other;
        std::string name;
    };

    struct VariantItem {
        std::string shaderName;
    };

    /// The name, without ".mat", of the material by which a shader is warmed up.
    static std::string GetMaterialName(std::string_view shaderName);

    std::vector<MaterialGroupItem> materialGroups;
    std::vector<VariantItem> shaderVariants;

protected:
    void Fields(FieldArchive& archive) override;
};

/// Compiles the shader variants that the game is known to need while the player chooses a role, a slice at a time, so
/// that the first seconds in the world do not stutter. Times are in seconds. Main thread only.
class ShaderWarmup {
public:
    static constexpr std::string_view kCollectionName = "allvariants.shadervariants";
    static constexpr std::string_view kSettingName = "shaderwarmup.asset";

    /// With the bundle "shaders". Without it, or without the setting, there is nothing to do.
    static void Initialize(const BundlePtr& bundle);
    static void Clear();

    /// A start after a stop goes on with what is left.
    static void StartWarmup(float delay, float interval);
    static void StopWarmup();
    static void Update();
};

}  // namespace Lightfoot
