#include "engine/graphics/renderers/drawable.h"

#include "engine/graphics/renderers/drawable_registry.h"

#include "engine/graphics/resources/mesh.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace Vellum {
namespace {

/// Bounds kept from an earlier culling, and what they were made from.
struct BoundsRecord {
    Bounds bounds;
    /// Null while nothing is kept. Only compared with the object's transform before it is followed, since a rect
    /// transform may have replaced it.
    const Transform* transform = nullptr;
    uint32_t poseVersion = 0;
    uint32_t treeVersion = 0;
    /// Not one of the mesh's holders: culling must not keep an unused mesh loaded.
    Handle<Mesh> mesh;
    Bounds meshBounds;
};

std::vector<DrawableRegistry::Slot> slots;
/// Beside the slots, at the same places.
std::vector<BoundsRecord> records;
/// Also beside the slots. Dropped with the bounds, since a tree change that may bring another mesh shows there.
std::vector<DrawableRegistry::KeptItems> keptItems;
std::vector<int> freeSlots;
uint32_t lastGeneration = 0;
/// Starts above the mark of a drawable that was never seen.
uint64_t lastDrawnFrame = 1;

bool IsExactly(const Bounds& bounds, const Bounds& other) {
    const auto isSame = [](const Vector3& one, const Vector3& two) {
        return one.x == two.x && one.y == two.y && one.z == two.z;
    };
    return isSame(bounds.center, other.center) && isSame(bounds.extents, other.extents);
}

bool StillHolds(const BoundsRecord& record, const GameObject& owner) {
    if (record.transform != &owner.PeekTransform() ||
        !record.transform->HasStayedSince(record.poseVersion, record.treeVersion)) {
        return false;
    }
    const Mesh* mesh = record.mesh.Get();
    return record.mesh.IsEmpty() || (mesh && IsExactly(mesh->GetBounds(), record.meshBounds));
}

/// Keeps the bounds if the drawable allows it, with what they were made from.
void Keep(BoundsRecord& record, const DrawableRegistry::Slot& slot, const Bounds& bounds) {
    const std::optional<Drawable::BoundsSource> source = slot.drawable->GetBoundsSource();
    if (!source) {
        record.transform = nullptr;
        return;
    }
    const Transform& transform = slot.owner->PeekTransform();
    Mesh* mesh = source->mesh;
    record = {.bounds = bounds,
              .transform = &transform,
              .poseVersion = transform.GetPoseVersion(),
              .treeVersion = transform.GetTreeVersion(),
              .mesh = mesh ? Handle<Mesh>(mesh).Uncounted() : Handle<Mesh>(),
              .meshBounds = mesh ? mesh->GetBounds() : Bounds()};
}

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

void Drawable::MarkItemsChanged() {
    if (registrySlot >= 0) {
        DrawableRegistry::ForgetItems(*this);
    }
}

void Drawable::MarkBoundsChanged() {
    if (registrySlot >= 0) {
        DrawableRegistry::ForgetBounds(*this);
    }
}

namespace {

// Renderers of a switched scene leave and join by the thousand. Growing the tables is kept out of Add and Remove, whose
// common paths then need no stack frame.

/// Makes a place for one more drawable and adds it there.
[[gnu::noinline]] void AddAtNewPlace(Drawable& drawable, GameObject& owner) {
    freeSlots.push_back(CountOf(slots));
    slots.emplace_back();
    records.emplace_back();
    keptItems.emplace_back();
    DrawableRegistry::Add(drawable, owner);
}

[[gnu::noinline]] void FreePlaceGrowing(int place) {
    freeSlots.push_back(place);
}

}  // namespace

void DrawableRegistry::Add(Drawable& drawable, GameObject& owner) {
    if (freeSlots.empty()) [[unlikely]] {
        AddAtNewPlace(drawable, owner);
        return;
    }
    const int place = freeSlots.back();
    freeSlots.pop_back();
    drawable.registrySlot = place;
    slots[place] = {&drawable, &owner, ++lastGeneration};
    // Whatever a former drawable left in the records is read only behind these two marks, which say that nothing is
    // kept, so the records are not cleared whole.
    records[place].transform = nullptr;
    keptItems[place].stamp = 0;
}

void DrawableRegistry::Remove(Drawable& drawable) {
    const int place = std::exchange(drawable.registrySlot, -1);
    slots[place] = {};
    records[place].transform = nullptr;
    keptItems[place].stamp = 0;
    if (freeSlots.size() == freeSlots.capacity()) [[unlikely]] {
        FreePlaceGrowing(place);
        return;
    }
    freeSlots.push_back(place);
}

std::span<const DrawableRegistry::Slot> DrawableRegistry::GetSlots() {
    return slots;
}

Bounds DrawableRegistry::GetBounds(uint32_t place) {
    const Slot& slot = slots[place];
    BoundsRecord& record = records[place];
    if (record.transform && StillHolds(record, *slot.owner)) {
        return record.bounds;
    }
    const Bounds bounds = slot.drawable->GetBounds();
    Keep(record, slot, bounds);
    keptItems[place].stamp = 0;
    return bounds;
}

void DrawableRegistry::ForgetBounds(const Drawable& drawable) {
    records[drawable.registrySlot].transform = nullptr;
    ForgetItems(drawable);
}

const DrawableRegistry::KeptItems* DrawableRegistry::FindKeptItems(uint32_t place,
                                                                   std::span<const uint32_t> placementStamps) {
    const KeptItems& kept = keptItems[place];
    // A destroyed mesh may give way to another, which only the drawable knows.
    const bool holds = kept.stamp != 0 && placementStamps[kept.transformSlot] == kept.stamp && kept.mesh.Get();
    return holds ? &kept : nullptr;
}

const DrawableRegistry::KeptItems* DrawableRegistry::KeepItems(uint32_t place) {
    Drawable& drawable = *slots[place].drawable;
    KeptItems& kept = keptItems[place];
    kept.stamp = 0;
    if (!records[place].transform || drawable.KeepsItemOrder()) {
        return nullptr;
    }
    const std::optional<Drawable::ItemSource> source = drawable.GetItemSource();
    const Transform* transform = source ? source->transform.Get() : nullptr;
    if (!transform || !source->mesh || source->materials.size() > KeptItems::kMaxMaterials) {
        return nullptr;
    }
    kept = {.transformSlot = source->transform.GetSlot(),
            .forceRenderingOff = drawable.forceRenderingOff,
            .shadowCastingMode = drawable.shadowCastingMode,
            .sortingOrder = drawable.sortingOrder,
            .sortingLayerID = drawable.sortingLayerID,
            .renderingLayerMask = drawable.renderingLayerMask,
            .sortingFudge = drawable.GetSortingFudge(),
            .materialCount = CountOf(source->materials),
            .localToWorld = &transform->GetLocalToWorldMatrix(),
            .properties = source->properties,
            .mesh = Handle<Mesh>(source->mesh).Uncounted()};
    for (int index = 0; index < kept.materialCount; ++index) {
        kept.materials[index] = source->materials[index].Uncounted();
    }
    // Last, after the matrix has been read.
    kept.stamp = transform->GetPlacementStamp();
    return &kept;
}

void DrawableRegistry::ForgetItems(const Drawable& drawable) {
    keptItems[drawable.registrySlot].stamp = 0;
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
    records.clear();
    keptItems.clear();
    freeSlots.clear();
}

}  // namespace Vellum
