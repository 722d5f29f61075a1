/*
 * Reads arbitrary bytes as the sections of the init config and, once they are accepted, looks up
 * the manifest by pooled strings. The seed is taken from a small cooked project: its init pack is
 * found by name and version, then decompressed into a plain block.
 */
#include "base/format.h"
#include "client/assets/materials/material_datas.h"
#include "client/loading/download/webgl_update_url.h"
#include "client/loading/tables/string_pool.h"
#include "client/loading/tables/webgl_asset_bundle_manifest.h"
#include "client/shell/io/memory_stream_utility.h"
#include "cook/content/content_cooker.h"
#include "fuzz/support/fuzz_target.h"
#include "fuzz/support/running_engine.h"

namespace Lightfoot {
namespace {

/// The input is the decompressed block, so that it reaches the reader of every section.
void ReadBlock(ByteSpan input) {
    constexpr int kIdsToTry = 64;
    // As the material services give it when they start, so that the material table is read too.
    WebGLInitCfgLzmaBundle::SetSectionReader(InitCfgSectionId::MaterialDatas, MaterialDatas::ReadDataInBuffer);
    WebGLUpdateUrl::SetAssetVersion("fuzz");
    // The manifest outlives a run, so it is emptied to make the outcome depend on this input
    // alone.
    WebGLAssetBundleManifest::Clear();
    if (WebGLInitCfgLzmaBundle::ReadSections(input)) {
        // The ids go up to 63 whatever the pool holds, so a small pool is also asked for strings
        // that it does not have.
        for (int id = 0; id < kIdsToTry; ++id) {
            WebGLAssetBundleManifest::TryGetInfo(StringPool::GetString(id));
        }
    }
}

std::vector<Bytes> MakeSeeds() {
    Cook::SourceTree sources;
    sources.AddFile("a/a.txt", "a");
    sources.AddFile("cook.json", R"({
        "packs": [{"name": "p", "bundles": ["a"]}], "uiLodPacks": [{"name": "q", "bundles": ["a"]}],
        "preDownload": [[{"name": "a"}], []], "preLoad": [[], [{"bundle": "a", "asset": "a.txt"}]],
        "aliasAtlases": [{"name": "Login", "bundle": "a", "sprites": [{"source": "b/c", "name": "d"}]}],
        "renames": [{"clientName": "e", "scriptName": "f"}], "languages": ["cn", "en"]})");
    Cook::CookCache cache;
    const Cook::CookedContent content = Cook::CookContent(sources, cache);
    // The span owns nothing, so the cooked content must stay alive until the pack is decompressed.
    const ByteSpan pack =
        content.server.at(Format("{0}_{1}", WebGLInitCfgLzmaBundle::kPackName, content.assetVersion)).Get();
    PackHeader header;
    MemoryStreamUtility::TryReadLzmaHeader(pack, header);
    Bytes block(header.decompressSize);
    // The block was sized from the header, so a seed counts as good only if decompression fills it
    // to the last byte.
    Require(MemoryStreamUtility::DeCompressToFixStreamInBrotli(pack, block).Delivered(block.size()), "a bad seed");
    return {block};
}

const FuzzTarget target("init_config", ReadBlock, MakeSeeds, Within<RunningEngine>);

}  // namespace
}  // namespace Lightfoot
