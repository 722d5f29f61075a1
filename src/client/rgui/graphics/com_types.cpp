/*
 * Enters the graphics components in RGUIComTable, pairing a ComType with its wrapper class and,
 * where one is named, the item struct that holds its serialized settings. Canvas, image and mask
 * types are added directly; text, attachment and effect types come from three functions called at
 * the end, so one call to RegisterRGUIGraphicsComs covers those as well.
 */
#include "client/rgui/graphics/com_types.h"

#include "client/rgui/core/components/rgui_com_table.h"
#include "client/rgui/graphics/attach/bindings.h"
#include "client/rgui/graphics/canvas/rgui_canvas.h"
#include "client/rgui/graphics/canvas/rgui_canvas_scaler.h"
#include "client/rgui/graphics/effects/bindings.h"
#include "client/rgui/graphics/graphic/rgui_block_polygon.h"
#include "client/rgui/graphics/graphic/rgui_grey.h"
#include "client/rgui/graphics/graphic/rgui_srp_graphic.h"
#include "client/rgui/graphics/images/rgui_circle_images.h"
#include "client/rgui/graphics/masks/rgui_mask.h"
#include "client/rgui/graphics/masks/rgui_rect_mask_2d.h"
#include "client/rgui/graphics/text/com_types.h"

namespace Lightfoot {

void RegisterRGUIGraphicsComs() {
    RGUIComTable::Add<RGUICanvasRenderer, NoFields>(ComType::CanvasRenderer);
    RGUIComTable::Add<RGUICanvas, CanvasItem>(ComType::Canvas);
    RGUIComTable::Add<RGUICanvasGroup, CanvasGroupItem>(ComType::CanvasGroup);
    RGUIComTable::Add<RGUICanvasScaler, CanvasScalerItem>(ComType::CanvasScaler).Key("Vellum.CanvasScaler");

    RGUIComTable::Add<RGUIImage, ImageItem>(ComType::Image).Key("Vellum.Image");
    RGUIComTable::Add<RGUIRawImage, RawImageItem>(ComType::RawImage).Key("Vellum.RawImage");
    // Has a key of its own and names the plain image's key as the fallback; the raw variant below
    // gives only a fallback.
    RGUIComTable::Add<RGUICircleImage, CircleImageItem>(ComType::CircleImage)
        .Key("Korbelt.CircleImage")
        .FallbackKey("Vellum.Image");
    RGUIComTable::Add<RGUICircleRawImage, CircleRawImageItem>(ComType::CircleRawImage).FallbackKey("Vellum.RawImage");

    RGUIComTable::Add<RGUIMask, MaskItem>(ComType::Mask).Key("Vellum.Mask");
    RGUIComTable::Add<RGUIRectMask2D, RectMask2DItem>(ComType::RectMask2D).Key("Vellum.RectMask2D");

    RGUIComTable::Add<RGUIBlockPolygon, RGUIBlockPolygonItem>(ComType::UIBlockPolygon)
        .Tag("RGUIBlockPolygonComDataPool");
    // No item type is named for this one or for RGUIGrey, so Add's own default applies.
    RGUIComTable::Add<RGUISrpGraphic>(ComType::SrpGraphic);
    RGUIComTable::Add<RGUIGrey>(ComType::UIGrey).Key("UIGrey");

    RegisterRGUITextComs();
    RegisterRGUIAttachComs();
    RegisterRGUIEffectsComs();
}

}  // namespace Lightfoot
