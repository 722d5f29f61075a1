#pragma once

#include "base/files.h"
#include "tests/engine/ui/ui_test.h"
#include "tests/support/log_capture.h"
#include "tests/support/project_paths.h"

namespace Lightfoot {

/// The engine's interface, with the project's effect shader. An error that the test has not cleared fails it.
class UIEffectTest : public Vellum::UITest {
protected:
    explicit UIEffectTest(int width = kScreenSide, int height = kScreenSide) : Vellum::UITest(width, height) {
        effectShader = MakeShader(*ReadTextFile(GetProjectPath("content/shaders/ui_effect.shader")));
    }

    void TearDown() override {
        EXPECT_THAT(logs.GetErrors(), testing::IsEmpty());
        Vellum::UITest::TearDown();
    }

    Handle<Shader> effectShader;
    LogCapture logs;
};

}  // namespace Lightfoot
