#pragma once

namespace Lightfoot {

/// The cost figure of the effect and skin tables: minutes on screen and thousands of triangles, weighted. The
/// stored tables were computed with single-precision weights and triangle term, and a double-precision time term.
inline double PowerScore(int seconds, int triangles, float timeWeight, float triangleWeight) {
    constexpr double kSecondsPerMinute = 60;
    constexpr float kPerThousand = 1000;
    const float triangleTerm = static_cast<float>(triangles) / kPerThousand * triangleWeight;
    return static_cast<double>(seconds) / kSecondsPerMinute * static_cast<double>(timeWeight) +
           static_cast<double>(triangleTerm);
}

}  // namespace Lightfoot
