#pragma once

#include <lua.hpp>
#include <memory>
#include <variant>

#include "script/internal/own_userdata.h"
#include "script/script_descriptors.h"

namespace Lightfoot {

/// The contents of the userdata that stands for an object. The bytes of a copied value follow it.
struct ObjectBox {
    /// What tells whether the object still exists. A copied value needs nothing.
    using Keeper = std::variant<std::monostate, Handle<HandleTarget>, Ref<Pooled>, std::shared_ptr<const void>>;

    /// Its address tells boxes from the userdata of other libraries.
    static constexpr char kMark = 0;

    /// Null when the value is not a box.
    static ObjectBox* At(lua_State* lua, int index) { return FindOwnUserdata<ObjectBox>(lua, index); }

    bool IsAlive() const {
        if (const auto* handle = std::get_if<Handle<HandleTarget>>(&keeper)) {
            return object && *handle;
        }
        const auto* record = std::get_if<Ref<Pooled>>(&keeper);
        return object && (!record || *record);
    }

    bool NeedsFinalizer() const {
        const auto* handle = std::get_if<Handle<HandleTarget>>(&keeper);
        return handle ? *handle && (*handle)->GetHolderCount() > 0
                      : std::holds_alternative<std::shared_ptr<const void>>(keeper);
    }

    const char* mark = &kMark;
    const ScriptClass* boundClass = nullptr;
    const std::type_info* wholeType = nullptr;

    /// As `boundClass`. Null once the object is forgotten.
    void* object = nullptr;
    Keeper keeper;
};

}  // namespace Lightfoot
