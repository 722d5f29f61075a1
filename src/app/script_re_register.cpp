#include "app/script_re_register.h"

#include "engine/scene/game_object.h"
#include "script/script_registry.h"
#include "script/script_state.h"

namespace Lightfoot {
namespace {

/// Hooks that scripts call around their own work. This build does not measure it.
struct ScriptProfile {};

}  // namespace

void ScriptReRegister::Register(ScriptRegistry& registry) {
    registry.Class<ScriptProfile>("ScriptProfile")
        .Constructor<>()
        .Static("AddProfileBeginSample", [](std::string_view) {})
        .Static("AddProfileEndSample", [] {});
}

void ScriptReRegister::Bind(ScriptState& state) {
    // To the scripts the object is dead at once, although the engine keeps it until the frame ends.
    const auto destroy = [&state](const Handle<Object>& object) {
        if (object) {
            state.Forget(*object);
            Object::Destroy(object);
        }
    };
    state.Bind([&](ScriptRegistry& registry) { registry.Extend<Object>().Static("Destroy", destroy); });
}

}  // namespace Lightfoot
