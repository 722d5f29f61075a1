#pragma once

#include <string>
#include <vector>

#include "cook/source_tree.h"
#include "engine/math/vector.h"

namespace Lightfoot::Cook {

/// What a ".material" file says; docs/content.md explains each member.
struct MaterialSource {
    template <class Value>
    using ByName = std::vector<std::pair<std::string, Value>>;

    /// Throws CookError, also for a file that it refers to and that is not there.
    static MaterialSource Read(const SourceTree& sources, const std::string& path);

    std::string shaderPath;
    int16_t renderQueue = -1;
    std::vector<std::string> keywords;
    ByName<float> floats;
    ByName<Vector4> vectors;
    ByName<Vector4> colors;
    // The paths of the pictures.
    ByName<std::string> textures;
    ByName<std::string> lodTextures;
};

}  // namespace Lightfoot::Cook
