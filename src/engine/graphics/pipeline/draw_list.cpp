#include "engine/graphics/pipeline/draw_list.h"

#include <bit>
#include <numeric>

#include "engine/graphics/resources/mesh.h"
#include "engine/graphics/shading/builtin_properties.h"
#include "engine/graphics/view/render_settings.h"
#include "engine/scene/transform.h"

namespace Vellum {
namespace {

constexpr int kQueueBits = 16;
constexpr int kSortingOrderBits = 16;
constexpr int kStateBits = 32;
constexpr int kMaterialBits = 14;
constexpr int kMeshBits = 10;
constexpr int kFloatMantissaBits = 23;
constexpr uint32_t kSignBit = 1u << 31;
/// How many draws ahead the draw loop fetches its entries.
constexpr size_t kEntriesAhead = 8;

/// A number that rises with the float, NaN included, so that the order is always a strict one.
uint32_t ToOrderedBits(float value) {
    const auto bits = std::bit_cast<uint32_t>(value);
    return bits & kSignBit ? ~bits : bits | kSignBit;
}

uint32_t LowBitsOf(const Object& object, int count) {
    return static_cast<uint32_t>(object.GetInstanceId()) & ((1u << count) - 1);
}

/// Neighbours in this order share as much as can be: first the shader, then the material, then the mesh. These are
/// the shader's and the material's bits, to which the mesh's are added.
uint32_t GetMaterialStateBits(const Material& material) {
    const uint32_t shader = LowBitsOf(Painter::GetShader(material), kStateBits - kMaterialBits - kMeshBits);
    return (shader << kMaterialBits | LowBitsOf(material, kMaterialBits)) << kMeshBits;
}

/// A place in the table of material facts. Materials lie apart in memory by more than their size.
size_t GetFactsPlace(const Material& material) {
    constexpr uint64_t kMixer = 0x9E3779B97F4A7C15;
    constexpr int kPlaceBits = std::countr_zero(DrawList::kMaterialFactsSize);
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(&material) >> 4) * kMixer >> (64 - kPlaceBits));
}

void FindLights(const CullingData& culling, const CulledDrawable& culled, ObjectLighting& lighting) {
    lighting.lightCount = 0;
    for (size_t index = 0; index < culling.lights.size() && lighting.lightCount < ObjectLighting::kMaxLights; ++index) {
        const VisibleLight& light = culling.lights[index];
        if (culling.lightIndexMap[index] < 0 || !light.light || !culled.IsIn(light.light->cullingMask)) {
            continue;
        }
        if (light.lightType == LightType::Directional ||
            culled.bounds.SqrDistance(light.localToWorldMatrix.GetPosition()) <= light.range * light.range) {
            lighting.lightIndices[lighting.lightCount++] = static_cast<float>(culling.lightIndexMap[index]);
        }
    }
}

}  // namespace

DrawingSettings::DrawingSettings(const Camera& camera, std::span<const ShaderTagId> tags,
                                 SortingCriteria sortingCriteria)
    : criteria(sortingCriteria), cameraPosition(camera.GetTransform()->GetPosition()) {
    Require(tags.size() <= kMaxPassTags, "Too many pass tags for one drawing call");
    std::ranges::copy(tags, passTags.begin());
    if (camera.orthographic) {
        sortingAxis = camera.GetTransform()->GetForward();
    }
}

void DrawList::Begin(const DrawingSettings& drawingSettings, const FilteringSettings& filteringSettings) {
    drawing = &drawingSettings;
    filtering = &filteringSettings;
    tags = {drawing->passTags.begin(), std::ranges::find(drawing->passTags, ShaderTagId())};
    slots = DrawableRegistry::GetSlots();
    placementStamps = Transform::GetPlacementStamps();
    items.clear();
    entries.clear();
    materialFacts.fill({});
}

const DrawList::MaterialFacts& DrawList::GetFacts(const Material& material) {
    MaterialFacts& facts = materialFacts[GetFactsPlace(material)];
    if (facts.material != &material) {
        facts = {&material, material.GetRenderQueue(), HasWantedPass(material), GetMaterialStateBits(material)};
    }
    return facts;
}

bool DrawList::MayHaveWanted(const CulledDrawable& culled) const {
    const RenderQueueRange& wanted = filtering->renderQueueRange;
    const bool mayHaveQueue =
        culled.queues.lowerBound <= wanted.upperBound && culled.queues.upperBound >= wanted.lowerBound;
    return mayHaveQueue && culled.IsIn(filtering->layerMask);
}

bool DrawList::IsWanted(bool isForcedOff, uint32_t renderingLayerMask) const {
    return !isForcedOff && (renderingLayerMask & filtering->renderingLayerMask) != 0;
}

void DrawList::Add(const CulledDrawable& culled, bool isForShadows) {
    if (!MayHaveWanted(culled)) {
        return;
    }
    const size_t firstItem = items.size();
    if (const std::optional<Ordering> ordering = ListItems(culled)) {
        AddEntries(culled, firstItem, *ordering, isForShadows);
    }
}

void DrawList::Add(std::span<const CulledDrawable> culled) {
    // Most drawing calls want only some of the queues, and pass most drawables by on the test alone.
    for (const CulledDrawable& each : culled) {
        Add(each, false);
    }
}

std::optional<DrawList::Ordering> DrawList::ListItems(const CulledDrawable& culled) {
    Drawable* drawable = culled.Find(slots);
    if (drawable == nullptr) {
        return std::nullopt;
    }
    // The kept record lies in a table that is walked in order, where the drawable lies anywhere.
    const DrawableRegistry::KeptItems* kept = DrawableRegistry::FindKeptItems(culled.slot, placementStamps);
    if (kept == nullptr) {
        kept = DrawableRegistry::KeepItems(culled.slot);
    }
    if (kept) {
        if (!IsWanted(kept->forceRenderingOff, kept->renderingLayerMask)) {
            return std::nullopt;
        }
        AppendKept(*kept);
        return Ordering{false, kept->shadowCastingMode, kept->sortingLayerID, kept->sortingOrder, kept->sortingFudge};
    }
    if (!IsWanted(drawable->IsForceRenderingOff(), drawable->GetRenderingLayerMask())) {
        return std::nullopt;
    }
    drawable->AppendDrawItems(items);
    return Ordering{drawable->KeepsItemOrder(), drawable->GetShadowCastingMode(), drawable->GetSortingLayerID(),
                    drawable->GetSortingOrder(), drawable->GetSortingFudge()};
}

void DrawList::AppendKept(const DrawableRegistry::KeptItems& kept) {
    Mesh* mesh = kept.mesh.Get();
    for (int index = 0; index < kept.materialCount; ++index) {
        items.push_back({.mesh = mesh,
                         .subMesh = std::min(index, mesh->GetSubMeshCount() - 1),
                         .material = kept.materials[index].Get(),
                         .localToWorld = kept.localToWorld,
                         .properties = kept.properties});
    }
}

void DrawList::AddEntries(const CulledDrawable& culled, size_t firstItem, const Ordering& ordering, bool isForShadows) {
    const RenderQueueRange& wanted = filtering->renderQueueRange;
    const size_t firstEntry = entries.size();
    const size_t endItem = items.size();
    culled.queues = {RenderQueue::kLast, 0};
    for (auto index = static_cast<uint32_t>(firstItem); index < endItem; ++index) {
        DrawItem& item = items[index];
        if (!item.mesh || !item.material) {
            continue;
        }
        const MaterialFacts& facts = GetFacts(*item.material);
        const int queue = facts.renderQueue;
        culled.queues = {std::min(culled.queues.lowerBound, queue), std::max(culled.queues.upperBound, queue)};
        if (!wanted.Contains(queue) || !facts.hasWantedPass) {
            continue;
        }
        item.isTwoSided |= isForShadows && ordering.shadowCastingMode == ShadowCastingMode::TwoSided;
        const uint32_t stateBits = facts.stateBits | LowBitsOf(*item.mesh, kMeshBits);
        Entry entry{GetOrderKey(ordering, queue), GetStateKey(ordering, culled.bounds, stateBits), index, &culled,
                    item.localToWorld};
        // Items with the first one's keys stay behind it in the order given, as blended layers must.
        if (entries.size() > firstEntry && ordering.keepsItemOrder) {
            entry.orderKey = entries[firstEntry].orderKey;
            entry.stateKey = entries[firstEntry].stateKey;
        } else if (entries.size() > firstEntry && HasAny(drawing->criteria, SortingCriteria::BackToFront)) {
            entry.stateKey = entries[firstEntry].stateKey;
        }
        entries.push_back(entry);
    }
}

bool DrawList::HasWantedPass(const Material& material) const {
    return std::ranges::any_of(Painter::GetShader(material).GetPasses(),
                               [&](const ShaderPass& pass) { return std::ranges::find(tags, pass.tag) != tags.end(); });
}

uint64_t DrawList::GetOrderKey(const Ordering& ordering, int renderQueue) const {
    const SortingCriteria criteria = drawing->criteria;
    const bool usesOrder = HasAny(criteria, SortingCriteria::SortingLayer) ||
                           (HasAny(criteria, SortingCriteria::CanvasOrder) && ordering.keepsItemOrder);
    const uint64_t layer = static_cast<uint32_t>(usesOrder ? ordering.sortingLayerID : 0) ^ kSignBit;
    const uint64_t order = (usesOrder ? ordering.sortingOrder : 0) - INT16_MIN;
    const uint64_t queue = HasAny(criteria, SortingCriteria::RenderQueue) ? renderQueue : 0;
    return (layer << kSortingOrderBits | order) << kQueueBits | queue;
}

uint64_t DrawList::GetStateKey(const Ordering& ordering, const Bounds& bounds, uint32_t stateBits) const {
    const SortingCriteria criteria = drawing->criteria;
    const Vector3 offset = bounds.center - drawing->cameraPosition;
    const float distance = drawing->sortingAxis ? Vector3::Dot(offset, *drawing->sortingAxis) : offset.Magnitude();
    uint32_t depth = ToOrderedBits(distance + ordering.sortingFudge);
    if (HasAny(criteria, SortingCriteria::BackToFront)) {
        depth = ~depth;
    } else {
        // The exponent alone: bands that each reach twice as far as the one before.
        depth = HasAny(criteria, SortingCriteria::QuantizedFrontToBack) ? depth >> kFloatMantissaBits : 0;
    }
    // Canvases at one depth keep the order in which they came, whatever their materials.
    const bool usesState = HasAny(criteria, SortingCriteria::OptimizeStateChanges) && !ordering.keepsItemOrder;
    return uint64_t{depth} << kStateBits | (usesState ? stateBits : 0);
}

/// A stable sort, a byte at a time. Most bytes are the same in all keys, and those cost nothing.
void DrawList::SortBy(uint64_t Entry::* key) {
    uint64_t differingBits = 0;
    for (const Entry& entry : entries) {
        differingBits |= entry.*key ^ entries.front().*key;
    }
    sorted.resize(entries.size());
    while (differingBits != 0) {
        const int shift = std::countr_zero(differingBits);
        differingBits &= ~(uint64_t{UINT8_MAX} << shift);
        const auto digitOf = [&](const Entry& entry) { return static_cast<uint8_t>(entry.*key >> shift); };
        std::array<uint32_t, UINT8_MAX + 1> places{};
        for (const Entry& entry : entries) {
            ++places[digitOf(entry)];
        }
        std::exclusive_scan(places.begin(), places.end(), places.begin(), 0u);
        for (const Entry& entry : entries) {
            sorted[places[digitOf(entry)]++] = entry;
        }
        entries.swap(sorted);
    }
}

void DrawList::Draw(const CullingData& culling, const RenderStateBlock& stateBlock) {
    SortBy(&Entry::stateKey);
    SortBy(&Entry::orderKey);
    Painter painter;
    DrawOptions options{.stateBlock = stateBlock, .engineProperties = &objectProperties};
    // Drawing runs no callback, so the override cannot die on the way.
    Material* overrideMaterial = drawing->overrideMaterial.Get();
    lastChoice.material = nullptr;
    const bool needsObjectData = NeedsObjectData();
    for (size_t index = 0; index < entries.size(); ++index) {
        // The sorted order jumps about in memory, so what the next draws read is fetched during this one. An item
        // may straddle two cache lines. Each draw's work in the driver pushes the entries themselves out of the
        // cache, so they are fetched further ahead, as the start of that chain.
        if (index + kEntriesAhead < entries.size()) {
            __builtin_prefetch(&entries[index + kEntriesAhead]);
        }
        if (index + 2 < entries.size()) {
            const Entry& later = entries[index + 2];
            const DrawItem& item = items[later.item];
            __builtin_prefetch(&item);
            __builtin_prefetch(reinterpret_cast<const char*>(&item) + sizeof(DrawItem) - 1);
            __builtin_prefetch(later.culled);
            __builtin_prefetch(&later.localToWorld->columns.front());
            __builtin_prefetch(&later.localToWorld->columns.back());
        }
        const Entry& entry = entries[index];
        if (needsObjectData) {
            SetObjectData(culling, *entry.culled, options);
        }
        DrawItem& item = items[entry.item];
        if (overrideMaterial) {
            item.material = overrideMaterial;
            painter.DrawPasses(item, drawing->overrideMaterialPassIndex, options);
        } else {
            DrawWantedPasses(painter, item, options, lastChoice);
        }
    }
    objectProperties.Clear();
}

bool DrawList::NeedsObjectData() const {
    const PerObjectData wanted = drawing->perObjectData;
    return HasAny(wanted, PerObjectData::LightIndices) ||
           (HasAny(wanted, PerObjectData::Lightmaps) && !RenderSettings::Get().lightmaps.empty()) ||
           (HasAny(wanted, PerObjectData::ReflectionProbes) && ReflectionProbe::IsAnyEnabled());
}

void DrawList::SetObjectData(const CullingData& culling, const CulledDrawable& culled, DrawOptions& options) {
    // The drawable's place is read only when one of its own settings matters: draws come in the sorted order, which
    // jumps about in memory.
    const auto drawable = [&]() -> const Drawable& { return *culled.Find(slots); };
    const PerObjectData wanted = drawing->perObjectData;
    const RenderSettings& settings = RenderSettings::Get();
    if (HasAny(wanted, PerObjectData::Lightmaps) && !settings.lightmaps.empty()) {
        const bool hasLightmap = IsIndexOf(drawable().GetLightmapIndex(), settings.lightmaps);
        objectProperties.SetKeyword(BuiltinId::kLightmapOn, hasLightmap);
        if (hasLightmap) {
            objectProperties.SetTexture(BuiltinId::kLightmap,
                                        settings.lightmaps[drawable().GetLightmapIndex()].lightmapColor);
            options.lighting.lightmapScaleOffset = drawable().GetLightmapScaleOffset();
        }
    }
    // With no probe the search finds none for every object, and the cube stays unset.
    if (HasAny(wanted, PerObjectData::ReflectionProbes) && ReflectionProbe::IsAnyEnabled()) {
        const ReflectionProbe* probe = ReflectionProbe::FindFor(culled.bounds);
        if (probe && drawable().GetReflectionProbeUsage() == ReflectionProbeUsage::Off) {
            probe = nullptr;
        }
        if (probe || objectProperties.HasProperty(BuiltinId::kSpecCube)) {
            objectProperties.SetTexture(BuiltinId::kSpecCube, probe ? probe->customBakedTexture : nullptr);
            objectProperties.SetFloat(BuiltinId::kSpecCubeIntensity,
                                      probe ? probe->intensity : settings.reflectionIntensity);
        }
    }
    if (HasAny(wanted, PerObjectData::LightIndices)) {
        FindLights(culling, culled, options.lighting);
    }
}

void DrawList::DrawWantedPasses(Painter& painter, const DrawItem& item, const DrawOptions& options,
                                ShaderChoice& last) const {
    // Draws come sorted by material, so a run of them looks for the shader and its passes once.
    if (last.material != item.material) {
        Shader& shader = Painter::GetShader(*item.material);
        last.material = item.material;
        last.shader = &shader;
        last.wantedPasses.clear();
        for (ShaderTagId tag : tags) {
            for (const ShaderPass& pass : shader.GetPasses()) {
                if (pass.tag == tag) {
                    last.wantedPasses.push_back(&pass);
                }
            }
        }
    }
    for (const ShaderPass* pass : last.wantedPasses) {
        painter.Draw(item, *last.shader, *pass, options);
    }
}

}  // namespace Vellum
