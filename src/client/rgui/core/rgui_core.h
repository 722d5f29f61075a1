#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "client/rgui/core/com_type.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace Vellum {
class Font;
}

namespace Lightfoot {

class RGUIData;

/// The catalogue of component types: their groups, the engine classes behind the first 25, and component group ids.
/// The default materials are those of CanvasMaterials.
class RGUICore {
public:
    static constexpr int pixelPixelsPerUnit = 100;
    static constexpr Vector2 vector2OneHalf{0.5f, 0.5f};

    /// Stored by the font service whenever it loads the default font, and cleared at its stop.
    static const Handle<Font>& defaultFont;
    static void SetDefaultFont(const Handle<Font>& font);

    static constexpr ComType layoutGroupTypes[] = {ComType::GridLayoutGroup,   ComType::DirectionLayoutGroup,
                                                   ComType::FlowLayoutGroup2,  ComType::ContentSizeFitter,
                                                   ComType::RadialLayoutGroup, ComType::CircleLayoutGroup};
    static constexpr ComType meshModiferTypes[] = {ComType::UIGradient,   ComType::Shadow,        ComType::Outline,
                                                   ComType::UITextExpand, ComType::UITextSpacing, ComType::VerticalText,
                                                   ComType::LetterSpacing};
    static constexpr ComType selectableTypes[] = {ComType::Button,     ComType::InputField,       ComType::Slider,
                                                  ComType::Toggle,     ComType::AccordionElement, ComType::DropDown,
                                                  ComType::DropDownEx, ComType::Scrollbar};

    /// In the order in which a node lists its renderers.
    static constexpr ComType rendererTypes[] = {ComType::ParticleSystem, ComType::TrailRenderer,
                                                ComType::LineRenderer,   ComType::SkinnedMeshRenderer,
                                                ComType::MeshRenderer,   ComType::SpriteRenderer};
    static constexpr ComType requireCanvasRendererTypes[] = {ComType::Image,     ComType::RawImage,   ComType::Text,
                                                             ComType::EmojiText, ComType::SrpGraphic, ComType::UIBlock};
    static constexpr ComType requireRectTransformTypes[] = {
        ComType::Image, ComType::RawImage, ComType::Text, ComType::EmojiText, ComType::Canvas, ComType::CanvasScaler};

    /// Blocks and circle images are not among them, so grey and the test for unmaskable graphics pass those by.
    static constexpr ComType graphicTypes[] = {
        ComType::Image,     ComType::RawImage,        ComType::Text,
        ComType::EmojiText, ComType::SkeletonGraphic, ComType::SkeletonGhostRenderer,
        ComType::UIEffect,  ComType::SrpGraphic};
    static constexpr ComType textTypes[] = {ComType::Text, ComType::EmojiText};

    /// Finds the engine's classes, which must be registered by now.
    static void Initialize();

    // Inline, since a component block asks five of them for each component that it takes.
    static bool IsLayoutGroup(ComType type) { return IsAmong<layoutGroupTypes>(type); }
    static bool IsMeshModifer(ComType type) { return IsAmong<meshModiferTypes>(type); }
    static bool IsSelectable(ComType type) { return IsAmong<selectableTypes>(type); }
    static bool IsRenderer(ComType type) { return IsAmong<rendererTypes>(type); }
    static bool IsGraphic(ComType type) { return IsAmong<graphicTypes>(type); }
    static bool IsText(ComType type) { return IsAmong<textTypes>(type); }
    static bool IsRequireCanvasRenderer(ComType type) { return IsAmong<requireCanvasRendererTypes>(type); }
    static bool IsRequireRectTransform(ComType type) { return IsAmong<requireRectTransformTypes>(type); }

    /// Throws for a type that wraps no engine component.
    static const ObjectClass& GetVellumComponentType(ComType type);
    static bool IsVellumComponentType(const ObjectClass& componentClass);
    /// Whether the class is one of the 25 types or a base of one, such as the renderer's or the behaviour's.
    static bool IsVellumComponentTypeOrBase(const ObjectClass& componentClass);
    static std::optional<ComType> TryConvertVellumComToRGUICom(const ObjectClass& componentClass);

    // What is not one of the engine's 25 types adds nothing to a group id.
    static int CalcComponentGroupId(std::span<const ObjectClass* const> componentClasses);
    static int CalcComponentGroupId(std::span<Component* const> components);
    static int CalcComponentGroupId(std::span<const ComType> types);

    /// Of a component block of a data file. Only the engine types that lead the block count.
    static int GetComponentGroupId(int rguiDataId, int comblockId);
    static int GetComponentGroupId(const RGUIData& data, int comblockId);

    // Both ascend, and stay good for the life of the process.

    /// Excluding the transform leaves out the plain one only.
    static std::span<const ObjectClass* const> GetComponentTypes(int componentGroupId, bool isExcludeTransform);
    static std::span<const ComType> GetComTypes(int componentGroupId);

private:
    /// Membership by the number of a type. It has room for any byte, since types come from files.
    using TypeSet = std::array<bool, UINT8_MAX + 1>;

    static constexpr TypeSet ToSet(std::span<const ComType> types) {
        TypeSet set{};
        for (const ComType type : types) {
            set[ToUnderlying(type)] = true;
        }
        return set;
    }

    template <const auto& kTypes>
    static bool IsAmong(ComType type) {
        static constexpr TypeSet kSet = ToSet(kTypes);
        return kSet[ToUnderlying(type)];
    }
};

}  // namespace Lightfoot
