#pragma once

#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "engine/scene/component.h"
#include "engine/text/text_settings.h"

namespace Vellum {
class Material;
}

namespace Lightfoot {

/// How a text of the engine's UI is set. The initial values are the default settings.
struct UIFontData {
    Handle<Font> font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool alignByGeometry = false;
    bool richText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
};

void Fields(FieldArchive& archive, UIFontData& data);

/// The table in which the components of one engine-UI object look up their texts, colours and fonts by index.
/// This base holds nothing.
class UIData : public Component {
    VELLUM_CLASS(UIData, Component)
public:
    virtual std::string_view GetString(int /*index*/) { return {}; }
    virtual Handle<Material> GetMaterial(int /*index*/) { return nullptr; }
    virtual Color GetColor(int /*index*/) { return Color::kWhite; }
    virtual UIFontData GetFontData(int index);
};

/// The packed form of the table. An index that it lacks gives the empty string, white or the default font settings.
class UIDataAttach final : public UIData {
    VELLUM_CLASS(UIDataAttach, UIData)
public:
    /// Finds the strings in the buffer, once. A damaged buffer is logged, and gives the strings before the damage.
    void TryInitialize();

    std::string_view GetString(int index) override;
    Color GetColor(int index) override;
    UIFontData GetFontData(int index) override;

    /// An int32 count, then each string behind its int16 length. It must not change after the first read.
    Bytes stringBuffer;
    std::vector<Color> colors;
    std::vector<UIFontData> fontDatas;

private:
    void Fields(FieldArchive& archive) override;

    bool isInitialized = false;
    std::vector<std::string_view> strings;
};

}  // namespace Lightfoot
