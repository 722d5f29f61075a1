/*
 * Holds the engine-side behaviour of several small effect components. The fullest is
 * SortingOrderCheck: it records the drawing order and render queue at the start, writes them back
 * every frame while needSet is on, and restores the first queue when disabled. EffectOrderGroup
 * keeps state for the whole program that is emptied when the game stops, and MipmapControl passes
 * a bias to its textures. The remaining functions only archive fields.
 */
#include "client/actors/render/effect_behaviours.h"

#include <unordered_map>

#include "base/state_text.h"
#include "engine/scene/field_archive.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/widgets/graphic.h"

namespace Lightfoot {
namespace {

struct OrderGroups {
    int curOrder = 0;
    std::unordered_map<std::string, int> groupOrder;

    bool operator==(const OrderGroups&) const = default;
};

// Must stay above entry: objects in one file are constructed in order, and entry is given the
// state when it is built.
OrderGroups state;
const Base::ServiceStates::Entry entry{"EffectOrderGroup", state};

}  // namespace

void EffectOrderGroup::OnGameStop() {
    // Sets the counter to 0 and drops all groups, so the next game does not inherit orders from
    // the last.
    state = {};
}

void EffectOrderGroup::RefreshRenderOrder(const Handle<GameObject>&) {}

void SortingOrderCheck::Fields(FieldArchive& archive) {
    archive.Value("needSet", needSet);
}

void SortingOrderCheck::Start() {
    thisRenderer = GetGameObject()->GetComponent<Renderer>();
    canvas = GetGameObject()->GetComponent<Canvas>();
    // A renderer takes precedence; the canvas and the graphic's material are read only when there
    // is none.
    if (thisRenderer) {
        order = thisRenderer->GetSortingOrder();
        layer = thisRenderer->GetSortingLayerID();
        forceRenderingOff = thisRenderer->IsForceRenderingOff();
        if (const Handle<Material> material = thisRenderer->GetSharedMaterial()) {
            // Both start equal but part ways later. If 3000 is read and renderQueue is then set to
            // 3100, Update writes 3100 and OnDisable puts 3000 back.
            renderQueue = orginalQueue = material->GetRenderQueue();
        }
    } else {
        if (canvas) {
            order = canvas->GetSortingOrder();
            layer = canvas->GetSortingLayerID();
        }
        if (const Handle<Material> material = GetGraphicMaterial()) {
            renderQueue = orginalQueue = material->GetRenderQueue();
        }
    }
    InstanceID = static_cast<int>(GetGameObject().GetKey());
}

Handle<Material> SortingOrderCheck::GetGraphicMaterial() const {
    const Handle<Graphic> graphic = GetGameObject()->GetComponent<Graphic>();
    // Null when there is no graphic, so callers test the result before using it.
    return graphic ? graphic->GetMaterial() : nullptr;
}

void SortingOrderCheck::Update() {
    if (!needSet) {
        return;
    }
    if (thisRenderer) {
        thisRenderer->SetForceRenderingOff(forceRenderingOff);
        thisRenderer->SetSortingOrder(order);
        if (const Handle<Material> material = thisRenderer->GetSharedMaterial()) {
            // This is the shared material, so the new queue also reaches other renderers that draw
            // with it.
            material->SetRenderQueue(renderQueue);
        }
    } else if (canvas) {
        canvas->SetSortingOrder(order);
    }
    if (const Handle<Material> material = GetGraphicMaterial()) {
        material->SetRenderQueue(renderQueue);
    }
}

void SortingOrderCheck::OnDisable() {
    if (thisRenderer) {
        // Unlike the queue, the order has no saved first value, so the current one is written.
        thisRenderer->SetSortingOrder(order);
        if (const Handle<Material> material = thisRenderer->GetSharedMaterial()) {
            material->SetRenderQueue(orginalQueue);
        }
    }
    if (const Handle<Material> material = GetGraphicMaterial()) {
        material->SetRenderQueue(orginalQueue);
    }
}

void MipmapControl::Fields(FieldArchive& archive) {
    archive.Value("mipMapBias", mipMapBias);
    archive.Value("textures", textures);
}

void MipmapControl::SetBias(float bias) const {
    for (const Handle<Texture>& texture : textures) {
        // Slots in the list may be empty and are passed over.
        if (texture) {
            texture->SetMipMapBias(bias);
        }
    }
}

// Covers one element of the list that OcclusionObject archives below.
static void Fields(FieldArchive& archive, OcclusionObject::OcclusionItme& item) {
    archive.Value("renderer", item.renderer);
    archive.Value("occlusionMaterial", item.occlusionMaterial);
}

void OcclusionObject::Fields(FieldArchive& archive) {
    archive.Value("items", items);
}

static void Fields(FieldArchive& archive, TrailRendererController::TrailRendererItem& item) {
    archive.Value("renderer", item.renderer);
    archive.Value("lastPosition", item.lastPosition);
}

void TrailRendererController::Fields(FieldArchive& archive) {
    archive.Value("trailRendererList", trailRendererList);
}

void LimitSceneEffects::Fields(FieldArchive& archive) {
    archive.Value("effects", effects);
    archive.Value("curLayer", curLayer);
}

}  // namespace Lightfoot
