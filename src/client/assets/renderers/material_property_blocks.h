#pragma once

#include <vector>

#include "engine/graphics/renderers/renderer.h"

namespace Lightfoot {

/// The base of the effect component, as far as sharing shader values needs to know it. Both questions are also put to
/// the component of a template.
class SharedBlockEffect : public Behaviour {
    VELLUM_CLASS(SharedBlockEffect, Behaviour)
public:
    /// In the same order in every instance of a template. A missing renderer keeps its place.
    virtual std::vector<Handle<Renderer>> GetCullingRenderers() const = 0;

    /// Whether every particle system and mesh particle renderer on their objects loops.
    virtual bool IsAllLooping() const = 0;

protected:
    SharedBlockEffect() = default;
};

/// The one way to give a renderer shader values of its own. A value reaches the renderer before this frame is drawn,
/// and stays until it is overwritten or the renderer is unregistered. With `isShared`, the instances of a looping
/// effect all get the value that the first of them set in this frame (see PropertyBlockStore). Main thread only.
class MaterialPropertyBlocks {
public:
    /// What effects in the interface set.
    struct ShaderID {
        static inline const PropertyId zTest = "_ZTest";
        static inline const PropertyId clipRect = "_ClipRect";
        static inline const PropertyId alphaMultiplier = "_AlphaMultiplier";
        static inline const PropertyId postEffectType = "_PostEffectType";
        static inline const PropertyId stencilComp = "_StencilComp";
        static inline const PropertyId stencil = "_Stencil";
        static inline const PropertyId stencilOp = "_StencilOp";
        static inline const PropertyId stencilWriteMask = "_StencilWriteMask";
        static inline const PropertyId stencilReadMask = "_StencilReadMask";
        // Spelt as the effect shaders name it.
        static inline const PropertyId stencilRea_ColorMaskdMask = "_StencilRea_ColorMaskdMask";
    };

    static void SetPropertyBlockInt(const Handle<Renderer>& renderer, PropertyId id, int value, bool isShared);
    static void SetPropertyBlockFloat(const Handle<Renderer>& renderer, PropertyId id, float value, bool isShared);
    static void SetPropertyBlockVector(const Handle<Renderer>& renderer, PropertyId id, const Vector4& value,
                                       bool isShared);
    static void SetPropertyBlockColor(const Handle<Renderer>& renderer, PropertyId id, const Color& value,
                                      bool isShared);
    static void SetPropertyBlockTexture(const Handle<Renderer>& renderer, PropertyId id, const Handle<Texture>& value,
                                        bool isShared);

    /// Takes all overrides off the renderer at once.
    static void UnRegister(const Handle<Renderer>& renderer);

    /// The effect joins its group at the next Update, since its template is not known while it is being created.
    static void OnEffectAwake(SharedBlockEffect& effect);
    static void OnEffectDestroy(SharedBlockEffect& effect);

    static void Update();
    static void OnPipelineMonitorRenderBegin();
    static void OnGameStop();
};

}  // namespace Lightfoot
