#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/graphics/pipeline/culling_data.h"
#include "engine/graphics/pipeline/drawing_settings.h"
#include "engine/graphics/pipeline/painter.h"

namespace Vellum {

/// The items of one drawing call: gathered, sorted and drawn. It keeps its memory from call to call.
class DrawList {
public:
    /// Places in the table of what gathering asks of each material; a power of two.
    static constexpr size_t kMaterialFactsSize = 64;

    /// The settings must last until Draw has returned.
    void Begin(const DrawingSettings& drawingSettings, const FilteringSettings& filteringSettings);

    /// Takes those of the drawable's items that pass the filter and have a wanted pass.
    void Add(const CulledDrawable& culled, bool isForShadows = false);
    void Add(std::span<const CulledDrawable> culled);

    void Draw(const CullingData& culling, const RenderStateBlock& stateBlock);

private:
    /// One item's place in the order. The criteria are packed into two numbers, the weightiest bits first.
    struct Entry {
        uint64_t orderKey = 0;
        uint64_t stateKey = 0;
        uint32_t item = 0;
        const CulledDrawable* culled = nullptr;
        /// The item's, so that the draw loop can fetch it ahead without waiting for the item.
        const Matrix4x4* localToWorld = nullptr;
    };

    /// What the order of a drawable's items is made from, read from the drawable or from what the registry kept.
    struct Ordering {
        bool keepsItemOrder = false;
        ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
        int sortingLayerID = 0;
        int sortingOrder = 0;
        float sortingFudge = 0.0f;
    };

    bool MayHaveWanted(const CulledDrawable& culled) const;
    bool IsWanted(bool isForcedOff, uint32_t renderingLayerMask) const;
    /// Lists the drawable's items if the filter lets it through, and says how to order them.
    std::optional<Ordering> ListItems(const CulledDrawable& culled);
    void AppendKept(const DrawableRegistry::KeptItems& kept);
    void AddEntries(const CulledDrawable& culled, size_t firstItem, const Ordering& ordering, bool isForShadows);
    /// What gathering asks of a material. No callback runs during a drawing call, so it holds until the next Begin.
    struct MaterialFacts {
        const Material* material = nullptr;
        int renderQueue = 0;
        bool hasWantedPass = false;
        /// Those of the state key, without the mesh's.
        uint32_t stateBits = 0;
    };

    const MaterialFacts& GetFacts(const Material& material);
    bool HasWantedPass(const Material& material) const;
    void SortBy(uint64_t Entry::* key);
    uint64_t GetOrderKey(const Ordering& ordering, int renderQueue) const;
    uint64_t GetStateKey(const Ordering& ordering, const Bounds& bounds, uint32_t stateBits) const;
    /// Whether any draw has values of its own to set: most scenes have no lightmaps or probes.
    bool NeedsObjectData() const;
    void SetObjectData(const CullingData& culling, const CulledDrawable& culled, DrawOptions& options);
    /// The shader that the last drawn material uses. No callback runs while drawing, so it stays true.
    struct ShaderChoice {
        const Material* material = nullptr;
        Shader* shader = nullptr;
        /// Those of its passes that have a wanted tag, in the order in which they are drawn.
        std::vector<const ShaderPass*> wantedPasses;
    };

    void DrawWantedPasses(Painter& painter, const DrawItem& item, const DrawOptions& options, ShaderChoice& last) const;

    const DrawingSettings* drawing = nullptr;
    const FilteringSettings* filtering = nullptr;
    std::span<const ShaderTagId> tags;
    std::span<const DrawableRegistry::Slot> slots;
    std::span<const uint32_t> placementStamps;
    std::vector<DrawItem> items;
    std::vector<Entry> entries;
    std::vector<Entry> sorted;
    std::array<MaterialFacts, kMaterialFactsSize> materialFacts;
    ShaderChoice lastChoice;
    MaterialPropertyBlock objectProperties;
};

}  // namespace Vellum
