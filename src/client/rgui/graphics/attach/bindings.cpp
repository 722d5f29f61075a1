/*
 * Enters the attach components in two places: the component table, which ties each class and its
 * record type to a ComType, and the script registry, which opens the image and raw image ones to
 * scripts. The two functions don't call each other, and the classes bound for scripts are the same
 * two that are given a key.
 */
#include "client/rgui/graphics/attach/bindings.h"

#include "client/assets/attach/image_attach_members.h"
#include "client/rgui/core/components/rgui_com_table.h"
#include "client/rgui/graphics/attach/rgui_image_attach.h"
#include "client/rgui/graphics/attach/rgui_material_attach.h"
#include "client/rgui/graphics/attach/rgui_mesh_attach.h"
#include "client/rgui/graphics/attach/rgui_raw_image_attach.h"
#include "client/rgui/graphics/attach/rgui_sprite_attach.h"

namespace Lightfoot {

void RegisterRGUIAttachComs() {
    // ScriptRGUI looks components up by this key, so a script that searches for ImageAttach on an
    // object with a node gets its RGUIImageAttach.
    RGUIComTable::Add<RGUIImageAttach, ImageAttachItem>(ComType::ImageAttach).Key("ImageAttach");
    RGUIComTable::Add<RGUIRawImageAttach, RawImageAttachItem>(ComType::RawImageAttach)
        .Tag("RGUIRawImageAttachDatas")
        .Key("RawImageAttach");
    RGUIComTable::Add<RGUISpriteAttach, SpriteAttachItem>(ComType::SpriteAttach);
    RGUIComTable::Add<RGUIMeshAttach, MeshAttachItem>(ComType::MeshAttach);
    RGUIComTable::Add<RGUIShapeMeshAttach, ShapeMeshAttachItem>(ComType::ShapeMeshAttach);
    RGUIComTable::Add<RGUIMaterialAttach, MaterialAttachItem>(ComType::MaterialAttach);
    RGUIComTable::Add<RGUIReflectionProbeAttach, ReflectionProbeAttachItem>(ComType::ReflectionProbeAttach);
}

void BindRGUIAttach(ScriptRegistry& registry) {
    BindImageAttach<RGUIImageAttach, RGUICom>(registry, "RGUIImageAttach");
    BindRawImageAttach<RGUIRawImageAttach, RGUICom>(registry, "RGUIRawImageAttach");
    registry.Extend<RGUIImageAttach>().Describe(
        "Gives the image of its node a sprite from an atlas; until that is there, the image shows a low-resolution "
        "version if there is one, and is hidden otherwise.");
    registry.Extend<RGUIRawImageAttach>().Describe(
        "Gives the raw image of its node a texture from the texture pool, and meanwhile a low-resolution one if there "
        "is one.");
}

}  // namespace Lightfoot
