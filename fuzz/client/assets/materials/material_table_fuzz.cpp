/*
 * Reads arbitrary bytes as the material table, then asks for a few ids and takes each through
 * sharing, cloning, release, texture attachment and an update. The seed is cooked from a tiny
 * source tree, so mutation starts from a table in the cooker's own layout. The table sits behind
 * static calls, so each run ends with OnGameStop.
 */
#include "client/assets/materials/material_datas.h"
#include "cook/content/content_build.h"
#include "cook/content/content_steps.h"
#include "fuzz/support/fuzz_target.h"
#include "fuzz/support/running_engine.h"

namespace Lightfoot {
namespace {

constexpr int kIdsTried = 4;

/// Takes each material through its whole life, so that every index of the table is followed.
void Read(ByteSpan input) {
    // The result is not looked at, so the steps below run after a failed read too.
    MaterialDatas::ReadDataInBuffer(input);
    MaterialDatas::Initialize(nullptr);
    for (int id = 0; id < kIdsTried; ++id) {
        if (const Handle<Material> shared = MaterialDatas::GetSharedMaterial(id)) {
            MaterialDatas::ReleaseClonedMaterial(MaterialDatas::GetClonedMaterial(shared));
        }
        MaterialDatas::GetSharedMaterialAttachTextures(id);
        MaterialDatas::Update();
    }
    MaterialDatas::OnGameStop();
}

std::vector<Bytes> MakeSeeds() {
    Cook::SourceTree sources;
    sources.AddFile("a.shader", "Shader A/B\nProperty _Color Color 1 1 1 1\nPass\nCode\nEndCode\n");
    sources.AddFile("a.png", "");
    sources.AddFile("misc/material/a.material", R"({"shader": {"$asset": "a.shader"}, "keywords": ["X", "Y"],
        "floats": {"_A": 1}, "vectors": {"_T_ST": [1, 2, 3, 4]}, "textures": {"_T": {"$asset": "a.png"}}})");
    const Cook::ContentSettings settings;
    Cook::StringTable strings;
    Cook::CookCache cache;
    Cook::ContentBuild build(sources, settings, strings, cache, {});
    Cook::CookMaterials(build);
    // The build gathers its errors in a list, so a broken seed would pass unnoticed if the first
    // were not thrown.
    if (!build.errors.empty()) {
        throw build.errors.front();
    }
    return {build.GetSection(InitCfgSectionId::MaterialDatas).TakeBytes()};
}

const FuzzTarget target("material_table", Read, MakeSeeds, Within<RunningEngine>);

}  // namespace
}  // namespace Lightfoot
