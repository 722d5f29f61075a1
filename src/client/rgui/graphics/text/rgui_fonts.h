#pragma once

#include <string>
#include <string_view>

#include "client/rgui/core/components/rgui_com.h"

namespace Vellum {
class Font;
class Text;
}  // namespace Vellum

namespace Lightfoot {

class RGUIText;

/// Turns a font's name and a language into a font, which stays until the stop. Any name but those of the default and
/// the mini font is that of an art font: a bitmap font that all languages share. Main thread only.
class RGUIFonts {
public:
    static constexpr std::string_view defaultTTFNameWithExtenstion = "gamefont.ttf";

    /// Built into the package, for Chinese only.
    static constexpr std::string_view minTTFName = "gamefont_min.ttf";

    static void Initialize();

    /// Starts the downloads that have been asked for.
    static void Update();
    static void OnGameStop();

    // While the font's bundle is on its way these answer nothing, and the text is given the font when it arrives.
    static Handle<Font> GetOrLoadFont(RGUIText& text, std::string_view fontName, int langType);
    static Handle<Font> GetOrLoadFont(const Handle<Text>& text, std::string_view fontName, int langType);
    static Handle<Font> GetOrLoadDefaultFont(const Handle<Text>& text, int langType);

    /// The bundle of the default font in the language in use.
    static std::string GetUseDefaultTTFAbName();

    static bool IsMiniTTF(std::string_view fontName) { return fontName == minTTFName; }
    static bool IsArtFont(std::string_view fontName);

    /// Outside Chinese, the default font stands in for the mini font.
    static std::string ConvertToLoadFontName(std::string_view fontName);
    static std::string GetFontAbName(std::string_view fontName, int langType, bool isArtFont);

    /// The font's name in its bundle.
    static std::string GetLangFontName(std::string_view fontName, int langType, bool isArtFont);
};

/// Marks a text's kind of font in templates. It does nothing: a text chooses its font by name.
class RGUIFontAttach final : public RGUICom {
public:
    LIGHTFOOT_MEMBER_ENUM(RGUIFontType, int, DefaultTTF, ArtFont, BuildinMinTTF, MainSceneDefaultTTF, MaxCount);

    void GetInspectorInfo(RGUIFontType& fontType) const { fontType = this->fontType; }

private:
    /// The record's kind is not taken: texts choose their fonts by their own font names.
    RGUIFontType fontType = RGUIFontType::DefaultTTF;
};

struct FontAttachItem {
    RGUIFontAttach::RGUIFontType fontType = RGUIFontAttach::RGUIFontType::DefaultTTF;
};

void Fields(RGUIArchive& archive, FontAttachItem& item);

}  // namespace Lightfoot
