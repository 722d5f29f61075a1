#pragma once

#include "client/assets/renderers/material_property_blocks.h"

namespace Lightfoot {

class RGUISRPEffect;

/// What MaterialPropertyBlocks is to the engine's components, for RGUI's: a renderer's own shader values, which reach
/// it before the frame is drawn. Main thread only.
class RGUIMaterialPropertyBlocks {
public:
    using ShaderID = MaterialPropertyBlocks::ShaderID;

    static void SetPropertyBlockInt(const Handle<Renderer>& renderer, PropertyId id, int value, bool isShared);
    static void SetPropertyBlockFloat(const Handle<Renderer>& renderer, PropertyId id, float value, bool isShared);
    static void SetPropertyBlockVector(const Handle<Renderer>& renderer, PropertyId id, const Vector4& value,
                                       bool isShared);
    static void SetPropertyBlockColor(const Handle<Renderer>& renderer, PropertyId id, const Color& value,
                                      bool isShared);

    /// Takes all overrides off the renderer at once.
    static void UnRegister(const Handle<Renderer>& renderer);

    /// The instances of a template whose particles all loop form a group, within which values can be shared.
    static void OnEffectAwake(const RGUISRPEffect& effect);
    static void OnEffectDestroy(const RGUISRPEffect& effect);

    static void OnPipelineMonitorRenderBegin();
    static void OnGameStop();

    /// Scripts may switch sharing off. A restart keeps the setting, so it stands apart from the service's state.
    static const bool& isUseSharedProperytBlock;
    static void SetIsUseSharedProperytBlock(bool isUse);
};

}  // namespace Lightfoot
