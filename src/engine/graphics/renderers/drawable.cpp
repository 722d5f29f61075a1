#include "engine/graphics/renderers/drawable.h"

#include "engine/graphics/renderers/drawable_registry.h"

namespace Vellum {
namespace {

std::vector<DrawableRegistry::Slot> slots;
std::vector<int> freeSlots;
uint32_t lastGeneration = 0;
/// Starts above the mark of a drawable that was never seen.
uint64_t lastDrawnFrame = 1;

}  // namespace

bool Drawable::IsVisible() const {
    return registrySlot >= 0 && DrawableRegistry::WasVisible(*this);
}

void Drawable::StartDrawing(GameObject& drawnObject) {
    if (registrySlot < 0) {
        DrawableRegistry::Add(*this, drawnObject);
    }
}

void Drawable::StopDrawing() {
    if (registrySlot >= 0) {
        DrawableRegistry::Remove(*this);
    }
}

void DrawableRegistry::Add(Drawable& drawable, GameObject& owner) {
    if (freeSlots.empty()) {
        freeSlots.push_back(CountOf(slots));
        slots.emplace_back();
    }
    drawable.registrySlot = freeSlots.back();
    freeSlots.pop_back();
    slots[drawable.registrySlot] = {&drawable, &owner, ++lastGeneration};
}

void DrawableRegistry::Remove(Drawable& drawable) {
    slots[drawable.registrySlot] = {};
    freeSlots.push_back(std::exchange(drawable.registrySlot, -1));
}

std::span<const DrawableRegistry::Slot> DrawableRegistry::GetSlots() {
    return slots;
}

void DrawableRegistry::MarkVisible(Drawable& drawable) {
    drawable.lastVisibleFrame = lastDrawnFrame + 1;
}

bool DrawableRegistry::WasVisible(const Drawable& drawable) {
    return drawable.lastVisibleFrame >= lastDrawnFrame;
}

void DrawableRegistry::EndFrame() {
    ++lastDrawnFrame;
}

void DrawableRegistry::Stop() {
    for (const Slot& slot : slots) {
        if (slot.drawable) {
            slot.drawable->registrySlot = -1;
        }
    }
    slots.clear();
    freeSlots.clear();
}

}  // namespace Vellum
