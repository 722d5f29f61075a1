/*
 * Reads arbitrary bytes as the RGUI directory and then queries it, whether or not the read
 * succeeded.
 */
#include "client/rgui/core/data/rgui_datas.h"
#include "fuzz/client/rgui/core/rgui_fuzzing.h"
#include "fuzz/support/fuzz_target.h"

namespace Lightfoot {
namespace {

void ReadDirectory(ByteSpan input) {
    RGUIDatas::ReadDataInBuffer(input);
    // The seed embeds "ui" and gives "shop" a file of its own; the empty name is in neither.
    for (const char* abName : {"ui", "shop", ""}) {
        RGUIDatas::TryGetNodeTreeItem(abName, "view.prefab");
        RGUIDatas::IsLoadAssetFail(abName);
    }
}

std::vector<Bytes> MakeSeeds() {
    return {CookSeedDirectory()};
}

const FuzzTarget target("rgui_directory", ReadDirectory, MakeSeeds, Within<RunningRGUI>);

}  // namespace
}  // namespace Lightfoot
