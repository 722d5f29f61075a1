#pragma once

#include <array>

#include "base/prelude.h"

namespace Lightfoot {

inline constexpr int kLifeLevelCount = 4;
using ByLifeLevel = std::array<int, kLifeLevelCount>;

/// A use earns experience, though no more often than every addExpLimitTime seconds. Experience raises the life level.
struct LifeRules {
    int addExpOnUes = 10;
    int addExpLimitTime = 5;
    ByLifeLevel lifeLevelUpExps{50, 100, 200, 350};
};

/// How much an asset or a pooled object has been used, which decides how long it is kept while idle.
struct AssetLife {
    /// Counts a use.
    void TryUpLifeLvel(const LifeRules& rules);

    /// Whether no more is left of this level's life than the share that the memory in use allows to be cut off.
    bool HasRunOut(const ByLifeLevel& lifeTimes, float idleSeconds) const;

    float lastAddExpTime = 0;
    int lifeLevel = 0;
    int lifeExp = 0;
};

}  // namespace Lightfoot
