#pragma once

#include <gmock/gmock.h>

#include "client/assets/attach/sprite_atlas_pools.h"
#include "client/assets/objects/game_objects.h"
#include "engine/graphics/resources/pixel_image.h"
#include "tests/support/client_test.h"
#include "tests/support/triangle_gltf.h"

namespace Lightfoot {

inline std::string MakePicture(int side) {
    return std::string(AsText(PixelImage(side, side).EncodePng()));
}

/// A client with the engine's templates, which come from the bundle "things". Any error that is logged fails the test.
class AttachTestBase : public ClientTest {
protected:
    AttachTestBase() { usesRGUI = false; }

    void TearDown() override {
        EXPECT_THAT(logs.GetErrors(), testing::IsEmpty());
        ClientTest::TearDown();
    }

    Handle<GameObject> Create(std::string_view assetName) {
        Handle<GameObject> created;
        const auto keep = [&](int, const Handle<GameObject>& object) { created = object; };
        GameObjects::Create("things", assetName, false, keep, LoadPriority::High);
        StepUntil([&] { return static_cast<bool>(created); });
        return created;
    }

    static int CountSpritesLent(std::string_view bundleName) {
        return SpriteAtlasPools::loans.Find(bundleName)->refCount;
    }

    /// Lets time pass while memory is short, so that whatever is unused is unloaded.
    void AgeUntil(const std::function<bool()>& condition) {
        constexpr int kAmpleMb = 1 << 20;
        WebGLMemory::SetMemoryThreshold(0, 0, kAmpleMb, kAmpleMb);
        for (int step = 0; step < 200 && !condition(); ++step) {
            Step(1, std::chrono::seconds(10));
        }
        EXPECT_TRUE(condition());
    }
};

}  // namespace Lightfoot
