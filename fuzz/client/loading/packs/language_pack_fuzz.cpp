/*
 * Reads arbitrary bytes as a language pack and, when it is accepted, asks it for the language
 * version of one asset name.
 */
#include "client/loading/languages/webgl_language_package.h"
#include "client/loading/tables/string_pool.h"
#include "fuzz/support/fuzz_target.h"

namespace Lightfoot {
namespace {

void ApplyPack(ByteSpan input) {
    // The seed names these strings by position: its asset bundle entry uses 1, "ui", and its
    // LuaJit entry 3, the Lua file.
    StringPool::ReadDataInSo({"", "ui", "title", "lua/game_ab_jit0"});
    if (WebGLLanguagePackage package; package.ReadDataInBuffer(input)) {
        package.TryConvertToLangAssetName("ui", "title");
    }
}

std::vector<Bytes> MakeSeeds() {
    using DataType = LanguagePackFile::DataType;
    const LanguagePackFile file{
        .langType = 1,
        .langAbs = {{1, {{2, 3}}, {{2, 3}}, {{2, 16}}}},
        .manifeInfoList = {{DataType::AssetBundle, 1, 2, 10}, {DataType::LuaJit, 3, 2, 10}},
        .rguiDataLangs = {{5, {{4, "hi"}}}},
        .luaConfuseRenames = {{"a", "b"}},
        .luaProfileConfuseRenames = {{"c", "d"}},
    };
    ByteWriter writer;
    WriteRecord(writer, file);
    return {writer.TakeBytes()};
}

const FuzzTarget target("language_pack", ApplyPack, MakeSeeds);

}  // namespace
}  // namespace Lightfoot
