/*
 * Reads the index of a Lua pack and requires each script to end inside the input.
 */
#include "cook/content/pack_writer.h"
#include "fuzz/support/fuzz_target.h"

namespace Lightfoot {
namespace {

void ReadIndex(ByteSpan input) {
    if (const auto index = PackIndex<LuaPackEntry>::Read(input)) {
        for (const LuaPackEntry& entry : index->entries) {
            // Offsets count from headEndPos: 5 bytes at offset 0 need an input of at least
            // headEndPos + 5.
            Require(index->headEndPos + entry.offset + entry.size <= input.size(), "a script lies outside its pack");
        }
    }
}

std::vector<Bytes> MakeSeeds() {
    return {
        Cook::JoinWithIndex<LuaPackEntry>(std::array<Cook::PackedFile, 2>{{{"main", AsBytes("x = 1")}, {"e", {}}}})};
}

const FuzzTarget target("lua_pack", ReadIndex, MakeSeeds);

}  // namespace
}  // namespace Lightfoot
