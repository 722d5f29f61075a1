/*
 * Compares reading a large initial configuration pack into the client's tables with decompressing
 * the same pack. MakePack runs the content steps for an empty game, then AddBundles replaces the
 * manifest and the asset database with generated ones. Both sides build the pack before their
 * timed loops.
 */
#include "base/digest.h"
#include "base/format.h"
#include "base/scope_exit.h"
#include "bench/support/bench.h"
#include "client/assets/materials/material_datas.h"
#include "client/loading/download/webgl_update_url.h"
#include "client/loading/tables/webgl_asset_bundle_manifest.h"
#include "client/shell/io/memory_stream_utility.h"
#include "cook/content/content_build.h"
#include "cook/content/content_steps.h"
#include "cook/content/pack_writer.h"
#include "engine/runtime/engine.h"

namespace Lightfoot {
namespace {

constexpr int kBundleCount = 20'000;
/// With a name and an md5 for each bundle, and a name and a guid for each asset, that makes 100,000 strings.
constexpr int kAssetCount = 30'000;
constexpr int kDependencyCounts = 4;

// Bundle 100 is actors/group_3/bundle_100, as 100 % 97 is 3. Callers keep the number below
// kBundleCount, so that a bundle has one name.
std::string GetBundleName(int number) {
    return Format("actors/group_{0}/bundle_{1}", number % 97, number % kBundleCount);
}

void AddBundles(Cook::ContentBuild& build) {
    ByteWriter& manifest = build.GetSection(InitCfgSectionId::Manifest);
    // Drops the manifest that the content steps wrote. The count comes first and has to match the
    // records that follow.
    manifest = {};
    manifest.WriteCount(kBundleCount);
    for (int number = 0; number < kBundleCount; ++number) {
        const std::string name = GetBundleName(number);
        ManifestRecord record{build.strings.Add(name), build.strings.Add(Md5Hex(AsBytes(name))), number + 1, 1, {}};
        // Gives a bundle up to three dependencies, all with lower numbers, so no cycle can arise.
        // Bundle 7 has 7 % 4 = 3 of them: 7/2, 7/3 and 7/4, which are bundles 3, 2 and 1.
        for (int index = 1; index <= number % kDependencyCounts; ++index) {
            record.dependencies.push_back(GetBundleName(number / (index + 1)));
        }
        WriteRecord(manifest, record);
    }
    for (int number = 0; number < kAssetCount; ++number) {
        const std::string name = Format("asset_{0}.png", number);
        // The first 10,000 bundles get two assets and the others one: asset 25,000 goes to bundle
        // 5,000.
        build.AddToDatabase(name, GetBundleName(number % kBundleCount), name);
    }
    // Emptied first, so that the section holds just the one table written next, with the added
    // assets in it.
    build.GetSection(InitCfgSectionId::Database) = {};
    Cook::WriteDatabase(build);
}

/// An empty game's pack, with the tables of a large one.
Bytes MakePack() {
    const Cook::ContentSettings settings;
    Cook::StringTable strings;
    Cook::CookCache cache;
    Cook::ContentBuild build({}, settings, strings, cache, {});
    Cook::RunContentSteps(build);
    build.GetSection(InitCfgSectionId::Languages).WriteCount(0);
    AddBundles(build);
    return build.MakeInitConfigPack();
}

void ReadPack(benchmark::State& state) {
    Require(Engine::Start(), "the engine did not start");
    const ScopeExit stopEngine(Engine::Stop);
    const Bytes pack = MakePack();
    // As the material services give it when they start, so that the material table is read too.
    WebGLInitCfgLzmaBundle::SetSectionReader(InitCfgSectionId::MaterialDatas, MaterialDatas::ReadDataInBuffer);
    int version = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // No two iterations share a version, and the manifest is cleared before each read.
        WebGLUpdateUrl::SetAssetVersion(std::to_string(++version));
        WebGLAssetBundleManifest::Clear();
        // ReadLzma takes the loan over, so each iteration needs a new one. Filling it copies the
        // whole pack, which the paused timer leaves out.
        SharedBufferLoan buffer(WebGLSharedBuffers::Allocate(WebGLSharedBuffers::BufferSizeType::Zero, "download"),
                                WebGLSharedBuffers::DestroyType::Delay);
        buffer->bytes = pack;
        buffer->length = static_cast<int>(pack.size());
        state.ResumeTiming();
        Require(WebGLInitCfgLzmaBundle::ReadLzma("pack", "md5", std::move(buffer), "pack_md5"), "the pack was refused");
    }
}

void DecompressOnly(benchmark::State& state) {
    Require(Engine::Start(), "the engine did not start");
    const ScopeExit stopEngine(Engine::Stop);
    const Bytes pack = MakePack();
    PackHeader header;
    // The header gives the decompressed size, which the loop needs to size its block. Allocating
    // that block is timed with the decompression.
    MemoryStreamUtility::TryReadLzmaHeader(pack, header);
    for (auto _ : state) {
        Bytes block(header.decompressSize);
        benchmark::DoNotOptimize(MemoryStreamUtility::DeCompressToFixStreamInBrotli(pack, block));
    }
}

const Benchmark initConfig("loading/init-config", 2, ReadPack, DecompressOnly);

}  // namespace
}  // namespace Lightfoot
