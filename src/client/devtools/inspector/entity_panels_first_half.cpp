// The panels of the canvas, renderer and canvas renderer, and of the component types that come first in the drawing
// order: images, text, masks, layout, controls, list and page views, text modifiers and tweens.

#include "client/actors/motion/rgui_rotation.h"
#include "client/actors/motion/rgui_tweens.h"
#include "client/assets/renderers/renderer_visibles.h"
#include "client/devtools/inspector/entity_panel_rows.h"
#include "client/rgui/controls/fields/rgui_input_field.h"
#include "client/rgui/controls/input/rgui_click_feedback.h"
#include "client/rgui/controls/input/rgui_event_trigger.h"
#include "client/rgui/controls/input/rgui_graphic_raycaster.h"
#include "client/rgui/controls/layout/rgui_layout_element.h"
#include "client/rgui/controls/layout/rgui_layout_group.h"
#include "client/rgui/controls/scrolling/rgui_list_view_page_scroll.h"
#include "client/rgui/controls/scrolling/rgui_list_view_simple_delegate.h"
#include "client/rgui/controls/scrolling/rgui_page_view.h"
#include "client/rgui/controls/scrolling/rgui_page_view_simple_delegate.h"
#include "client/rgui/controls/scrolling/rgui_recycling_scroller.h"
#include "client/rgui/controls/scrolling/rgui_recycling_scroller_cell_view.h"
#include "client/rgui/controls/scrolling/rgui_scroll_rect.h"
#include "client/rgui/controls/selectables/rgui_button.h"
#include "client/rgui/controls/selectables/rgui_slider.h"
#include "client/rgui/controls/selectables/rgui_toggle.h"
#include "client/rgui/controls/tweens/rgui_tweener.h"
#include "client/rgui/core/components/rgui_node_prefab_list.h"
#include "client/rgui/core/nodes/rgui_node.h"
#include "client/rgui/core/order/rgui_override_order.h"
#include "client/rgui/graphics/attach/rgui_image_attach.h"
#include "client/rgui/graphics/attach/rgui_raw_image_attach.h"
#include "client/rgui/graphics/canvas/rgui_canvas.h"
#include "client/rgui/graphics/canvas/rgui_canvas_scaler.h"
#include "client/rgui/graphics/graphic/rgui_grey.h"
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
#include "client/rgui/scene/utility/rgui_name_table.h"
#include "client/rgui/scene/utility/rgui_overlays.h"
#include "engine/graphics/renderers/renderer.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_renderer.h"

namespace Lightfoot {
namespace {

using Layout = RGUIRuntimeDebugWindow::EditorGUILayout;
using RenderingReason = RendererVisibles::RenderingReason;

// Only bits 0 to 7 of a reason mask are looked at. ReasonOf casts the bit's position straight to a
// RenderingReason, so this count has to grow with the enum: a reason at bit 8 or above would be
// shown as None.
constexpr int kReasonBits = 8;

/// The lowest reason whose bit is set; None when none of the eight is.
RenderingReason ReasonOf(int mask) {
    // Counts up from bit 0, so the lowest set bit wins. The enum value is the bit's position, not
    // its mask: for mask 6 (binary 110), bit 0 gives 0, bit 1 gives 2, and the result is reason 1.
    // Bit 2 is set too but goes unreported, so the panel shows one reason even when several hold.
    for (int bit = 0; bit < kReasonBits; ++bit) {
        if ((mask & (1 << bit)) != 0) {
            return static_cast<RenderingReason>(bit);
        }
    }
    // Reached by mask 0 and also by a mask whose set bits all lie above the scanned range, such as
    // 256.
    return RenderingReason::None;
}

/// Over the object's graphics in block order: the mesh of the first that has one, and the lowest set
/// force-rendering-off type of the last that has any.
struct GraphicScan {
    // Stays empty when no graphic has a mesh; the mesh row then shows an empty object.
    Handle<Mesh> mesh;
    // Types count from 0, so -1 can stand for "no graphic is forced off". A reader must test for
    // it before casting to ForceRenderingOffType.
    int type = -1;
};

// Walks all components of the entity once and keeps two answers with opposite rules: the mesh
// sticks at the first hit, the type is overwritten by later hits. The canvas renderer panel uses
// it because the mesh and the forced-off flags are asked of the graphics, not of the engine's
// renderer.
GraphicScan ScanGraphics(const RGUIEntity& entity) {
    std::vector<RGUICom*> coms;
    entity.GetComs(coms);
    GraphicScan scan;
    for (RGUICom* com : coms) {
        // Components that are not graphics come out of the cast as null and are skipped, so the
        // entity's full list can be passed through unfiltered.
        const auto* graphic = dynamic_cast<const RGUIGraphic*>(com);
        if (!graphic) {
            continue;
        }
        // The break leaves only this inner loop, so the next graphic is still examined and may
        // replace the type. With a first graphic forced off by types 0 and 2 and a second by type
        // 1, the scan holds 0 after the first and ends with 1. A graphic with no type set leaves
        // the earlier answer alone.
        for (int type = 0; type < ToUnderlying(ForceRenderingOffType::Max); ++type) {
            if (graphic->GetIsForceRenderingOff(static_cast<ForceRenderingOffType>(type))) {
                scan.type = type;
                break;
            }
        }
        // Tested before each read, so a graphic without a mesh does not end the search and a later
        // mesh does not replace one already found.
        if (!scan.mesh) {
            scan.mesh = graphic->GetMesh();
        }
    }
    return scan;
}

/// The places of the values that an image and a circle image both hand out first.
enum ImageInfo : size_t {
    // These places index the result of GetInspectorInfo through std::get, so they must follow the
    // order of its values from 0. The enum is unscoped so that a name converts to the size_t that
    // std::get takes. A value inserted in the middle of either class's list shifts all later
    // places.
    kMaskable,
    kMaskStencilable,
    kRaycastTarget,
    kColor,
    kSprite,
    kType,
    kFillAmount,
    kFillMethod,
    kMaterial,
    // This place and the next hold these values for the circle image only. In the plain image's
    // list, place 9 is canvasRendererAlpha and place 10 is useOverrideCanvas, so code shared by
    // both kinds must stop at kMaterial.
    kSegmentCount,
    kFillPercent,
};

/// And those that a raw image and a circle raw image both hand out first.
enum RawImageInfo : size_t { kRawTexture, kRawColor, kRawMaterial };

/// The rows that both kinds of image begin with; the material row stands before "maskStencilable".
template <class Info>
void ImageHeadRows(const RGUICom& component, const Info& info) {
    // Info is a template parameter because the two kinds hand out lists of different lengths.
    // Reading by place works for both as long as their first nine values, places 0 to 8, agree in
    // order and meaning.
    EnabledRow(component);
    Layout::ToggleLeft("maskable", std::get<kMaskable>(info));
    // The material and sprite rows are given no label, so their position is what tells them apart:
    // the material follows "maskable", the sprite follows "Color".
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
    // The type is read from the same info as the values, so the test and the rows belong to one
    // reading. For other types the fill values are still fetched but not shown, and the panel is
    // two rows shorter.
    if (std::get<kType>(info) == RGUIImage::Type::Filled) {
        Layout::FloatField("fillAmount", std::get<kFillAmount>(info));
        Layout::EnumPopup("fillMethod", std::get<kFillMethod>(info));
    }
}

/// The texture, colour and material rows that both kinds of raw image begin with.
template <class Info>
void RawImageHeadRows(const RGUICom& component, const Info& info) {
    // Reads places 0, 1 and 2 only, the part that both lists share. What follows differs by kind:
    // the plain raw image goes on with its canvas override, the circle one with its segments, so
    // each panel draws those itself.
    EnabledRow(component);
    Layout::ObjectField({}, std::get<kRawTexture>(info).Get());
    Layout::ColorField("Color", std::get<kRawColor>(info));
    Layout::ObjectField({}, std::get<kRawMaterial>(info).Get());
}

/// A text's settings as GetInspectorInfo hands them out, read once for a panel.
using TextInfo = decltype(InfoOf(std::declval<const RGUIText&>(), &RGUIText::GetInspectorInfo));

// The place of the settings in TextInfo, counted from 0: maskable, maskStencilable, raycastTarget,
// value and color take 0 to 4. The panels use it to reach textAnchor without unpacking the whole
// list, and it must move if a value is added before the settings.
constexpr size_t kTextSettings = 5;

/// The rows that a text and an emoji text share, up to the font size; returns the text as edited in the area.
std::string TextHeadRows(const RGUIText& text, const TextInfo& info) {
    // A structured binding has to name every element, here ten, even those that only TextTailRows
    // draws. Adding a value to RGUIText::GetInspectorInfo therefore stops both functions from
    // compiling until their lists are extended. The names refer into info and make no second copy.
    const auto& [maskable, maskStencilable, raycastTarget, value, color, settings, canvasRendererAlpha,
                 useOverrideCanvas, overrideCanvasOrder, srpGraphicGo] = info;
    EnabledRow(text);
    Layout::ToggleLeft("maskable", maskable);
    Layout::ToggleLeft("maskStencilable", maskStencilable);
    Layout::ToggleLeft("raycastTarget", raycastTarget);
    // The result is kept because the area hands back the text after any typing. The text component
    // is const here, so nothing is written: the caller decides whether to apply the edit. The
    // remaining rows must be drawn first, which is why the return stands at the end.
    std::string edited = Layout::TextArea(value);
    Layout::ColorField("Color", color);
    Layout::ObjectField("Font", settings.font.Get());
    Layout::LabelField("FontSize", std::to_string(settings.fontSize));
    return edited;
}

/// The rows that both share after that.
void TextTailRows(const TextInfo& info) {
    // Kept apart from the head rows so that a panel can put something between the two halves. The
    // text panel draws its alignment there, while the emoji text panel draws it further down.
    const auto& [maskable, maskStencilable, raycastTarget, value, color, settings, canvasRendererAlpha,
                 useOverrideCanvas, overrideCanvasOrder, srpGraphicGo] = info;
    Layout::FloatField("canvasRendererAlpha", canvasRendererAlpha);
    Layout::ToggleLeft("useOverrideCanvas", useOverrideCanvas);
    Layout::IntField("overrideCanvasOrder", overrideCanvasOrder);
    Layout::ObjectField("SrpGraphic", srpGraphicGo.Get());
}

}  // namespace

// Draws one entity's panels from top to bottom, so the order of the calls is the order on screen.
// Each Panel call pairs a ComType with the matching class, a fold state, a title and a function
// that draws the rows. Values are read from the component again on each pass. Of the rows written
// out here, only the text of Text and the value of Slider are written back; the other widgets'
// results are dropped, so editing them changes nothing.
void RGUIRuntimeEntityEdtior::FirstHalfGUI() {
    TransformGUI();
    RectTransformGUI();

    Panel<RGUICanvas>(ComType::Canvas, canvasIsFoldout, "RGUICanvas", [](RGUICanvas& component) {
        // The RGUI component wraps an engine component behind a general handle. As narrows it to
        // the engine's Canvas, and Get yields the plain pointer that the object row takes.
        Layout::ObjectField("canvas", component.GetComponent().As<Canvas>().Get());
    });

    // The node's renderer is the first renderer component on its transform; without one there is no panel at all.
    if (const Handle<Renderer> renderer = entity->GetGameObject()->GetComponent<Renderer>()) {
        // An engine renderer has no ComType and no RGUI wrapper, so it cannot go through Panel and
        // uses the foldout directly with the stored state. The rows capture the handle by
        // reference, and it lives only to the end of this if block, so they must run during the
        // call and must not be kept for later.
        Layout::FoldoutPanel(rendererIsFoldout.value, "Renderer", [&renderer] {
            Layout::ToggleLeft("forceRenderingOff", renderer->IsForceRenderingOff());
            Layout::TextField("sortingLayerName", renderer->GetSortingLayerName());
            Layout::IntField("sortingOrder", renderer->GetSortingOrder());
            // The renderer's reasons arrive as a bit mask, which the enum row cannot show;
            // ReasonOf reduces it to a single value. Further reasons that apply at the same time
            // do not appear.
            Layout::EnumPopup("reason", ReasonOf(RendererVisibles::GetForceRenderingOffReason(renderer)));
        });
    }

    // The rows mix three sources: the engine's canvas renderer, the graphics on the entity, and
    // the node. That is why this function captures the window, to reach the entity, where most of
    // the others need only their component.
    Panel<RGUICanvasRenderer>(
        ComType::CanvasRenderer, canvasRendererIsFoldout, "CanvasRenderer", [this](RGUICanvasRenderer& component) {
            // May be empty, and the rows below allow for it: the material falls back to null, cull
            // to false and alpha to 0. An alpha of 0 can thus mean either a fully transparent
            // renderer or none at all; the canvasRenderer row tells which.
            const Handle<CanvasRenderer> renderer = component.GetComponent().As<CanvasRenderer>();
            Layout::ObjectField("canvasRenderer", renderer.Get());
            // Scanned once for both the mesh row and the forced-off row, so that the two come from
            // the same pass over the components.
            const GraphicScan scan = ScanGraphics(*entity);
            Layout::ObjectField("mesh", scan.mesh.Get());
            Layout::ObjectField("material", renderer ? renderer->GetMaterial().Get() : nullptr);
            Layout::ToggleLeft("cull", renderer && renderer->IsCulled());
            // The -1 of an empty scan matches no type and must not reach the cast, so that case
            // gets a plain label reading "None" in place of the enum row.
            if (scan.type < 0) {
                Layout::LabelField("forcenRendereringOffType", "None");
            } else {
                Layout::EnumPopup("forcenRendereringOffType", static_cast<ForceRenderingOffType>(scan.type));
            }
            // Dereferenced without a test: an entity whose panels are drawn must have its node
            // set.
            const RGUINode& node = *entity->node;
            Layout::ToggleLeft("isUseClipRect", node.HasFlag(RGUINodeFlag::UseRectMas2DClipRect));
            // Drawn whether or not the flag above is set, so the rectangle has to be read together
            // with "isUseClipRect".
            Layout::RectField("clipRect", node.clipRect);
            Layout::FloatField("alpha", renderer ? renderer->GetAlpha() : 0.0f);
        });

    Panel<RGUIImage>(ComType::Image, imageIsFoldout, "Image", [](RGUIImage& component) {
        // Kept whole in a local because the shared helpers index it by place, while the names
        // bound below refer into it. Unpacking the result directly would leave nothing to hand to
        // ImageHeadRows and FillRows.
        const auto info = InfoOf(component, &RGUIImage::GetInspectorInfo);
        const auto& [maskable, maskStencilable, raycastTarget, color, sprite, type, fillAmount, fillMethod, material,
                     canvasRendererAlpha, useOverrideCanvas, overrideCanvasOrder, srpGraphicGo] = info;
        ImageHeadRows(component, info);
        FillRows(info);
        // The last four values exist only for the plain image, at places 9 to 12, so they are
        // drawn here and not in a shared helper. For a filled image they move down by two rows.
        Layout::FloatField("canvasRendererAlpha", canvasRendererAlpha);
        Layout::ToggleLeft("useOverrideCanvas", useOverrideCanvas);
        Layout::IntField("overrideCanvasOrder", overrideCanvasOrder);
        Layout::ObjectField("SrpGraphic", srpGraphicGo.Get());
    });

    Panel<RGUICircleImage>(ComType::CircleImage, circleImageFoldout, "CircleImage", [](RGUICircleImage& component) {
        const auto info = InfoOf(component, &RGUICircleImage::GetInspectorInfo);
        ImageHeadRows(component, info);
        // Places 9 and 10 are valid here because info comes from the circle image. Both rows stand
        // before the fill rows and appear for every image type, unlike fillAmount and fillMethod.
        Layout::IntField("segmentCount", std::get<kSegmentCount>(info));
        Layout::IntField("fillPercent", std::get<kFillPercent>(info));
        FillRows(info);
    });

    Panel<RGUIRawImage>(ComType::RawImage, rawImageIsFoldout, "RawImage", [](RGUIRawImage& component) {
        const auto info = InfoOf(component, &RGUIRawImage::GetInspectorInfo);
        // The names follow the order in which GetInspectorInfo hands the values out, not the order
        // of the rows: raycastTarget comes last here but is drawn before the SrpGraphic row. The
        // first three are named only to complete the list, since RawImageHeadRows reads them by
        // place.
        const auto& [texture, color, material, useOverrideCanvas, overrideCanvasOrder, srpGraphicGo, raycastTarget] =
            info;
        RawImageHeadRows(component, info);
        Layout::ToggleLeft("useOverrideCanvas", useOverrideCanvas);
        Layout::IntField("overrideCanvasOrder", overrideCanvasOrder);
        Layout::ToggleLeft("raycastTarget", raycastTarget);
        Layout::ObjectField("SrpGraphic", srpGraphicGo.Get());
    });

    Panel<RGUICircleRawImage>(ComType::CircleRawImage, circleRawImageFoldout, "CircleRawImage",
                              [](RGUICircleRawImage& component) {
                                  const auto info = InfoOf(component, &RGUICircleRawImage::GetInspectorInfo);
                                  // Five values in all: the three shared ones, then segmentCount
                                  // and fillPercent at places 3 and 4. These places differ from
                                  // the circle image's 9 and 10, so the ImageInfo names do not
                                  // apply here.
                                  const auto& [texture, color, material, segmentCount, fillPercent] = info;
                                  RawImageHeadRows(component, info);
                                  Layout::IntField("segmentCount", segmentCount);
                                  Layout::IntField("fillPercent", fillPercent);
                              });

    Panel<RGUIText>(ComType::Text, textIsFoldout, "Text", [](RGUIText& component) {
        // Read once, before anything is drawn, so all rows show the state from before this pass's
        // edit.
        const TextInfo info = InfoOf(component, &RGUIText::GetInspectorInfo);
        // The one text that the editor writes: what is typed shows on screen at once.
        const std::string edited = TextHeadRows(component, info);
        Layout::EnumPopup("Alignment", std::get<kTextSettings>(info).textAnchor);
        TextTailRows(info);
        // Called on every pass while the rows are drawn, whether or not anything was typed;
        // without an edit it sets the text that was just read. It stands after the last row, so
        // the component does not change while its panel is being drawn.
        component.SetText(edited);
    });

    // EnabledRow is itself the row function, which gives a panel with that single row. The same
    // form serves further down for other components that have nothing more to show.
    Panel<RGUIRectMask2D>(ComType::RectMask2D, rectmask2dIsFoldout, "RectMask2D", EnabledRow);

    Panel<RGUIMask>(ComType::Mask, maskIsFoldout, "Mask", [](RGUIMask& component) {
        EnabledRow(component);
        // InfoOf returns a group of values even when there is only one, so the brackets are needed
        // to take the single value out of it.
        const auto [showMaskGraphic] = InfoOf(component, &RGUIMask::GetInspectorInfo);
        Layout::ToggleLeft("showMaskGraphic", showMaskGraphic);
    });

    Panel<RGUIGridLayoutGroup>(
        ComType::GridLayoutGroup, gridLayoutGroupIsFoldout, "GridLayoutGroup", [](RGUIGridLayoutGroup& component) {
            EnabledRow(component);
            auto [padding, cellSize, spacing, startCorner, startAxis, childAlignment, constraint] =
                InfoOf(component, &RGUIGridLayoutGroup::GetInspectorInfo);
            // The padding has a type of its own; PaddingVector turns it into the four numbers that
            // a vector row can draw. The direction group and the recycling scroller go the same
            // way.
            Layout::Vector4Field("padding", PaddingVector(padding));
            Layout::Vector2Field("cellSize", cellSize);
            Layout::Vector2Field("spacing", spacing);
            Layout::EnumPopup("startCorner", startCorner);
            Layout::EnumPopup("startAxis", startAxis);
            Layout::EnumPopup("childAlignment", childAlignment);
            Layout::EnumPopup("constraint", constraint);
        });

    // Shares the grid's state, so the two open and close together.
    Panel<RGUIDirectionLayoutGroup>(ComType::DirectionLayoutGroup, gridLayoutGroupIsFoldout, "DirectionLayoutGroup",
                                    [](RGUIDirectionLayoutGroup& component) {
                                        EnabledRow(component);
                                        // The names are bound purely by position. The last seven
                                        // values are all drawn as toggles, so swapping two of them
                                        // would still compile and simply put a value under the
                                        // wrong label. Check the order against GetInspectorInfo
                                        // when changing this list.
                                        auto [isVertical, padding, spacing, childAlignment, reverseArrangement,
                                              childControlWidth, childControlHeight, childScaleWidth, childScaleHeight,
                                              childForceExpandWidth, childForceExpandHeight] =
                                            InfoOf(component, &RGUIDirectionLayoutGroup::GetInspectorInfo);
                                        Layout::ToggleLeft("vertical", isVertical);
                                        Layout::Vector4Field("padding", PaddingVector(padding));
                                        Layout::FloatField("spacing", spacing);
                                        Layout::EnumPopup("childAlignment", childAlignment);
                                        Layout::ToggleLeft("reverseArrangement", reverseArrangement);
                                        Layout::ToggleLeft("childControlWidth", childControlWidth);
                                        Layout::ToggleLeft("childControlHeight", childControlHeight);
                                        Layout::ToggleLeft("childScaleWidth", childScaleWidth);
                                        Layout::ToggleLeft("childScaleHeight", childScaleHeight);
                                        Layout::ToggleLeft("childForceExpandWidth", childForceExpandWidth);
                                        Layout::ToggleLeft("childForceExpandHeight", childForceExpandHeight);
                                    });

    Panel<RGUILayoutElement>(
        ComType::LayoutElement, layoutElementIsFoldout, "LayoutElement", [](RGUILayoutElement& component) {
            EnabledRow(component);
            // Six numbers in a row, as minimum, preferred and flexible size, each with width
            // before height. They bind by position, so a change of order in GetInspectorInfo would
            // mislabel rows without an error.
            auto [ignoreLayout, minWidth, minHeight, preferredWidth, preferredHeight, flexibleWidth, flexibleHeight] =
                InfoOf(component, &RGUILayoutElement::GetInspectorInfo);
            Layout::Toggle("ignoreLayout", ignoreLayout);
            Layout::FloatField("minWidth", minWidth);
            Layout::FloatField("minHeight", minHeight);
            Layout::FloatField("preferredWidth", preferredWidth);
            Layout::FloatField("preferredHeight", preferredHeight);
            Layout::FloatField("flexibleWidth", flexibleWidth);
            Layout::FloatField("flexibleHeight", flexibleHeight);
        });

    // Written against RGUIShadow and used for both panels below: an outline is a kind of shadow
    // and hands out the same two values. Each panel still has its own ComType and fold state, so
    // they open separately.
    const auto shadowRows = [](RGUIShadow& component) {
        EnabledRow(component);
        auto [color, effectDistance] = InfoOf(component, &RGUIShadow::GetInspectorInfo);
        Layout::ColorField("effectColor", color);
        Layout::Vector2Field("effectDistance", effectDistance);
    };
    Panel<RGUIShadow>(ComType::Shadow, shadowIsFoldout, "Shadow", shadowRows);
    Panel<RGUIOutline>(ComType::Outline, outlineIsFoldout, "Outline", shadowRows);

    Panel<RGUIScrollRect>(ComType::ScrollRect, scrollRectIsFoldout, "ScrollRect", [](RGUIScrollRect& component) {
        EnabledRow(component);
        auto [contentNode, horizontal, vertical, movementType, elasticity, inertia, decelerationRate,
              scrollSensitivity] = InfoOf(component, &RGUIScrollRect::GetInspectorInfo);
        // The content handle already leads to an object that the row can show, so Get is enough;
        // the node references of the toggle and slider panels go through ObjectOfNode first.
        Layout::ObjectField("content", contentNode.Get());
        Layout::ToggleLeft("horizontal", horizontal);
        Layout::ToggleLeft("vertical", vertical);
        Layout::EnumPopup("movementType", movementType);
        // The elasticity is drawn for every movementType, and decelerationRate below even with
        // inertia off. A number in the panel does not mean that the current mode uses it.
        Layout::FloatField("elasticity", elasticity);
        Layout::ToggleLeft("inertia", inertia);
        Layout::FloatField("decelerationRate", decelerationRate);
        Layout::FloatField("scrollSensitivity", scrollSensitivity);
    });

    Panel<RGUIGraphicRaycaster>(ComType::GraphicRaycaster, graphicRaycasterIsFoldout, "GraphicRaycaster", EnabledRow);

    Panel<RGUIButton>(ComType::Button, buttonIsFoldout, "Button", [](RGUIButton& component) {
        EnabledRow(component);
        const auto [interactable] = InfoOf(component, &RGUIButton::GetInspectorInfo);
        Layout::ToggleLeft("interactable", interactable);
    });

    Panel<RGUIToggleGroup>(ComType::ToggleGroup, toggleGroupIsFoldout, "ToggleGroup", [](RGUIToggleGroup& component) {
        EnabledRow(component);
        auto [needDefaultSelectNotify, allowSwitchOff] = InfoOf(component, &RGUIToggleGroup::GetInspectorInfo);
        Layout::ToggleLeft("needDefaultSelectNotify", needDefaultSelectNotify);
        Layout::ToggleLeft("allowSwitchOff", allowSwitchOff);
    });

    Panel<RGUIToggle>(ComType::Toggle, toggleIsFoldout, "Toggle", [](RGUIToggle& component) {
        EnabledRow(component);
        // The rows do not follow this order: the animator and its state name are drawn before the
        // two node lists, although they are handed out after them. The lists have a varying number
        // of rows, so they close the panel.
        auto [interactable, isOn, graphicNode, groupNode, actives, deactives, animator, stateName] =
            InfoOf(component, &RGUIToggle::GetInspectorInfo);
        Layout::ToggleLeft("interactable", interactable);
        Layout::ToggleLeft("isOn", isOn);
        Layout::ObjectField("graphicNode", ObjectOfNode(graphicNode));
        Layout::ObjectField("groupNode", ObjectOfNode(groupNode));
        Layout::ObjectField("animator", animator.Get());
        Layout::TextField("stateName", stateName);
        NodeListRows("activeNodes", actives);
        NodeListRows("deactiveNodes", deactives);
    });

    Panel<RGUISlider>(ComType::Slider, sliderIsFoldout, "Slider", [](RGUISlider& component) {
        EnabledRow(component);
        auto [interactable, direction, fillRectNode, handleRectNode, minValue, maxValue, wholeNumbers, value] =
            InfoOf(component, &RGUISlider::GetInspectorInfo);
        Layout::ToggleLeft("interactable", interactable);
        Layout::EnumPopup("direction", direction);
        Layout::ObjectField("fillRectNode", ObjectOfNode(fillRectNode));
        Layout::ObjectField("handleRectNode", ObjectOfNode(handleRectNode));
        // The limits are display only, as the results of these two rows are dropped. The value row
        // at the end is the one that writes: typing 12 there calls SetValue(12, true), and the
        // slider judges it by its own limits.
        Layout::FloatField("minValue", minValue);
        Layout::FloatField("maxValue", maxValue);
        Layout::ToggleLeft("wholeNumbers", wholeNumbers);
        // Re-applied in every pass: a value outside the range, or fractional under whole numbers, is corrected and
        // the listeners told once.
        component.SetValue(Layout::FloatField("value", value), true);
    });

    Panel<RGUICanvasScaler>(
        ComType::CanvasScaler, canvasScalerIsFoldout, "CanvasScaler", [](RGUICanvasScaler& component) {
            EnabledRow(component);
            auto [referenceResolution, matchWidthOrHeight] = InfoOf(component, &RGUICanvasScaler::GetInspectorInfo);
            Layout::Vector2Field("referenceResolution", referenceResolution);
            Layout::FloatField("matchWidthOrHeight", matchWidthOrHeight);
        });

    Panel<RGUICanvasGroup>(ComType::CanvasGroup, canvasGroupIsFoldout, "CanvasGroup", [](RGUICanvasGroup& component) {
        EnabledRow(component);
        const auto [canvasGroup] = InfoOf(component, &RGUICanvasGroup::GetInspectorInfo);
        Layout::ObjectField("canvasGroup", canvasGroup.Get());
    });

    Panel<RGUINameTable>(ComType::NameTable, nameTableIsFoldout, "NameTable", [](RGUINameTable& component) {
        EnabledRow(component);
        // The names decide how many rows there are. Nodes beyond the last name are not shown, and
        // empty lists leave just the enabled row.
        auto [names, linkNodes] = InfoOf(component, &RGUINameTable::GetInspectorInfo);
        // With three names and two nodes, rows 0 and 1 are drawn and the checked access then
        // throws at index 2. Indexing with plain brackets would read past the end instead, with
        // undefined results.
        for (size_t index = 0; index < names.size(); ++index) {
            // The two lists are parallel; a shorter node list is a broken component, which the window's guard logs.
            Layout::ObjectField(names[index], ObjectOfNode(linkNodes.at(index)));
        }
    });

    // Generic, because the two attach classes each have their own GetInspectorInfo with the same
    // pair of strings. Calling it directly avoids naming a class, which the member pointer passed
    // to InfoOf would require.
    const auto attachRows = [](const auto& component) {
        EnabledRow(component);
        std::string bundleName;
        std::string assetName;
        // Fills both strings through its parameters, so it must run before the label rows that
        // show them.
        component.GetInspectorInfo(bundleName, assetName);
        Layout::LabelField("bundleName", bundleName);
        Layout::LabelField("assetName", assetName);
    };
    Panel<RGUIImageAttach>(ComType::ImageAttach, imageAttachIsFoldout, "ImageAttach", attachRows);
    Panel<RGUIRawImageAttach>(ComType::RawImageAttach, rawImageAttachIsFoldout, "RawImageAttach", attachRows);

    Panel<RGUIFontAttach>(ComType::FontAttach, fontAttachIsFoldout, "FontAttach", [](RGUIFontAttach& component) {
        EnabledRow(component);
        const auto [fontType] = InfoOf(component, &RGUIFontAttach::GetInspectorInfo);
        Layout::EnumPopup("type", fontType);
    });

    Panel<RGUIInputField>(ComType::InputField, inputFieldIsFoldout, "InputField", [](RGUIInputField& component) {
        EnabledRow(component);
        auto [textNode, placeholderNode, text, characterLimit] = InfoOf(component, &RGUIInputField::GetInspectorInfo);
        Layout::ObjectField("textNode", ObjectOfNode(textNode));
        Layout::ObjectField("placeholderNode", ObjectOfNode(placeholderNode));
        // The result is dropped, so typing in this row does not reach the input field, unlike the
        // text area of the Text panel.
        Layout::TextField("text", text);
        Layout::IntField("characterLimit", characterLimit);
    });

    Panel<RGUIUIBlock>(ComType::UIBlock, uiblockFoldout, "UIBlock", EnabledRow);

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

    Panel<RGUIRecyclingScroller>(
        ComType::RecyclingScroller, recyclingScrollerIsFoldout, "RecyclingScroller",
        [](RGUIRecyclingScroller& component) {
            EnabledRow(component);
            // Twenty values, bound by position and drawn in the same order. Many neighbours share
            // a type, above all the snap offsets, so a new value must go into the same place here
            // as in GetInspectorInfo or the labels drift from their values.
            auto [scrollDirection, spacing, padding, loop, scrollbarVisibility, snapping, snapVelocityThreshold,
                  snapWatchOffset, snapJumpToOffset, snapCellCenterOffset, snapUseCellSpacing, snapTweenType,
                  snapTweenTime, pivot, textAnchor, snapJumpToCenter, isNeedCallSnap, isValueChanging, calcSnapTime,
                  limitCallSanpTime] = InfoOf(component, &RGUIRecyclingScroller::GetInspectorInfo);
            Layout::EnumPopup("scrollDirection", scrollDirection);
            Layout::FloatField("spacing", spacing);
            Layout::Vector4Field("padding", PaddingVector(padding));
            Layout::ToggleLeft("loop", loop);
            Layout::EnumPopup("scrollbarVisibility", scrollbarVisibility);
            // The snap rows that follow are drawn even when this is off, so the settings can be
            // read before snapping is turned on.
            Layout::ToggleLeft("snapping", snapping);
            Layout::FloatField("snapVelocityThreshold", snapVelocityThreshold);
            Layout::FloatField("snapWatchOffset", snapWatchOffset);
            Layout::FloatField("snapJumpToOffset", snapJumpToOffset);
            Layout::FloatField("snapCellCenterOffset", snapCellCenterOffset);
            Layout::ToggleLeft("snapUseCellSpacing", snapUseCellSpacing);
            Layout::EnumPopup("snapTweenType", snapTweenType);
            Layout::FloatField("snapTweenTime", snapTweenTime);
            Layout::FloatField("pivot", pivot);
            Layout::EnumPopup("textAnchor", textAnchor);
            Layout::ToggleLeft("snapJumpToCenter", snapJumpToCenter);
            Layout::ToggleLeft("isNeedCallSnap", isNeedCallSnap);
            Layout::ToggleLeft("isValueChanging", isValueChanging);
            Layout::FloatField("calcSnapTime", calcSnapTime);
            Layout::FloatField("limitCallSanpTime", limitCallSanpTime);
        });

    Panel<RGUIListViewSimpleDelegate>(ComType::ListViewSimpleDelegate, listViewSimpleDelegateIsFoldout,
                                      "ListViewSimpleDelegate", [](RGUIListViewSimpleDelegate& component) {
                                          EnabledRow(component);
                                          // The prefab is handed out last here but first by the
                                          // page view's delegate, so the two lists of names cannot
                                          // be copied from one panel to the other.
                                          auto [cellAbName, cellAssetName, cellPrefab] =
                                              InfoOf(component, &RGUIListViewSimpleDelegate::GetInspectorInfo);
                                          Layout::LabelField("cellAbName", cellAbName);
                                          Layout::LabelField("cellAssetName", cellAssetName);
                                          Layout::ObjectField("cellPrefab", cellPrefab.Get());
                                      });

    Panel<RGUIListViewCell>(ComType::ListViewCell, listViewCellIsFoldout, "ListViewCell",
                            [](RGUIListViewCell& component) {
                                EnabledRow(component);
                                // The two indices are neighbours and both drawn as integers; if
                                // their names were swapped, the code would still compile and each
                                // row would show the other's number.
                                auto [cellIdentifier, cellIndex, dataIndex, active] =
                                    InfoOf(component, &RGUIListViewCell::GetInspectorInfo);
                                Layout::LabelField("cellIdentifier", cellIdentifier);
                                Layout::IntField("cellIndex", cellIndex);
                                Layout::IntField("dataIndex", dataIndex);
                                Layout::ToggleLeft("active", active);
                            });

    Panel<RGUIButtonClickScale>(
        ComType::ButtonClickScale, buttonClickScaleFoldout, "ButtonClickScale", [](RGUIButtonClickScale& component) {
            EnabledRow(component);
            auto [clickUpScale, clickDownScale] = InfoOf(component, &RGUIButtonClickScale::GetInspectorInfo);
            Layout::FloatField("clickUpScale", clickUpScale);
            Layout::FloatField("clickDownScale", clickDownScale);
        });

    Panel<RGUITextExpand>(ComType::UITextExpand, textExpandIsFoldout, "TextExpand", [](RGUITextExpand& component) {
        // "skips" has no row; it is named only because the binding must cover both values that the
        // component hands out.
        auto [fitWidth, skips] = InfoOf(component, &RGUITextExpand::GetInspectorInfo);
        Layout::FloatField("fitWidth", fitWidth);
    });

    Panel<RGUITextSpacing>(ComType::UITextSpacing, textSpacingIsFoldout, "TextSpacing", [](RGUITextSpacing& component) {
        auto [textSpacing, alignMode] = InfoOf(component, &RGUITextSpacing::GetInspectorInfo);
        Layout::FloatField("spacing", textSpacing);
        Layout::EnumPopup("alignMode", alignMode);
    });

    Panel<RGUIButtonClickSound>(ComType::ButtonClickSound, buttonClickSoundFoldout, "ButtonClickSound",
                                [](RGUIButtonClickSound& component) {
                                    EnabledRow(component);
                                    const auto [audioPath] = InfoOf(component, &RGUIButtonClickSound::GetInspectorInfo);
                                    Layout::TextField("audioPath", audioPath);
                                });

    Panel<RGUIListViewPageScroll>(ComType::ListViewPageScroll, listViewPageScrollFoldout, "ListViewPageScroll",
                                  [](RGUIListViewPageScroll& component) {
                                      EnabledRow(component);
                                      const auto [pageCellNumber] =
                                          InfoOf(component, &RGUIListViewPageScroll::GetInspectorInfo);
                                      Layout::IntField("PageCellNumber", pageCellNumber);
                                  });

    Panel<RGUIPageView>(ComType::PageView, pageViewFoldout, "PageView", [](RGUIPageView& component) {
        EnabledRow(component);
        const auto [pageDirection] = InfoOf(component, &RGUIPageView::GetInspectorInfo);
        // Shows the direction as the text of its name instead of through an enum row. The row
        // looks editable, but its result is dropped.
        Layout::TextField("PageDirection", EnumName(pageDirection));
    });

    Panel<RGUIPageViewSimpleDelegate>(ComType::PageViewSimpleDelegate, pageViewSimpleDelegateFoldout,
                                      "PageViewSimpleDelegate", [](RGUIPageViewSimpleDelegate& component) {
                                          EnabledRow(component);
                                          auto [cellPrefab, bundleName, assetName] =
                                              InfoOf(component, &RGUIPageViewSimpleDelegate::GetInspectorInfo);
                                          Layout::TextField("bundleName", bundleName);
                                          Layout::TextField("assetName", assetName);
                                          Layout::ObjectField("cellPrefab", cellPrefab.Get());
                                      });

    Panel<RGUIOverrideOrder>(
        ComType::UIOverrideOrder, overrideOrderFoldout, "UIOverrideOrder", [](RGUIOverrideOrder& component) {
            EnabledRow(component);
            // Three integers bound by position, so their order must match GetInspectorInfo
            // exactly; nothing but the labels would reveal a mix-up.
            auto [incOrder, orderOffset, forceOrder] = InfoOf(component, &RGUIOverrideOrder::GetInspectorInfo);
            Layout::IntField("incOrder", incOrder);
            Layout::IntField("orderOffset", orderOffset);
            Layout::IntField("forceOrder", forceOrder);
        });

    Panel<RGUIGrey>(ComType::UIGrey, uiGreyFoldout, "UIGrey", [](RGUIGrey& component) {
        EnabledRow(component);
        const auto [isGrey] = InfoOf(component, &RGUIGrey::GetInspectorInfo);
        Layout::ToggleLeft("isGrey", isGrey);
    });

    Panel<RGUIEventTriggerListener>(ComType::EventTriggerListener, eventTriggerListenerFoldout, "EventTriggerListener",
                                    EnabledRow);

    Panel<RGUIFloatTween>(ComType::FloatTween, floatTweenFoldout, "FloatTween", [](RGUIFloatTween& component) {
        EnabledRow(component);
        auto [distance, isHor, move_time, text_length_move] = InfoOf(component, &RGUIFloatTween::GetInspectorInfo);
        Layout::FloatField("distance", distance);
        Layout::ToggleLeft("isHor", isHor);
        Layout::FloatField("move_time", move_time);
        Layout::FloatField("text_length_move", text_length_move);
    });

    Panel<RGUIRotateFloatTween>(ComType::RotateFloatTween, rotateFloatTweenFoldout, "RotateFloatTween", EnabledRow);

    Panel<RGUIDelaySetDisactive>(ComType::DelaySetDisactive, delaySetDisactiveFoldout, "DelaySetDisactive",
                                 [](RGUIDelaySetDisactive& component) {
                                     EnabledRow(component);
                                     const auto [delayTime] =
                                         InfoOf(component, &RGUIDelaySetDisactive::GetInspectorInfo);
                                     Layout::FloatField("delayTime", delayTime);
                                 });

    Panel<RGUITweener>(ComType::UITweener, tweenerFoldout, "UITweener", EnabledRow);

    Panel<RGUIEmojiText>(ComType::EmojiText, emojiTextFoldout, "EmojiText", [](RGUIEmojiText& component) {
        // Names the base class's GetInspectorInfo on purpose. An emoji text has its own version
        // with other values, and only the base one yields the TextInfo that the shared rows take.
        const TextInfo info = InfoOf(component, &RGUIText::GetInspectorInfo);
        // Unlike the text panel, the area's result is dropped.
        TextHeadRows(component, info);
        TextTailRows(info);
        // A second read, this time of the values that only an emoji text has. Both readings are
        // needed: the alignment row below still comes from the first.
        auto [iconScale, bigIconScale, textOffset, textOffsetLine, emojiPaddingY, workingRowWidth] =
            InfoOf(component, &RGUIEmojiText::GetInspectorInfo);
        Layout::FloatField("iconScale", iconScale);
        Layout::FloatField("bigIconScale", bigIconScale);
        Layout::FloatField("textOffset", textOffset);
        Layout::FloatField("textOffsetLine", textOffsetLine);
        Layout::FloatField("emojiPaddingY", emojiPaddingY);
        // Drawn here, between the emoji values, and not between the shared head and tail as in the
        // Text panel. It reads the same place of the same TextInfo.
        Layout::EnumPopup("Alignment", std::get<kTextSettings>(info).textAnchor);
        Layout::FloatField("workingRowWidth", workingRowWidth);
    });

    Panel<RGUISelfRotate>(ComType::SelfRotate, selfRotateIsFoldout, "SelfRotate", [](RGUISelfRotate& component) {
        EnabledRow(component);
        auto [x, y, z] = InfoOf(component, &RGUISelfRotate::GetInspectorInfo);
        Layout::FloatField("x", x);
        Layout::FloatField("y", y);
        Layout::FloatField("z", z);
    });

    Panel<RGUIUIFlippable>(ComType::UIFlippable, uiFlippableIsFoldout, "UIFlippable", [](RGUIUIFlippable& component) {
        EnabledRow(component);
        auto [horizontal, veritical] = InfoOf(component, &RGUIUIFlippable::GetInspectorInfo);
        Layout::ToggleLeft("horizontal", horizontal);
        Layout::ToggleLeft("veritical", veritical);
    });

    Panel<RGUIVerticalText>(ComType::VerticalText, verticalTextIsFoldout, "VerticalText",
                            [](RGUIVerticalText& component) {
                                EnabledRow(component);
                                auto [spacing, orientation] = InfoOf(component, &RGUIVerticalText::GetInspectorInfo);
                                Layout::FloatField("spacing", spacing);
                                Layout::EnumPopup("orientation", orientation);
                            });

    // The last panel of this half. A panel added after it appears below all the others here, so a
    // new one should be placed where it belongs in the drawing order.
    Panel<RGUINodePrefabList>(ComType::NodePrefabList, nodePrefabListIsFoldout, "NodePrefabList", EnabledRow);
}

}  // namespace Lightfoot
