#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "client/actors/render/fade_timer.h"
#include "engine/graphics/renderers/renderer.h"
#include "engine/graphics/shading/property_block.h"

namespace Lightfoot {

/// Fades a fixed list of renderers out through a fade material, or in through their own, by the alpha of a property
/// block: for templates that have no actor render. Its operations are for the template's own event bindings.
class ActorFadeout final : public Behaviour {
    VELLUM_CLASS(ActorFadeout, Behaviour)
public:
    using Callback = std::function<void()>;

    struct RenderItem {
        Handle<Renderer> renderer;
        /// What the renderer draws with during a fade-out.
        Handle<Material> materal;
        /// The renderer's own, taken as the object is created.
        Handle<Material> orignalMaterial;
        std::optional<MaterialPropertyBlock> propertyBlock;
    };

    /// A time of 0 or less ends the fade at the next frame, as a finished one ends.
    void Fadeout(float time, Callback callback);
    void Fadein(float time, Callback callback);

    /// The renderers' own materials back, fully opaque.
    void ClearCache();
    int GetListSize() const { return static_cast<int>(renderList.size()); }

    std::vector<RenderItem> renderList;

private:
    void Awake() override;
    void Update() override;
    void Fields(FieldArchive& archive) override;

    void SetAlpha(float alpha);

    FadeTimer timer;
};

}  // namespace Lightfoot
