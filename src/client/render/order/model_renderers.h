#pragma once

// What a 3D model shown inside an interface does to its renderers, for RGUI's models and the engine's: they move to
// the interface's 3D layers, take cloned materials where they need the transparent queue, rectangle clipping or grey,
// and get their layer and render queues back when they leave the model. Main thread only.

#include "base/ordered_map.h"
#include "engine/graphics/renderers/renderer.h"

namespace Lightfoot {

/// How the model wants its renderers drawn.
struct ModelLook {
    bool isSupportClip = false;
    /// In pixels of the screen: the least and greatest x and y; zero for none.
    Vector4 curClipRect;
    bool isGray = false;
};

/// UI3DTerrain, where renderers are never moved.
bool IsOnUITerrain(const Renderer& renderer);

/// Particle and trail renderers go to UI3DEffect, others to UI3D.
void MoveToUILayer(Renderer& renderer);

/// Clones the materials of a renderer that needs it, and gives the clones the look; the others keep their own.
void RefreshModelMaterials(const Handle<Renderer>& renderer, const ModelLook& look);

/// The Default layer, and the render queues of the shared materials, with no post effect.
void GiveBackModelRenderer(const Handle<Renderer>& renderer);

/// A model's renderers, each with its sorting order when the model took it.
using ModelRendererOrders = OrderedMap<Handle<Renderer>, int>;

/// Renderers with a particle system sort after all others.
inline constexpr int kParticleOrderLift = 60000;

/// Gives the renderers sorting orders from `order` on, by their orders when taken, those that shared one sharing one,
/// never above maxOrder - 1; with a fixed order above 0, from that order up without a cap. Returns how many orders
/// they took beyond the first (0 with a fixed order), counting also a step that the cap held back.
int OrderModelRenderers(const ModelRendererOrders& renderers, int order, int maxOrder, int fixedOrder);

}  // namespace Lightfoot
