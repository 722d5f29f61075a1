#include "cook/content/content_steps.h"

#include "cook/content/content_build.h"
#include "cook/scenes/scene_steps.h"

namespace Lightfoot::Cook {
namespace {

using Step = void (*)(ContentBuild& build);

constexpr Step kSteps[] = {
    // Steps that claim or rewrite source files, or add native-data assets.
    CookMaterials,
    ResolveGuidsAndStrings,
    CookNativeData,
    CookLuaPacks,
    CookAudio,
    CookEmoji,

    CookScenes,
    CookLogicGrids,
    // The bundles. From here on all of them are known.
    CookEngineBundles,
    WriteNativeDataBundles,
    CookBundlePacks,

    // Steps that only write tables or data files.
    WriteBackgroundLists,
    CookRGUIDatas,
    WriteAliasAtlases,
    WriteRenameTable,

    // These two sum up what the others have added.
    WriteDatabase,
    CompressDataFiles,
};

}  // namespace

void RunContentSteps(ContentBuild& build) {
    for (const Step step : kSteps) {
        build.Try([&] { step(build); });
    }
}

}  // namespace Lightfoot::Cook
