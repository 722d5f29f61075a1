#pragma once

#include <string>
#include <vector>

#include "client/loading/load_types.h"
#include "engine/assets/settings_asset.h"

namespace Lightfoot {

/// The texts whose characters are rasterised ahead of need.
class TextWarmupSetting : public SettingsAsset {
    VELLUM_CLASS(TextWarmupSetting, SettingsAsset)
public:
    struct TextItem {
        /// Only for the log: all texts are made with the default font.
        std::string fontName;
        int fontSize = 0;
        std::string content;
    };

    std::vector<TextItem> textList;

protected:
    void Fields(FieldArchive& archive) override;
};

/// Lays prepared texts out once, a slice at a time and the shortest first, so that their characters are in the default
/// font's texture before a view needs them. It waits for that font. Times are in seconds. Main thread only.
class TextWarmup {
public:
    /// With the bundle "misc/bundle". Without it, or without the setting, there is nothing to do.
    static void Initialize(const BundlePtr& bundle);
    static void Clear();

    /// A start after a stop goes on with what is left.
    static void StartWarmup(float delay, float interval);
    static void StopWarmup();
    static void Update();
};

}  // namespace Lightfoot
