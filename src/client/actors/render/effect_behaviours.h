#pragma once

#include <string>
#include <vector>

#include "engine/graphics/renderers/line_renderer.h"
#include "engine/graphics/renderers/renderer.h"
#include "engine/graphics/resources/texture.h"

namespace Vellum {
class Canvas;
}

namespace Lightfoot {

/// The sorting-order groups of effects. Ordering them has no effect; the table is emptied at restart. Main thread only.
class EffectOrderGroup {
public:
    static void OnGameStop();
    static void RefreshRenderOrder(const Handle<GameObject>& effectObj);
};

/// A tuning aid: records the sorting values of its object's renderer or canvas, and while `needSet` is on writes them
/// back every frame, so that they can be tried by hand. Disabling puts the original render queue back.
class SortingOrderCheck final : public Behaviour {
    VELLUM_CLASS(SortingOrderCheck, Behaviour)
public:
    int InstanceID = 0;
    int renderQueue = -1;
    int orginalQueue = -1;
    int order = -1;
    int layer = -1;
    bool needSet = false;
    bool forceRenderingOff = false;

private:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void Fields(FieldArchive& archive) override;

    /// The material of the object's interface graphic, if it has one.
    Handle<Material> GetGraphicMaterial() const;

    Handle<Renderer> thisRenderer;
    Handle<Canvas> canvas;
};

/// Sets a mip-map bias on its textures while its object is enabled, and 0 when it is disabled, whatever they had
/// before. The shaders that read a texture's bias show it; the particle shader does for its main texture.
class MipmapControl final : public Behaviour {
    VELLUM_CLASS(MipmapControl, Behaviour)
public:
    float mipMapBias = -1.0f;
    std::vector<Handle<Texture>> textures;

private:
    void OnEnable() override { SetBias(mipMapBias); }
    void OnDisable() override { SetBias(0.0f); }
    void Fields(FieldArchive& archive) override;

    void SetBias(float bias) const;
};

/// An object and the material that draws its silhouette. Nothing reads it.
class OcclusionObject final : public Behaviour {
    VELLUM_CLASS(OcclusionObject, Behaviour)
public:
    struct OcclusionItme {
        Handle<GameObject> renderer;
        Handle<Material> occlusionMaterial;
    };

    const std::vector<OcclusionItme>& GetItems() const { return items; }

private:
    void Fields(FieldArchive& archive) override;

    std::vector<OcclusionItme> items;
};

/// The trails of an attached object.
class TrailRendererController final : public Behaviour {
    VELLUM_CLASS(TrailRendererController, Behaviour)
public:
    /// Nested, because the RGUI trail's record has the same name in the same namespace.
    struct TrailRendererItem {
        Handle<TrailRenderer> renderer;
        Vector3 lastPosition;
    };

    std::vector<TrailRendererItem> trailRendererList;

private:
    void Fields(FieldArchive& archive) override;
};

/// The effects of a scene that a quality level may switch off. Nothing reads it.
class LimitSceneEffects final : public Behaviour {
    VELLUM_CLASS(LimitSceneEffects, Behaviour)
public:
    std::vector<Handle<GameObject>> effects;
    int curLayer = 0;

private:
    void Fields(FieldArchive& archive) override;
};

/// Marks a particle effect whose sheet is baked into a texture. It has no settings.
class ParticleAnimationTexMaker final : public Behaviour {
    VELLUM_CLASS(ParticleAnimationTexMaker, Behaviour)
};

}  // namespace Lightfoot
