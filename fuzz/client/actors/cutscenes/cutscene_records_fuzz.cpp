#include "client/actors/cutscenes/rgui_cg_controller.h"
#include "client/rgui/core/records/rgui_com_data_pool.h"
#include "fuzz/support/fuzz_target.h"

namespace Lightfoot {
namespace {

/// The first byte is the count of records, and the rest is the block.
void ReadRecords(ByteSpan input) {
    if (input.empty()) {
        return;
    }
    const uint8_t count = input[0];
    RGUIComDataPool<CGControllerItem> pool;
    pool.ReadBuffer({.count = count, .bytes = input.subspan(1), .offset = 0}, {}, "fuzz");
    Require(pool.GetCount() <= count, "More records than the block holds");
}

std::vector<Bytes> MakeSeeds() {
    // A skip button, three buttons and one follower.
    const Bytes record{12, 0, 0, 0, 7, 0, 3, 5, 0, 9, 0, 12, 0, 1, 2, 0};
    Bytes one{1};
    one.insert(one.end(), record.begin(), record.end());
    Bytes two{2};
    two.insert(two.end(), record.begin(), record.end());
    two.insert(two.end(), record.begin(), record.end());
    // Empty lists, and a count that runs past the record.
    return {one, two, {1, 4, 0, 0, 0, 1, 0, 0, 0}, {1, 4, 0, 0, 0, 1, 0, 9, 0}};
}

const FuzzTarget target("cutscene_records", ReadRecords, MakeSeeds);

}  // namespace
}  // namespace Lightfoot
