#pragma once

#include "engine/graphics/resources/texture.h"
#include "engine/graphics/shading/property_id.h"

namespace Vellum {

LIGHTFOOT_FLAGS(ClearFlag, int, None = 0, Color = 1, Depth = 2, All = 3);
LIGHTFOOT_ENUM(RenderBufferLoadAction, uint8_t, Load = 0, Clear = 1, DontCare = 2);
LIGHTFOOT_ENUM(RenderBufferStoreAction, uint8_t, Store = 0, DontCare = 3);
LIGHTFOOT_ENUM(BuiltinRenderTextureType, uint8_t, None = 0, CurrentActive = 1, CameraTarget = 2);

/// Names something to draw into or read from, by value: a built-in target, a texture, or the id of a temporary target.
/// What it names is looked up when the command runs. The camera target is the screen unless the camera has a texture.
struct RenderTargetIdentifier {
    RenderTargetIdentifier() = default;
    RenderTargetIdentifier(BuiltinRenderTextureType type) : builtin(type) {}
    RenderTargetIdentifier(PropertyId id) : temporary(id) {}
    template <std::derived_from<Texture> T>
    RenderTargetIdentifier(const Handle<T>& target) : texture(target) {}

    BuiltinRenderTextureType builtin = BuiltinRenderTextureType::None;
    PropertyId temporary;
    Handle<Texture> texture;

    friend bool operator==(const RenderTargetIdentifier&, const RenderTargetIdentifier&) = default;
};

}  // namespace Vellum
