#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "script/script_registry.h"
#include "script/script_state.h"
#include "tests/support/engine_test.h"

namespace Lightfoot {

/// The value of a Lua expression.
template <class T>
T Evaluate(ScriptState& state, std::string_view expression) {
    return state.DoString("return " + std::string(expression)).As<T>();
}

/// The text of the error that the code raises; empty when it raises none.
std::string GetScriptError(ScriptState& state, std::string_view code);

/// A running engine, and a state with the engine's classes. Bind more with `state->Bind(...)`, hand objects over with
/// `state->SetGlobal(...)`.
class ScriptTest : public EngineTest {
protected:
    explicit ScriptTest(ScriptHooks hooks = {}, EngineOptions options = {});

    /// A script error, a failed `assert` among them, fails the test.
    void Run(std::string_view code);

    template <class T>
    T Eval(std::string_view expression) {
        return Evaluate<T>(*state, expression);
    }

    std::string ErrorOf(std::string_view code) { return GetScriptError(*state, code); }

    std::unique_ptr<ScriptState> state;
};

}  // namespace Lightfoot
