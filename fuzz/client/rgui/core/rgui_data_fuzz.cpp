/*
 * Puts arbitrary data file bytes behind a sound cooked directory and, when the two are accepted
 * together, builds a view from them and destroys it. The directory stays fixed, so that mutation
 * goes into the embedded file alone.
 */
#include "client/rgui/core/data/rgui_data_format.h"
#include "client/rgui/core/data/rgui_datas.h"
#include "client/rgui/core/objects/rgui_game_objects.h"
#include "fuzz/client/rgui/core/rgui_fuzzing.h"
#include "fuzz/support/fuzz_target.h"

namespace Lightfoot {
namespace {

/// The seed's directory without its embedded file, and that file.
std::pair<Bytes, Bytes> SplitSeed() {
    const Bytes seed = CookSeedDirectory();
    ByteReader reader(seed);
    StoredRGUIDirectory directory;
    ReadRecord(reader, directory);
    // The position after reading the directory is the border between the two parts.
    return {ToBytes(ByteSpan(seed).first(reader.GetPosition())), ToBytes(ByteSpan(seed).subspan(reader.GetPosition()))};
}

void BuildAndDestroyView() {
    const int id = RGUIGameObjects::TryAsyncInstantiate("ui", "view.prefab", {}, LoadPriority::Normal);
    // Instantiation is asynchronous, so the engine must step before the view can be asked for.
    Engine::Step();
    bool isError = false;
    if (const RGUINode* view = RGUIGameObjects::TryGetAsyncInstantiateGameObject(id, isError)) {
        RGUIGameObjects::Destroy(view->GetGameObject());
    }
    // Also reached when no view came out, so that a request still open does not run on into the
    // next input.
    RGUIGameObjects::TryCancelAsyncInstantiateGameObject(id, true);
    Engine::Step();
}

void ReadDataFile(ByteSpan input) {
    // Kept from the first run on, as cooking for every input would be slow.
    static const Bytes kDirectory = SplitSeed().first;
    Bytes section = kDirectory;
    section.insert(section.end(), input.begin(), input.end());
    if (RGUIDatas::ReadDataInBuffer(section)) {
        BuildAndDestroyView();
    }
}

std::vector<Bytes> MakeSeeds() {
    return {SplitSeed().second};
}

const FuzzTarget target("rgui_data", ReadDataFile, MakeSeeds, Within<RunningRGUI>);

}  // namespace
}  // namespace Lightfoot
