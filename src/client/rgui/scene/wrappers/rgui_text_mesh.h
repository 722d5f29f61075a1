#pragma once

#include "client/loading/bundles/bundle_hold.h"
#include "client/rgui/scene/wrappers/rgui_record_wrapper.h"
#include "engine/text/text_mesh.h"

namespace Lightfoot {

struct TextMeshItem {
    int32_t textStrId = -1;
    float offsetZ = 0.0f;
    float characterSize = 1.0f;
    float lineSpacing = 1.0f;
    float tabSize = 4.0f;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    int16_t fontSize = 0;
    FontStyle fontStyle = FontStyle::Normal;
    bool richText = true;
    int32_t fontNameId = -1;
};

void Fields(RGUIArchive& archive, TextMeshItem& item);

/// Sets the node's 3D text from its record. The font is taken at awake, and only if the font bundle is open then; the
/// bundle then stays open until another font takes its place or the component is released, when the text mesh lets go
/// of the font too.
class RGUITextMesh final : public RGUIRecordWrapper<TextMesh, TextMeshItem> {
public:
    void SetText(const std::string& text) { GetWrapped()->SetText(text); }
    void OnAwakeInNodeTree() override;
    void Release() override;

private:
    void Apply(TextMesh& textMesh, const TextMeshItem& item) override;
    void ApplyDefaults(TextMesh& textMesh) override;
    void Clean(TextMesh& textMesh) override;

    std::string fontAssetName;
    BundleHold fontBundle;
};

}  // namespace Lightfoot
