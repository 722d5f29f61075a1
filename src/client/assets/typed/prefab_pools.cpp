#include "client/assets/typed/prefab_pools.h"

namespace Lightfoot {

void PrefabPools::Initialize() {
    Start({
        .maxLoadCountInFrames = {1, 1, 2, 4, 8},
        .maxTotalLoadCountInFrame = 7,
        .isGameObject = true,
        .loadRequester = LoadRequester::PrefabPool,
    });
}

}  // namespace Lightfoot
