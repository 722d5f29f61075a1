#pragma once

#include <string_view>

#include "script/script_stack.h"

namespace Lightfoot {

/// As a parameter: the table of any class, where `const ObjectClass&` takes only those of engine classes.
struct ScriptClassKey {
    std::string_view name;                     ///< As it was bound, whatever scripts know it by.
    const ObjectClass* objectClass = nullptr;  ///< Null unless it is an engine class.
};

template <>
struct ScriptConvert<ScriptClassKey> {
    static constexpr ScriptType kType{ScriptType::Kind::Class};
    static ScriptClassKey Read(ScriptStack& stack, int index);
};

}  // namespace Lightfoot
