/*
 * Makes and finds the Lua userdata that stand for C++ objects, so that a live object pushed again
 * yields the same userdata. PushKnown is to be tried first: it leaves the userdata on the stack,
 * or nothing. After a miss, PushNew has Place choose the bound class, fills an ObjectBox inside a
 * new userdata and enters it in the weak table. PushCopy stays outside that table, since a copied
 * value has no identity to find again.
 */
#include "script/internal/object_translator.h"

#include <cstring>
#include <new>

#include "script/internal/interpreter.h"

namespace Lightfoot {
namespace {

/// The low half of a handle's key. Only one object at a time is alive in a slot.
uint32_t GetSlot(const Handle<HandleTarget>& handle) {
    // The cast keeps the low 32 bits: a key of 0x700000005 gives slot 5. PushKnown therefore
    // compares whole handles after a lookup by slot.
    return static_cast<uint32_t>(handle.GetKey());
}

}  // namespace

ObjectTranslator::ObjectTranslator(Interpreter& interpreter) : interpreter(interpreter) {
    lua_State* lua = interpreter.GetLua();
    lua_newtable(lua);
    lua_newtable(lua);
    // Mode "v" makes the values weak, so an entry does not keep its userdata from being collected.
    lua_pushliteral(lua, "v");
    lua_setfield(lua, -2, "__mode");
    lua_setmetatable(lua, -2);
    boxesByAddress = luaL_ref(lua, LUA_REGISTRYINDEX);
}

ObjectBox* ObjectTranslator::LookUp(lua_State* lua, const void* whole, int table) const {
    if (table != 0) {
        lua_pushlightuserdata(lua, const_cast<void*>(whole));
        lua_rawget(lua, table);
    } else {
        PushTable(lua);
        // The light userdata goes on top of the table just pushed, so the table is at -2 when
        // lua_rawget looks for it. lua_replace then puts the entry or nil in the table's place,
        // and one value remains either way.
        LookUp(lua, whole, -2);
        lua_replace(lua, -2);
    }
    return static_cast<ObjectBox*>(lua_touserdata(lua, -1));
}

ObjectBox* ObjectTranslator::LookUp(lua_State* lua, uint32_t slot, int table) const {
    if (table != 0) {
        lua_rawgeti(lua, table, static_cast<int>(slot));
    } else {
        PushTable(lua);
        LookUp(lua, slot, -1);
        lua_replace(lua, -2);
    }
    return static_cast<ObjectBox*>(lua_touserdata(lua, -1));
}

bool ObjectTranslator::PushKnown(lua_State* lua, const ScriptObject& object, int table) const {
    // A dead box belongs to an earlier occupant of the address, and one of another type to a first member.
    const ObjectBox* box = LookUp(lua, object.whole, table);
    if (box && box->wholeType == object.wholeType && box->IsAlive()) {
        return true;
    }
    lua_pop(lua, 1);
    return false;
}

bool ObjectTranslator::PushKnown(lua_State* lua, const ScriptObject& object, const Handle<HandleTarget>& handle,
                                 int table) const {
    // A box in the slot may belong to an earlier occupant of it, or be forgotten.
    const ObjectBox* box = LookUp(lua, GetSlot(handle), table);
    const auto* kept = box ? std::get_if<Handle<HandleTarget>>(&box->keeper) : nullptr;
    if (kept && *kept == handle && box->object && box->wholeType == object.wholeType) {
        return true;
    }
    lua_pop(lua, 1);
    // An object that was first shown to scripts as shared has no entry by slot.
    return PushKnown(lua, object, table);
}

void ObjectTranslator::PushNew(lua_State* lua, const ScriptObject& object, ObjectBox::Keeper keeper) {
    const Placement placement = Place(object);
    const auto* handle = std::get_if<Handle<HandleTarget>>(&keeper);
    // Read before the keeper is moved into the box. 0 means no entry by slot, only the one by
    // address.
    const uint32_t slot = handle ? GetSlot(*handle) : 0;
    const auto* box = new (lua_newuserdata(lua, sizeof(ObjectBox))) ObjectBox{
        .boundClass = placement.boundClass,
        .wholeType = object.wholeType,
        .object = static_cast<char*>(object.whole) + placement.offset,
        .keeper = std::move(keeper),
    };
    interpreter.classTables.SetMetatable(lua, *box);

    PushTable(lua);
    lua_pushlightuserdata(lua, object.whole);
    lua_pushvalue(lua, -3);
    lua_rawset(lua, -3);
    if (slot != 0) {
        lua_pushvalue(lua, -2);
        lua_rawseti(lua, -2, static_cast<int>(slot));
    }
    lua_pop(lua, 1);
}

void ObjectTranslator::PushCopy(lua_State* lua, const std::type_info& type, const void* value, size_t size) {
    const ScriptClass& boundClass = interpreter.registry.Mention(type);
    auto* box = new (lua_newuserdata(lua, sizeof(ObjectBox) + size)) ObjectBox{.boundClass = &boundClass};
    // The value's bytes lie right behind the box in the same userdata and share its lifetime.
    box->object = box + 1;
    std::memcpy(box->object, value, size);
    interpreter.classTables.SetMetatable(lua, *box);
}

void ObjectTranslator::Forget(const void* whole) {
    lua_State* lua = interpreter.GetLua();
    if (ObjectBox* box = LookUp(lua, whole, 0)) {
        box->object = nullptr;
    }
    lua_pop(lua, 1);
}

const ObjectTranslator::Placement& ObjectTranslator::Place(const ScriptObject& object) {
    const std::pair key(object.wholeType, object.knownType);
    if (const auto found = placements.find(key); found != placements.end()) {
        return found->second;
    }

    const ScriptClass* boundClass = interpreter.registry.Find(*object.wholeType);
    void* part = object.whole;
    // Without a named class for the whole type, the search starts at the type the caller knew and
    // goes down one derived class at a time until none fits.
    if (!boundClass || boundClass->name.empty()) {
        boundClass = &interpreter.registry.Mention(*object.knownType);
        part = object.known;
        while (Descend(boundClass, part)) {
        }
    }
    // The offset holds for every object with this pair of types: a part found 16 bytes into one
    // object is 16 bytes into the next.
    return placements[key] = {boundClass, static_cast<char*>(part) - static_cast<char*>(object.whole)};
}

bool ObjectTranslator::Descend(const ScriptClass*& boundClass, void*& object) const {
    for (const ScriptClass& candidate : interpreter.registry.GetClasses()) {
        for (const ScriptBase& step : candidate.bases) {
            void* derived = step.base == boundClass && step.toDerived ? step.toDerived(object) : nullptr;
            if (derived) {
                // Both references move on together, so that the pointer keeps matching the class.
                boundClass = &candidate;
                object = derived;
                return true;
            }
        }
    }
    return false;
}

}  // namespace Lightfoot
