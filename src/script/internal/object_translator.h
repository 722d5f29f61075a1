#pragma once

#include <map>
#include <utility>

#include "script/internal/object_box.h"

namespace Lightfoot {

/// Gives each C++ object one userdata, for as long as a script holds it. A weak table finds it by the object's
/// address, and an engine object's also by its handle's slot, which is a small integer and so the quicker key.
class ObjectTranslator {
public:
    explicit ObjectTranslator(Interpreter& interpreter);

    /// The weak table from address, and from handle slot, to userdata.
    void PushTable(lua_State* lua) const { lua_rawgeti(lua, LUA_REGISTRYINDEX, boxesByAddress); }

    /// Pushes the object's userdata and returns true, if it has one. `table` is a pseudo-index of that table, or 0.
    bool PushKnown(lua_State* lua, const ScriptObject& object, int table) const;

    /// The same for an engine object by its handle, which must be alive.
    bool PushKnown(lua_State* lua, const ScriptObject& object, const Handle<HandleTarget>& handle, int table) const;
    void PushNew(lua_State* lua, const ScriptObject& object, ObjectBox::Keeper keeper);
    void PushCopy(lua_State* lua, const std::type_info& type, const void* value, size_t size);

    void Forget(const void* whole);

    /// New classes may be nearer to some objects than those found so far.
    void OnClassesChanged() { placements.clear(); }

private:
    /// The most derived bound class of an object, and where that part lies within the whole.
    struct Placement {
        const ScriptClass* boundClass;
        ptrdiff_t offset;
    };

    const Placement& Place(const ScriptObject& object);
    bool Descend(const ScriptClass*& boundClass, void*& object) const;

    /// Pushes the entry for the address, or for the slot.
    ObjectBox* LookUp(lua_State* lua, const void* whole, int table) const;
    ObjectBox* LookUp(lua_State* lua, uint32_t slot, int table) const;

    Interpreter& interpreter;
    int boxesByAddress;
    std::map<std::pair<const std::type_info*, const std::type_info*>, Placement> placements;
};

}  // namespace Lightfoot
