// The panels of the RGUI graphics: the canvas and the renderers, images, text and its modifiers, masks, picture and
// mesh attachments, and effects.

#include "client/assets/renderers/renderer_visibles.h"
#include "client/devtools/inspector/entity_panel_rows.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "client/rgui/graphics/attach/rgui_image_attach.h"
#include "client/rgui/graphics/attach/rgui_material_attach.h"
#include "client/rgui/graphics/attach/rgui_mesh_attach.h"
#include "client/rgui/graphics/attach/rgui_raw_image_attach.h"
#include "client/rgui/graphics/attach/rgui_sprite_attach.h"
#include "client/rgui/graphics/canvas/rgui_canvas.h"
#include "client/rgui/graphics/canvas/rgui_canvas_scaler.h"
#include "client/rgui/graphics/effects/rgui_effect.h"
#include "client/rgui/graphics/effects/rgui_skeleton_graphic.h"
#include "client/rgui/graphics/effects/rgui_srp_effect.h"
#include "client/rgui/graphics/graphic/rgui_block_polygon.h"
#include "client/rgui/graphics/graphic/rgui_grey.h"
#include "client/rgui/graphics/graphic/rgui_srp_graphic.h"
#include "client/rgui/graphics/images/rgui_circle_images.h"
#include "client/rgui/graphics/images/rgui_image.h"
#include "client/rgui/graphics/images/rgui_raw_image.h"
#include "client/rgui/graphics/masks/rgui_mask.h"
#include "client/rgui/graphics/masks/rgui_rect_mask_2d.h"
#include "client/rgui/graphics/text/emoji/rgui_emoji_text.h"
#include "client/rgui/graphics/text/modifiers/rgui_gradient.h"
#include "client/rgui/graphics/text/modifiers/rgui_shadow.h"
#include "client/rgui/graphics/text/modifiers/rgui_text_placement.h"
#include "client/rgui/graphics/text/rgui_fonts.h"
#include "client/rgui/graphics/text/rgui_text.h"
#include "engine/graphics/renderers/renderer.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_renderer.h"

namespace Lightfoot {
namespace {

using Layout = RGUIRuntimeDebugWindow::EditorGUILayout;
using Indent = RGUIRuntimeDebugWindow::EditorGUI;
using RenderingReason = RendererVisibles::RenderingReason;

constexpr int kReasonBits = 8;

/// The lowest reason whose bit is set; None when none of the eight is.
RenderingReason ReasonOf(int mask) {
    for (int bit = 0; bit < kReasonBits; ++bit) {
        if ((mask & (1 << bit)) != 0) {
            return static_cast<RenderingReason>(bit);
        }
    }
    return RenderingReason::None;
}

/// Over the object's graphics in block order: the mesh of the first that has one, and the lowest set
/// force-rendering-off type of the last that has any.
struct GraphicScan {
    Handle<Mesh> mesh;
    int type = -1;
};

GraphicScan ScanGraphics(const RGUIEntity& entity) {
    std::vector<RGUICom*> coms;
    entity.GetComs(coms);
    GraphicScan scan;
    for (RGUICom* com : coms) {
        const auto* graphic = dynamic_cast<const RGUIGraphic*>(com);
        if (!graphic) {
            continue;
        }
        for (int type = 0; type < ToUnderlying(ForceRenderingOffType::Max); ++type) {
            if (graphic->GetIsForceRenderingOff(static_cast<ForceRenderingOffType>(type))) {
                scan.type = type;
                break;
            }
        }
        if (!scan.mesh) {
            scan.mesh = graphic->GetMesh();
        }
    }
    return scan;
}

/// The places of the values that an image and a circle image both hand out first.
enum ImageInfo : size_t {
    kMaskable,
    kMaskStencilable,
    kRaycastTarget,
    kColor,
    kSprite,
    kType,
    kFillAmount,
    kFillMethod,
    kMaterial,
    kSegmentCount,
    kFillPercent,
};

/// And those that a raw image and a circle raw image both hand out first.
enum RawImageInfo : size_t { kRawTexture, kRawColor, kRawMaterial };

/// The rows that both kinds of image begin with; the material row stands before "maskStencilable".
template <class Info>
void ImageHeadRows(const RGUICom& component, const Info& info) {
    EnabledRow(component);
    Layout::ToggleLeft("maskable", std::get<kMaskable>(info));
    Layout::ObjectField({}, std::get<kMaterial>(info).Get());
    Layout::ToggleLeft("maskStencilable", std::get<kMaskStencilable>(info));
    Layout::ToggleLeft("raycastTarget", std::get<kRaycastTarget>(info));
    Layout::ColorField("Color", std::get<kColor>(info));
    Layout::ObjectField({}, std::get<kSprite>(info).Get());
    Layout::EnumPopup("type", std::get<kType>(info));
}

/// The fill rows, drawn only for a filled image.
template <class Info>
void FillRows(const Info& info) {
    if (std::get<kType>(info) == RGUIImage::Type::Filled) {
        Layout::FloatField("fillAmount", std::get<kFillAmount>(info));
        Layout::EnumPopup("fillMethod", std::get<kFillMethod>(info));
    }
}

/// The texture, colour and material rows that both kinds of raw image begin with.
template <class Info>
void RawImageHeadRows(const RGUICom& component, const Info& info) {
    EnabledRow(component);
    Layout::ObjectField({}, std::get<kRawTexture>(info).Get());
    Layout::ColorField("Color", std::get<kRawColor>(info));
    Layout::ObjectField({}, std::get<kRawMaterial>(info).Get());
}

/// A text's settings as GetInspectorInfo hands them out, read once for a panel.
using TextInfo = decltype(InfoOf(std::declval<const RGUIText&>(), &RGUIText::GetInspectorInfo));

constexpr size_t kTextSettings = 5;

/// The rows that a text and an emoji text share, up to the font size; returns the text as edited in the area.
std::string TextHeadRows(const RGUIText& text, const TextInfo& info) {
    const auto& [maskable, maskStencilable, raycastTarget, value, color, settings, canvasRendererAlpha,
                 useOverrideCanvas, overrideCanvasOrder, srpGraphicGo] = info;
    EnabledRow(text);
    Layout::ToggleLeft("maskable", maskable);
    Layout::ToggleLeft("maskStencilable", maskStencilable);
    Layout::ToggleLeft("raycastTarget", raycastTarget);
    std::string edited = Layout::TextArea(value);
    Layout::ColorField("Color", color);
    Layout::ObjectField("Font", settings.font.Get());
    Layout::LabelField("FontSize", std::to_string(settings.fontSize));
    return edited;
}

/// The rows that both share after that.
void TextTailRows(const TextInfo& info) {
    const auto& [maskable, maskStencilable, raycastTarget, value, color, settings, canvasRendererAlpha,
                 useOverrideCanvas, overrideCanvasOrder, srpGraphicGo] = info;
    Layout::FloatField("canvasRendererAlpha", canvasRendererAlpha);
    Layout::ToggleLeft("useOverrideCanvas", useOverrideCanvas);
    Layout::IntField("overrideCanvasOrder", overrideCanvasOrder);
    Layout::ObjectField("SrpGraphic", srpGraphicGo.Get());
}

/// The bits of a renderer's flag word in an effect that have a row, in this order.
constexpr std::array<std::pair<int, std::string_view>, 5> kRenderingFlagNames{
    {{1, "Quality"}, {2, "ScreenSize"}, {4, "QualityLod"}, {8, "ForceRenderingOff"}, {16, "ParticleSize"}}};

/// The rows of one renderer of an effect; the state and flag lists may be shorter than the renderer list.
void EffectRendererRows(const EffectLogic::RenderCullingItem& item, size_t index,
                        const std::vector<EffectLogic::MaterialActiveState>& states,
                        const std::vector<int>& renderingFlags) {
    Layout::ObjectField("Renderer", item.renderer.Get());
    Layout::FloatField("Renderer Size", item.size);
    Layout::LabelField("MaterialActiveState", index < states.size() ? EnumName(states[index]) : std::string("null"));
    if (index >= renderingFlags.size()) {
        Layout::LabelField("renderingFlags", "null");
        return;
    }
    const int flags = renderingFlags[index];
    Layout::IntField("renderingFlag", flags);
    for (const auto& [bit, name] : kRenderingFlagNames) {
        if ((flags & bit) != 0) {
            Layout::LabelField("renderingFlag", name);
        }
    }
}

std::string_view LoadStateName(AssetSlot::LoadState state) {
    switch (state) {
        case AssetSlot::LoadState::None:
            return "None";
        case AssetSlot::LoadState::Loading:
            return "Loading";
        case AssetSlot::LoadState::Loaded:
            return "Loaded";
    }
    return {};
}

/// An outline shows the rows of the shadow that it derives from.
void ShadowRows(RGUIShadow& component) {
    EnabledRow(component);
    auto [color, effectDistance] = InfoOf(component, &RGUIShadow::GetInspectorInfo);
    Layout::ColorField("effectColor", color);
    Layout::Vector2Field("effectDistance", effectDistance);
}

/// The rows of the two attachments that load a picture by bundle and asset name.
template <class Attach>
void AttachRows(const Attach& component) {
    EnabledRow(component);
    std::string bundleName;
    std::string assetName;
    component.GetInspectorInfo(bundleName, assetName);
    Layout::LabelField("bundleName", bundleName);
    Layout::LabelField("assetName", assetName);
}

}  // namespace

void RGUIRuntimeEntityEdtior::CanvasGUI() {
    Panel<RGUICanvas>(ComType::Canvas, canvasIsFoldout, "RGUICanvas", [](RGUICanvas& component) {
        Layout::ObjectField("canvas", component.GetComponent().As<Canvas>().Get());
    });
}

void RGUIRuntimeEntityEdtior::RendererGUI() {
    // The node's renderer is the first renderer component on its transform; without one there is no panel at all.
    if (const Handle<Renderer> renderer = entity->GetGameObject()->GetComponent<Renderer>()) {
        Layout::FoldoutPanel(rendererIsFoldout.value, "Renderer", [&renderer] {
            Layout::ToggleLeft("forceRenderingOff", renderer->IsForceRenderingOff());
            Layout::TextField("sortingLayerName", renderer->GetSortingLayerName());
            Layout::IntField("sortingOrder", renderer->GetSortingOrder());
            Layout::EnumPopup("reason", ReasonOf(RendererVisibles::GetForceRenderingOffReason(renderer)));
        });
    }
}

void RGUIRuntimeEntityEdtior::CanvasRendererGUI() {
    Panel<RGUICanvasRenderer>(
        ComType::CanvasRenderer, canvasRendererIsFoldout, "CanvasRenderer", [this](RGUICanvasRenderer& component) {
            const Handle<CanvasRenderer> renderer = component.GetComponent().As<CanvasRenderer>();
            Layout::ObjectField("canvasRenderer", renderer.Get());
            const GraphicScan scan = ScanGraphics(*entity);
            Layout::ObjectField("mesh", scan.mesh.Get());
            Layout::ObjectField("material", renderer ? renderer->GetMaterial().Get() : nullptr);
            Layout::ToggleLeft("cull", renderer && renderer->IsCulled());
            if (scan.type < 0) {
                Layout::LabelField("forcenRendereringOffType", "None");
            } else {
                Layout::EnumPopup("forcenRendereringOffType", static_cast<ForceRenderingOffType>(scan.type));
            }
            const RGUINode& node = *entity->node;
            Layout::ToggleLeft("isUseClipRect", node.HasFlag(RGUINodeFlag::UseRectMas2DClipRect));
            Layout::RectField("clipRect", node.clipRect);
            Layout::FloatField("alpha", renderer ? renderer->GetAlpha() : 0.0f);
        });
}

void RGUIRuntimeEntityEdtior::ImageGUI() {
    Panel<RGUIImage>(ComType::Image, imageIsFoldout, "Image", [](RGUIImage& component) {
        const auto info = InfoOf(component, &RGUIImage::GetInspectorInfo);
        const auto& [maskable, maskStencilable, raycastTarget, color, sprite, type, fillAmount, fillMethod, material,
                     canvasRendererAlpha, useOverrideCanvas, overrideCanvasOrder, srpGraphicGo] = info;
        ImageHeadRows(component, info);
        FillRows(info);
        Layout::FloatField("canvasRendererAlpha", canvasRendererAlpha);
        Layout::ToggleLeft("useOverrideCanvas", useOverrideCanvas);
        Layout::IntField("overrideCanvasOrder", overrideCanvasOrder);
        Layout::ObjectField("SrpGraphic", srpGraphicGo.Get());
    });
}

void RGUIRuntimeEntityEdtior::CircleImageGUI() {
    Panel<RGUICircleImage>(ComType::CircleImage, circleImageFoldout, "CircleImage", [](RGUICircleImage& component) {
        const auto info = InfoOf(component, &RGUICircleImage::GetInspectorInfo);
        ImageHeadRows(component, info);
        Layout::IntField("segmentCount", std::get<kSegmentCount>(info));
        Layout::IntField("fillPercent", std::get<kFillPercent>(info));
        FillRows(info);
    });
}

void RGUIRuntimeEntityEdtior::RawImageGUI() {
    Panel<RGUIRawImage>(ComType::RawImage, rawImageIsFoldout, "RawImage", [](RGUIRawImage& component) {
        const auto info = InfoOf(component, &RGUIRawImage::GetInspectorInfo);
        const auto& [texture, color, material, useOverrideCanvas, overrideCanvasOrder, srpGraphicGo, raycastTarget] =
            info;
        RawImageHeadRows(component, info);
        Layout::ToggleLeft("useOverrideCanvas", useOverrideCanvas);
        Layout::IntField("overrideCanvasOrder", overrideCanvasOrder);
        Layout::ToggleLeft("raycastTarget", raycastTarget);
        Layout::ObjectField("SrpGraphic", srpGraphicGo.Get());
    });
}

void RGUIRuntimeEntityEdtior::CircleRawImageGUI() {
    Panel<RGUICircleRawImage>(ComType::CircleRawImage, circleRawImageFoldout, "CircleRawImage",
                              [](RGUICircleRawImage& component) {
                                  const auto info = InfoOf(component, &RGUICircleRawImage::GetInspectorInfo);
                                  const auto& [texture, color, material, segmentCount, fillPercent] = info;
                                  RawImageHeadRows(component, info);
                                  Layout::IntField("segmentCount", segmentCount);
                                  Layout::IntField("fillPercent", fillPercent);
                              });
}

void RGUIRuntimeEntityEdtior::TextGUI() {
    Panel<RGUIText>(ComType::Text, textIsFoldout, "Text", [](RGUIText& component) {
        const TextInfo info = InfoOf(component, &RGUIText::GetInspectorInfo);
        // The one text that the editor writes: what is typed shows on screen at once.
        const std::string edited = TextHeadRows(component, info);
        Layout::EnumPopup("Alignment", std::get<kTextSettings>(info).textAnchor);
        TextTailRows(info);
        component.SetText(edited);
    });
}

void RGUIRuntimeEntityEdtior::RectMask2DGUI() {
    Panel<RGUIRectMask2D>(ComType::RectMask2D, rectmask2dIsFoldout, "RectMask2D", EnabledRow);
}

void RGUIRuntimeEntityEdtior::MaskGUI() {
    Panel<RGUIMask>(ComType::Mask, maskIsFoldout, "Mask", [](RGUIMask& component) {
        EnabledRow(component);
        const auto [showMaskGraphic] = InfoOf(component, &RGUIMask::GetInspectorInfo);
        Layout::ToggleLeft("showMaskGraphic", showMaskGraphic);
    });
}

void RGUIRuntimeEntityEdtior::ShadowGUI() {
    Panel<RGUIShadow>(ComType::Shadow, shadowIsFoldout, "Shadow", ShadowRows);
}

void RGUIRuntimeEntityEdtior::OutlineGUI() {
    Panel<RGUIOutline>(ComType::Outline, outlineIsFoldout, "Outline", ShadowRows);
}

void RGUIRuntimeEntityEdtior::CanvasScalerGUI() {
    Panel<RGUICanvasScaler>(
        ComType::CanvasScaler, canvasScalerIsFoldout, "CanvasScaler", [](RGUICanvasScaler& component) {
            EnabledRow(component);
            auto [referenceResolution, matchWidthOrHeight] = InfoOf(component, &RGUICanvasScaler::GetInspectorInfo);
            Layout::Vector2Field("referenceResolution", referenceResolution);
            Layout::FloatField("matchWidthOrHeight", matchWidthOrHeight);
        });
}

void RGUIRuntimeEntityEdtior::CanvasGroupGUI() {
    Panel<RGUICanvasGroup>(ComType::CanvasGroup, canvasGroupIsFoldout, "CanvasGroup", [](RGUICanvasGroup& component) {
        EnabledRow(component);
        const auto [canvasGroup] = InfoOf(component, &RGUICanvasGroup::GetInspectorInfo);
        Layout::ObjectField("canvasGroup", canvasGroup.Get());
    });
}

void RGUIRuntimeEntityEdtior::ImageAttachGUI() {
    Panel<RGUIImageAttach>(ComType::ImageAttach, imageAttachIsFoldout, "ImageAttach", AttachRows<RGUIImageAttach>);
}

void RGUIRuntimeEntityEdtior::RawImageAttachGUI() {
    Panel<RGUIRawImageAttach>(ComType::RawImageAttach, rawImageAttachIsFoldout, "RawImageAttach",
                              AttachRows<RGUIRawImageAttach>);
}

void RGUIRuntimeEntityEdtior::FontAttachGUI() {
    Panel<RGUIFontAttach>(ComType::FontAttach, fontAttachIsFoldout, "FontAttach", [](RGUIFontAttach& component) {
        EnabledRow(component);
        const auto [fontType] = InfoOf(component, &RGUIFontAttach::GetInspectorInfo);
        Layout::EnumPopup("type", fontType);
    });
}

void RGUIRuntimeEntityEdtior::UIGradientGUI() {
    Panel<RGUIUIGradient>(ComType::UIGradient, uigradientFoldout, "UIGradient", [](RGUIUIGradient& component) {
        EnabledRow(component);
        auto [gradientMode, gradientDirection, colorMode, vertex1, vertex2] =
            InfoOf(component, &RGUIUIGradient::GetInspectorInfo);
        Layout::EnumPopup("gradientMode", gradientMode);
        Layout::EnumPopup("gradientDirection", gradientDirection);
        Layout::EnumPopup("colorMode", colorMode);
        Layout::ColorField("vertex1", vertex1);
        Layout::ColorField("vertex2", vertex2);
    });
}

void RGUIRuntimeEntityEdtior::TextExpandGUI() {
    Panel<RGUITextExpand>(ComType::UITextExpand, textExpandIsFoldout, "TextExpand", [](RGUITextExpand& component) {
        auto [fitWidth, skips] = InfoOf(component, &RGUITextExpand::GetInspectorInfo);
        Layout::FloatField("fitWidth", fitWidth);
    });
}

void RGUIRuntimeEntityEdtior::TextSpacingGUI() {
    Panel<RGUITextSpacing>(ComType::UITextSpacing, textSpacingIsFoldout, "TextSpacing", [](RGUITextSpacing& component) {
        auto [textSpacing, alignMode] = InfoOf(component, &RGUITextSpacing::GetInspectorInfo);
        Layout::FloatField("spacing", textSpacing);
        Layout::EnumPopup("alignMode", alignMode);
    });
}

void RGUIRuntimeEntityEdtior::UIGreyGUI() {
    Panel<RGUIGrey>(ComType::UIGrey, uiGreyFoldout, "UIGrey", [](RGUIGrey& component) {
        EnabledRow(component);
        const auto [isGrey] = InfoOf(component, &RGUIGrey::GetInspectorInfo);
        Layout::ToggleLeft("isGrey", isGrey);
    });
}

void RGUIRuntimeEntityEdtior::EmojiTextGUI() {
    Panel<RGUIEmojiText>(ComType::EmojiText, emojiTextFoldout, "EmojiText", [](RGUIEmojiText& component) {
        const TextInfo info = InfoOf(component, &RGUIText::GetInspectorInfo);
        // Unlike the text panel, the area's result is dropped.
        TextHeadRows(component, info);
        TextTailRows(info);
        auto [iconScale, bigIconScale, textOffset, textOffsetLine, emojiPaddingY, workingRowWidth] =
            InfoOf(component, &RGUIEmojiText::GetInspectorInfo);
        Layout::FloatField("iconScale", iconScale);
        Layout::FloatField("bigIconScale", bigIconScale);
        Layout::FloatField("textOffset", textOffset);
        Layout::FloatField("textOffsetLine", textOffsetLine);
        Layout::FloatField("emojiPaddingY", emojiPaddingY);
        Layout::EnumPopup("Alignment", std::get<kTextSettings>(info).textAnchor);
        Layout::FloatField("workingRowWidth", workingRowWidth);
    });
}

void RGUIRuntimeEntityEdtior::UIFlippableGUI() {
    Panel<RGUIUIFlippable>(ComType::UIFlippable, uiFlippableIsFoldout, "UIFlippable", [](RGUIUIFlippable& component) {
        EnabledRow(component);
        auto [horizontal, veritical] = InfoOf(component, &RGUIUIFlippable::GetInspectorInfo);
        Layout::ToggleLeft("horizontal", horizontal);
        Layout::ToggleLeft("veritical", veritical);
    });
}

void RGUIRuntimeEntityEdtior::VerticalTextGUI() {
    Panel<RGUIVerticalText>(ComType::VerticalText, verticalTextIsFoldout, "VerticalText",
                            [](RGUIVerticalText& component) {
                                EnabledRow(component);
                                auto [spacing, orientation] = InfoOf(component, &RGUIVerticalText::GetInspectorInfo);
                                Layout::FloatField("spacing", spacing);
                                Layout::EnumPopup("orientation", orientation);
                            });
}

void RGUIRuntimeEntityEdtior::SkeletonGraphicGUI() {
    Panel<RGUISkeletonGraphic>(ComType::SkeletonGraphic, skeletonGraphicIsFoldout, "SkeletonGraphic",
                               [](RGUISkeletonGraphic& component) {
                                   EnabledRow(component);
                                   auto [bundleName, assetName, atlasBundleName, atlasAssetName, isSync] =
                                       InfoOf(component, &RGUISkeletonGraphic::GetInspectorInfo);
                                   Layout::TextField("bundleName", bundleName);
                                   Layout::TextField("assetName", assetName);
                                   Layout::TextField("atlasBundleName", atlasBundleName);
                                   Layout::TextField("atlasAssetName", atlasAssetName);
                                   Layout::ToggleLeft("isSync", isSync);
                               });
}

void RGUIRuntimeEntityEdtior::BlockPolygonGUI() {
    Panel<RGUIBlockPolygon>(ComType::UIBlockPolygon, blockPolygonIsFoldout, "BlockPolygon",
                            [](RGUIBlockPolygon& component) {
                                EnabledRow(component);
                                const auto [polygon] = InfoOf(component, &RGUIBlockPolygon::GetInspectorInfo);
                                Layout::ObjectField("PolygonCollider2D", polygon.Get());
                            });
}

void RGUIRuntimeEntityEdtior::LetterSpacingGUI() {
    Panel<RGUILetterSpacing>(ComType::LetterSpacing, LetterSpacingIsFoldout, "LetterSpacing",
                             [](RGUILetterSpacing& component) {
                                 EnabledRow(component);
                                 const auto [spacing] = InfoOf(component, &RGUILetterSpacing::GetInspectorInfo);
                                 Layout::FloatField("spacing", spacing);
                             });
}

void RGUIRuntimeEntityEdtior::ReflectionProbeAttachGUI() {
    Panel<RGUIReflectionProbeAttach>(ComType::ReflectionProbeAttach, reflectionProbeAttachIsFoldout,
                                     "ReflectionProbeAttach", [](RGUIReflectionProbeAttach& component) {
                                         EnabledRow(component);
                                         auto [probeList] =
                                             InfoOf(component, &ReflectionProbeAttachBase::GetInspectorInfo);
                                         ++Indent::indentLevel;
                                         for (size_t index = 0; index < probeList.size(); ++index) {
                                             const ReflectionProbeAttachBase::LoadItem& item = probeList[index];
                                             Layout::LabelField(Format("Probe{0}", index));
                                             ++Indent::indentLevel;
                                             Layout::TextField("abName", item.abName);
                                             Layout::TextField("assetName", item.assetName);
                                             Layout::ObjectField("reflectionProbe", item.reflectionProbe.Get());
                                             Layout::TextField("loadState", LoadStateName(item.loadState));
                                             Layout::ObjectField("texture", item.texture.Get());
                                             --Indent::indentLevel;
                                         }
                                         --Indent::indentLevel;
                                     });
}

void RGUIRuntimeEntityEdtior::MeshAttachGUI() {
    Panel<RGUIMeshAttach>(ComType::MeshAttach, meshAttachIsFoldout, "MeshAttach", [](RGUIMeshAttach& component) {
        EnabledRow(component);
        auto [meshs, method] = InfoOf(component, &RGUIMeshAttach::GetInspectorInfo);
        Layout::EnumPopup("LodEnableMethod", method);
        Layout::IntField("MeshItems", static_cast<int>(meshs->size()));
        for (const MeshAttachBase::MeshItem& item : *meshs) {
            Layout::ObjectField({}, item.renderer ? item.renderer->GetGameObject().Get() : nullptr);
            GuidStrIdGUI("guidStrId", item.guidStrId);
            GuidStrIdGUI("guidStrIdLod1", item.guidStrIdLod1);
            GuidStrIdGUI("guidStrIdLod2", item.guidStrIdLod2);
        }
    });
}

void RGUIRuntimeEntityEdtior::MaterialAttachGUI() {
    Panel<RGUIMaterialAttach>(
        ComType::MaterialAttach, materialAttachIsFoldout, "MaterialAttach", [](RGUIMaterialAttach& component) {
            EnabledRow(component);
            auto [renderers, materials] = InfoOf(component, &RGUIMaterialAttach::GetInspectorInfo);
            for (const auto& item : *renderers) {
                Layout::BeginHorizontal();
                Layout::ObjectField({}, item.renderer.Get());
                Layout::IntField("materialId", item.materialId);
                Layout::EndHorizontal();
            }
            for (const auto& item : *materials) {
                Layout::BeginHorizontal();
                Layout::ObjectField({}, item.material.Get());
                Layout::IntField("materialId", item.materialId);
                Layout::ToggleLeft("isAutoEnable", item.isAutoEnable);
                Layout::EndHorizontal();
            }
        });
}

void RGUIRuntimeEntityEdtior::SRPEffectGUI() {
    Panel<RGUISRPEffect>(ComType::SRPEffect, srpEffectIsFoldout, "SRPEffect", [](RGUISRPEffect& component) {
        EnabledRow(component);
        auto [assetMask, cullingFlag, cullingNear, screenSizeCulling, cullingRendererList, materialActiveStates,
              renderingFlags] = InfoOf(component, &RGUISRPEffect::GetInspectorInfo);
        Layout::EnumFlagsField("AssetMaskFlag", assetMask);
        Layout::EnumFlagsField("CullingFlag", cullingFlag);
        Layout::FloatField("cullingNear", cullingNear);
        Layout::FloatField("screenSizeCulling", screenSizeCulling);
        for (size_t index = 0; index < cullingRendererList->size(); ++index) {
            EffectRendererRows((*cullingRendererList)[index], index, materialActiveStates, renderingFlags);
        }
    });
}

void RGUIRuntimeEntityEdtior::SpriteAttachGUI() {
    Panel<RGUISpriteAttach>(
        ComType::SpriteAttach, spriteAttachIsFoldout, "SpriteAttach", [](RGUISpriteAttach& component) {
            EnabledRow(component);
            // Asking for the sprite may make and keep its engine sprite.
            auto [bundleName, assetName, sprite] = InfoOf(component, &RGUISpriteAttach::GetInspectorInfo);
            Layout::TextField("bundleName", bundleName);
            Layout::TextField("assetName", assetName);
            Layout::ObjectField("sprite", sprite.Get());
        });
}

void RGUIRuntimeEntityEdtior::ShapeMeshAttachGUI() {
    Panel<RGUIShapeMeshAttach>(ComType::ShapeMeshAttach, shapeMeshAttachFoldout, "ShapeMeshAttach",
                               [](RGUIShapeMeshAttach& component) {
                                   EnabledRow(component);
                                   auto [meshs] = InfoOf(component, &RGUIShapeMeshAttach::GetInspectorInfo);
                                   for (const ShapeMeshAttachBase::ShapeMeshItem& item : *meshs) {
                                       Layout::ObjectField("particleSystem", item.particleSystem.Get());
                                       Layout::IntField("guidStrId", item.guidStrId);
                                   }
                               });
}

void RGUIRuntimeEntityEdtior::UIEffectGUI() {
    Panel<RGUIEffect>(ComType::UIEffect, uiEffectFoldout, "UIEffect", [](RGUIEffect& component) {
        EnabledRow(component);
        auto [color, mat, raycastTarget, maskable, maskStencilable, isIgnoreTimeScale, needOffZTest, orderOffset,
              overrideSortingOrder] = InfoOf(component, &RGUIEffect::GetInspectorInfo);
        Layout::ObjectField("material", mat.Get());
        Layout::ColorField("color", color);
        Layout::ToggleLeft("raycastTarget", raycastTarget);
        Layout::ToggleLeft("maskable", maskable);
        Layout::ToggleLeft("maskStencilable", maskStencilable);
        Layout::ToggleLeft("isIgnoreTimeScale", isIgnoreTimeScale);
        Layout::ToggleLeft("needOffZTest", needOffZTest);
        Layout::IntField("orderOffset", orderOffset);
        Layout::IntField("overrideSortingOrder", overrideSortingOrder);
    });
}

void RGUIRuntimeEntityEdtior::SrpGraphicGUI() {
    Panel<RGUISrpGraphic>(ComType::SrpGraphic, srpGrphicFoldout, "SrpGraphic", [](RGUISrpGraphic& component) {
        EnabledRow(component);
        auto [sourceGrphicObj, texture] = InfoOf(component, &RGUISrpGraphic::GetInspectorInfo);
        Layout::ObjectField("sourceGrphicObj", sourceGrphicObj.Get());
        Layout::ObjectField("texture", texture.Get());
    });
}

}  // namespace Lightfoot
