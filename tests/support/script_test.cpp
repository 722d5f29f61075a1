/*
 * Backs the script fixture: the constructor starts the engine before it makes a state and binds
 * the engine's classes, and Run turns a script exception into a test failure that quotes the code.
 */
#include "tests/support/script_test.h"

#include "script/engine/bindings.h"

namespace Lightfoot {

std::string GetScriptError(ScriptState& state, std::string_view code) {
    try {
        state.DoString(code);
        return {};
    } catch (const ScriptException& failure) {
        return failure.what();
    }
}

ScriptTest::ScriptTest(ScriptHooks hooks, EngineOptions options)
    : EngineTest(std::move(options)), state(std::make_unique<ScriptState>(std::move(hooks))) {
    state->Bind(BindEngine);
}

void ScriptTest::Run(std::string_view code) {
    const std::string error = ErrorOf(code);
    EXPECT_TRUE(error.empty()) << error << "\nin:\n" << code;
}

}  // namespace Lightfoot
