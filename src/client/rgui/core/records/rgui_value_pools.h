#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/gradient.h"
#include "engine/math/vector.h"

namespace Lightfoot {

/// The font settings of a text, as a data file stores them.
struct FontItem {
    int32_t fontId = -1;  ///< The string id of the font's asset name.
    int16_t fontSize = 14;
    uint8_t fontStyle = 0;
    bool bestFit = false;
    int16_t minSize = 10;
    int16_t maxSize = 40;
    uint8_t alignment = 0;
    bool alignByGeometry = false;
    bool richText = true;
    uint8_t horizontalOverflow = 0;
    uint8_t verticalOverflow = 0;
    float lineSpacing = 1.0f;

    friend bool operator==(const FontItem&, const FontItem&) = default;
};

/// The values that the records of one data file share, and refer to by index.
struct RGUIValuePools {
    std::vector<uint8_t> bytePool;
    std::vector<int16_t> shortPool;
    std::vector<int32_t> intPool;
    std::vector<float> floatPool;
    std::vector<Vector2> float2Pool;
    std::vector<Vector3> float3Pool;
    std::vector<Vector4> float4Pool;
    std::vector<Color> colorPool;
    std::vector<FontItem> fontPool;
    std::vector<AnimationCurve> animationCurvePool;
    std::vector<Gradient> gradientPool;
};

}  // namespace Lightfoot
