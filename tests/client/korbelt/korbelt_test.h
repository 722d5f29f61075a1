#pragma once

#include <gmock/gmock.h>

#include "client/assets/objects/game_objects.h"
#include "tests/support/client_test.h"

namespace Lightfoot {

/// The client with the engine's own templates, which come from the bundle "fx". Any error that is logged fails the
/// test.
class KorbeltTest : public ClientTest {
protected:
    KorbeltTest() { usesRGUI = false; }

    void TearDown() override {
        EXPECT_THAT(logs.GetErrors(), testing::IsEmpty());
        ClientTest::TearDown();
    }

    Handle<GameObject> Create(std::string_view assetName) {
        Handle<GameObject> created;
        const auto keep = [&](int, const Handle<GameObject>& object) { created = object; };
        GameObjects::Create("fx", assetName, false, keep, LoadPriority::High);
        StepUntil([&] { return static_cast<bool>(created); });
        return created;
    }
};

}  // namespace Lightfoot
