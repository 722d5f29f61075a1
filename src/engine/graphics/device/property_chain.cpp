/*
 * Looks a property up through an ordered row of blocks, where the earliest block that holds an
 * entry decides the value. Keywords work the other way: they add up over all the blocks.
 */
#include "engine/graphics/device/property_chain.h"

#include "engine/scene/object.h"

namespace Vellum {

PropertyChain::Value PropertyChain::FindValue(PropertyId id) const {
    for (const MaterialPropertyBlock* block : blocks) {
        if (const MaterialPropertyBlock::Entry* entry = block ? block->Find(id) : nullptr) {
            return {block->GetNumbers(*entry), entry->kind == PropertyValueKind::Color, entry->stamp};
        }
    }
    return {};
}

Object* PropertyChain::FindResource(PropertyId id) const {
    for (const MaterialPropertyBlock* block : blocks) {
        const MaterialPropertyBlock::Entry* entry = block ? block->Find(id) : nullptr;
        // An entry whose resource is gone does not end the search, so a later block can still
        // supply one.
        if (entry && entry->resource) {
            return entry->resource.Get();
        }
    }
    return nullptr;
}

uint64_t PropertyChain::GetKeywordMask(std::span<const PropertyId> keywords) const {
    uint64_t mask = 0;
    for (const MaterialPropertyBlock* block : blocks) {
        for (PropertyId keyword : block ? block->GetKeywords() : std::span<const PropertyId>()) {
            if (const auto found = std::ranges::find(keywords, keyword); found != keywords.end()) {
                // The third keyword of the list sets bit 2, adding 4. The list must hold at most
                // 64, the width of the mask.
                mask |= uint64_t{1} << (found - keywords.begin());
            }
        }
    }
    return mask;
}

}  // namespace Vellum
