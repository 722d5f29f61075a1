#pragma once

#include <gmock/gmock.h>

#include "base/strings.h"
#include "client/assets/objects/game_objects.h"
#include "client/assets/requests/webgl_pre_load.h"
#include "client/assets/typed/prefab_pools.h"
#include "client/loading/bundles/webgl_bundle_cache.h"
#include "client/loading/tables/string_pool.h"
#include "client/loading/tables/webgl_database.h"
#include "engine/assets/text_asset.h"
#include "engine/scene/field_archive.h"
#include "tests/support/client_test.h"
#include "tests/support/triangle_gltf.h"

namespace Lightfoot {

/// Makes its template depend on the bundle of its style, has "dye/green.txt" attached, and reports being switched.
class Garment final : public Behaviour, public IAttachAssetSource {
    VELLUM_CLASS(Garment, Behaviour)

public:
    void ListAttachAssets(std::vector<AttachAsset>& assets) override {
        assets.insert(assets.end(), 2, {dyeGuid, &ClassOf<TextAsset>()});
    }

    static inline int dyeGuid = 0;
    static inline std::function<void()> onSwitched;
    Handle<TextAsset> style;

private:
    void Fields(FieldArchive& archive) override { archive.Value("style", style); }
    void OnEnable() override { OnDisable(); }

    void OnDisable() override {
        if (onSwitched) {
            onSwitched();
        }
    }
};

/// A client with a few bundles, none of them downloaded yet. "props" depends on "cloth"; "shapes" holds a model of two
/// meshes, "Left" and "Right", and nothing else.
class RequestsTest : public ClientTest {
protected:
    static constexpr int kNoteCount = 12;

    void SetUp() override {
        ClassRegistry::Register<Garment>();
        SourceFiles files = {
            {"cloth/red.txt", "red"},
            {"cloth/blue.txt", "blue"},
            {"dye/green.txt", "green"},
            {"odd/one.txt", "one"},
            {"broken/vase.prefab", "{}"},
            {"toys/top.prefab", R"({"components": [{"class": "Transform", "localPosition": [0, 2, 0]},
                                                   {"class": "Garment"}]})"},
            {"toys/ball.prefab", "{}"},
            {"props/coat.prefab", R"({"components": [{"class": "Garment", "style": {"$asset": "cloth/red.txt"}}]})"},
            {"shapes/Pair.gltf",
             Replace(kTriangle, R"("meshes": [{)",
                     R"("meshes": [{"name": "Left", "primitives": [{"attributes": {"POSITION": 0}}]},
                                                       {"name": "Right", )")},
        };
        for (int note = 0; note < kNoteCount; ++note) {
            files[Format("notes/{0}.txt", note)] = ToText(note);
        }
        usesRGUI = false;
        StartClient(files);
        Garment::dyeGuid = FindGuid("dye");
    }

    void TearDown() override {
        Garment::onSwitched = nullptr;
        EXPECT_EQ(logs.Count("BigBug") + logs.Count("引用计数小于0"), 0);
        ClientTest::TearDown();
    }

    static int Id(std::string_view text) { return StringPool::LuaStringToId(text); }
    static WebGLAssetPools& Texts() { return AssetLoadPools::GetAssetPoolsInType(ClassOf<TextAsset>()); }

    /// From the next second on, what is idle goes once 70% of its life has passed.
    static void MakeMemoryWarm() { WebGLMemory::SetMemoryThreshold(0, -1000, 1'000'000, 2'000'000); }

    void PassSeconds(int seconds) { Step(seconds, 1s); }

    void Hold(const std::string& bundle) { server.AddFault({.kind = Serve::FaultKind::Hold, .path = bundle + "_"}); }
    void Refuse(const std::string& bundle) { server.AddFault({.path = bundle + "_"}); }

    /// Like StepUntil, but in frames long enough for the pauses between a download's attempts to pass.
    void StepFastUntil(const std::function<bool()>& condition) {
        StepUntil([&] {
            Step();
            return condition();
        });
    }

    /// The guid of an asset of the bundle, or of the named one.
    int FindGuid(std::string_view bundle, std::string_view asset = {}) {
        const auto isSought = [&](const std::optional<WebGLDatabase::AssetPath>& path) {
            return path && path->abName == bundle && (asset.empty() || path->assetName == asset);
        };
        int id = 1;
        while (!isSought(WebGLDatabase::GuidToPath(id))) {
            Require(++id < 1000, "The asset is not in the database");
        }
        logs.Clear();
        return id;
    }
};

}  // namespace Lightfoot
