#pragma once

#include <array>

#include "engine/graphics/shading/property_block.h"

namespace Vellum {

/// The blocks in which a draw looks for a value, in order. Places may be null.
struct PropertyChain {
    /// The user's, the drawable's own, the engine's, the material's, the globals and the shader's defaults.
    static constexpr size_t kLength = 6;

    using Versions = std::array<uint64_t, kLength>;

    /// A stamp that no value has.
    static constexpr uint64_t kMissingStamp = UINT64_MAX;

    struct Value {
        std::span<const float> numbers;
        bool isColor = false;
        uint64_t stamp = kMissingStamp;
    };

    std::array<const MaterialPropertyBlock*, kLength> blocks{};

    Value FindValue(PropertyId id) const;
    /// The first that is still alive; null when there is none.
    Object* FindResource(PropertyId id) const;
    /// Bit N is set when the Nth of the keywords is on in any block.
    uint64_t GetKeywordMask(std::span<const PropertyId> keywords) const;

    /// Equal for chains that hold the same.
    Versions GetVersions() const {
        Versions versions{};
        for (size_t index = 0; index < kLength; ++index) {
            versions[index] = blocks[index] ? blocks[index]->GetVersion() : 0;
        }
        return versions;
    }

    /// The same as comparing GetVersions, without making them: a painter asks this for every draw.
    bool HasVersions(const Versions& versions) const {
        for (size_t index = 0; index < kLength; ++index) {
            if ((blocks[index] ? blocks[index]->GetVersion() : 0) != versions[index]) {
                return false;
            }
        }
        return true;
    }
};

}  // namespace Vellum
