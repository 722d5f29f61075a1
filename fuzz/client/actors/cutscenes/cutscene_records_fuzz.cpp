#include "client/actors/cutscenes/rgui_cg_controller.h"
#include "client/rgui/core/records/rgui_com_data_pool.h"
#include "fuzz/client/rgui/core/cooked_records.h"
#include "fuzz/support/fuzz_target.h"

namespace Lightfoot {
namespace {

/// A cutscene with a skip button, three buttons and one follower.
const CookedRecords& GetCooked() {
    static const CookedRecords cooked(R"({"components": [
        {"class": "CGController", "skinBtn": "UI/Skip", "operaBtns": ["UI/Btn0", "UI/Plain", "UI/Btn1"],
         "roleEffcts": ["Effect"]}],
      "children": [{"name": "UI", "children": [{"name": "Skip"}, {"name": "Btn0"}, {"name": "Plain"}, {"name": "Btn1"}]},
                   {"name": "Effect"}]})");
    return cooked;
}

/// The first byte is the count of records, and the rest is the block.
void ReadRecords(ByteSpan input) {
    if (input.empty()) {
        return;
    }
    const uint8_t count = input[0];
    RGUIComDataPool<CGControllerItem> pool;
    pool.ReadBuffer({.count = count, .bytes = input.subspan(1), .offset = 1}, GetCooked().GetPools(), "fuzz");
    Require(pool.GetCount() <= count, "More records than the block holds");
}

/// Without the byte that chooses a type, which this target does not take.
std::vector<Bytes> MakeSeeds() {
    Bytes seed = GetCooked().MakeSeed(ComType::CGController, 0);
    seed.erase(seed.begin() + 1);
    return {seed};
}

const FuzzTarget target("cutscene_records", ReadRecords, MakeSeeds, Within<RunningRGUI>);

}  // namespace
}  // namespace Lightfoot
