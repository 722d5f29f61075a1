#include "script/internal/class_tables.h"

#include "base/strings.h"
#include "script/internal/interpreter.h"

namespace Lightfoot {
namespace {

// In Lua, because the compiler folds it into the caller: finding a method then costs no native call at all.
// A member is a function, or userdata for a property. Scripts see the class's name in place of the metatable.
// It fills the metatable that it is given. The interpreter looks "__newindex" up at each assignment to an object that
// it runs, and a key that goes first into an empty table keeps the place that its hash gives, found at the first try.
// The built-ins that it calls come after the accessors, in the order of kBuiltIns.
constexpr std::string_view kMetatableMaker = R"(
local read, write, type, rawset, error, tostring = ...
return function(members, className, metatable)
    function metatable.__newindex(self, key, value)
        local member = members[key]
        if type(member) == "userdata" then
            return write(self, value, member)
        elseif type(self) ~= "table" then
            error(className .. "." .. tostring(key) .. ": there is no such property", 2)
        end
        rawset(self, key, value)
    end
    function metatable.__index(self, key)
        local member = members[key]
        if type(member) == "userdata" then
            return read(self, member)
        end
        return member
    end
    metatable.__metatable = className
    return metatable
end
)";

/// The maker's built-ins, as the state had them when it was made: a class's accessors are made when its first object
/// reaches a script, by which time a script may have set or wrapped a global of one of these names.
constexpr const char* kBuiltIns[] = {"type", "rawset", "error", "tostring"};

/// Collects the code that `lua_dump` writes.
int AppendCode(lua_State*, const void* code, size_t size, void* target) {
    static_cast<std::string*>(target)->append(static_cast<const char*>(code), size);
    return 0;
}

/// Whether the table on top of the stack has the field.
bool HasField(lua_State* lua, const char* name) {
    lua_pushstring(lua, name);
    lua_rawget(lua, -2);
    const bool hasField = !lua_isnil(lua, -1);
    lua_pop(lua, 1);
    return hasField;
}

bool IsMetamethod(std::string_view name) {
    return name.starts_with("__");
}

/// Calls `visit(name)` for each entry of a table of members, with the entry's value on top of the stack.
template <class Visit>
void ForEachMember(lua_State* lua, int members, Visit visit) {
    lua_rawgeti(lua, LUA_REGISTRYINDEX, members);
    for (lua_pushnil(lua); lua_next(lua, -2); lua_pop(lua, 1)) {
        visit(std::string_view(lua_tostring(lua, -2)));
    }
    lua_pop(lua, 1);
}

/// Pops a value into a table that the registry holds.
void Store(lua_State* lua, int table, std::string_view name) {
    lua_rawgeti(lua, LUA_REGISTRYINDEX, table);
    lua_pushlstring(lua, name.data(), name.size());
    lua_pushvalue(lua, -3);
    lua_rawset(lua, -3);
    lua_pop(lua, 2);
}

void StoreCopy(lua_State* lua, int table, std::string_view name) {
    lua_pushvalue(lua, -1);
    Store(lua, table, name);
}

/// Whether the table at a dotted path from the globals is the one given.
bool IsTableAt(lua_State* lua, std::string_view path, int table) {
    lua_pushvalue(lua, LUA_GLOBALSINDEX);
    for (const std::string_view name : Split(path, '.')) {
        if (!lua_istable(lua, -1)) {
            break;
        }
        lua_pushlstring(lua, name.data(), name.size());
        lua_rawget(lua, -2);
        lua_remove(lua, -2);
    }
    lua_rawgeti(lua, LUA_REGISTRYINDEX, table);
    const bool isSame = lua_istable(lua, -2) && lua_rawequal(lua, -1, -2);
    lua_pop(lua, 2);
    return isSame;
}

/// Pushes the table at a dotted path from the globals, and makes whatever is missing.
void PushTableAt(lua_State* lua, std::string_view path) {
    lua_pushvalue(lua, LUA_GLOBALSINDEX);
    for (const std::string_view name : Split(path, '.')) {
        lua_pushlstring(lua, name.data(), name.size());
        lua_rawget(lua, -2);
        if (!lua_istable(lua, -1)) {
            lua_pop(lua, 1);
            lua_newtable(lua);
            lua_pushlstring(lua, name.data(), name.size());
            lua_pushvalue(lua, -2);
            lua_rawset(lua, -4);
        }
        lua_remove(lua, -2);
    }
}

}  // namespace

ClassTables::ClassTables(Interpreter& interpreter) : interpreter(interpreter) {
    lua_State* lua = interpreter.GetLua();
    luaL_loadbuffer(lua, kMetatableMaker.data(), kMetatableMaker.size(), "=bindings");
    lua_dump(lua, AppendCode, &makerCode);
    lua_pop(lua, 1);
    static_assert(std::size(kBuiltIns) == std::tuple_size_v<decltype(builtIns)>);
    for (size_t index = 0; index < std::size(kBuiltIns); ++index) {
        lua_getglobal(lua, kBuiltIns[index]);
        builtIns[index] = luaL_ref(lua, LUA_REGISTRYINDEX);
    }
    PushMaker(lua);
    makeMetatable = luaL_ref(lua, LUA_REGISTRYINDEX);
}

void ClassTables::Refresh() {
    for (Tables& tables : tablesByClass) {
        tables.isCurrent = false;
    }
    for (const ScriptClass& boundClass : interpreter.registry.GetClasses()) {
        GetCurrent(interpreter.GetLua(), boundClass);
    }
}

void ClassTables::SetMetatable(lua_State* lua, const ObjectBox& box) {
    Tables& tables = GetCurrent(lua, *box.boundClass);
    // Finalizers slow the collector down, so a class goes without until one of its objects needs it.
    if (!tables.hasFinalizer && box.NeedsFinalizer()) {
        tables.hasFinalizer = true;
        lua_pushcfunction(lua, FinalizeObject);
        Store(lua, tables.metatable, "__gc");
    }
    if (!tables.hasReachedScript) {
        tables.hasReachedScript = true;
        GiveOwnAccessors(lua, tables);
    }
    lua_rawgeti(lua, LUA_REGISTRYINDEX, tables.metatable);
    lua_setmetatable(lua, -2);
}

void ClassTables::PushMaker(lua_State* lua) const {
    luaL_loadbuffer(lua, makerCode.data(), makerCode.size(), "=bindings");
    for (const lua_CFunction access : {ReadProperty, WriteProperty}) {
        interpreter.translator.PushTable(lua);
        lua_pushcclosure(lua, access, 1);
    }
    for (const int builtIn : builtIns) {
        lua_rawgeti(lua, LUA_REGISTRYINDEX, builtIn);
    }
    lua_call(lua, 2 + static_cast<int>(builtIns.size()), 1);
}

void ClassTables::GiveOwnAccessors(lua_State* lua, const Tables& tables) const {
    lua_rawgeti(lua, LUA_REGISTRYINDEX, tables.members);
    const bool isBound = HasField(lua, "__index") || HasField(lua, "__newindex");
    lua_pop(lua, 1);
    if (isBound) {
        return;
    }
    // The compiler makes a metamethod's upvalues constants only while few closures share its code, so the shared
    // accessors cost every property and method a few checks that a class's own are spared. Loading the maker's code
    // anew gives the class code of its own; classes whose objects never reach a script are not worth the memory.
    PushMaker(lua);
    lua_rawgeti(lua, LUA_REGISTRYINDEX, tables.members);
    lua_rawgeti(lua, LUA_REGISTRYINDEX, tables.metatable);
    // The name that the metatable was made with, which scripts already see.
    lua_getfield(lua, -1, "__metatable");
    lua_insert(lua, -2);
    lua_call(lua, 3, 0);
}

const ScriptClass* ClassTables::FindClass(lua_State* lua, int index) const {
    const auto found = lua_istable(lua, index) ? classesByTable.find(lua_topointer(lua, index)) : classesByTable.end();
    return found == classesByTable.end() ? nullptr : found->second;
}

ClassTables::Tables& ClassTables::GetCurrent(lua_State* lua, const ScriptClass& boundClass) {
    if (boundClass.index >= tablesByClass.size()) {
        tablesByClass.resize(boundClass.index + 1);
    }
    Tables& tables = tablesByClass[boundClass.index];
    if (tables.isCurrent) {
        return tables;
    }
    tables.isCurrent = true;
    // Most Binds touch a few classes, and filling every table again took a tenth of the start.
    Source source = Describe(boundClass);
    tables.wasRefilled = !IsUpToDate(lua, boundClass, tables, source);
    if (tables.wasRefilled) {
        tables.source = std::move(source);
        Fill(lua, boundClass, tables);
    }
    return tables;
}

ClassTables::Source ClassTables::Describe(const ScriptClass& boundClass) const {
    Source source{.name = boundClass.name, .members = boundClass.members, .constructorName = Rename("New")};
    for (const ScriptMember* member : boundClass.members) {
        source.memberNames.push_back(Rename(member->name));
    }
    for (const ScriptBase& step : boundClass.bases) {
        source.bases.push_back(step.base);
    }
    if (boundClass.enumInfo) {
        source.enumCode = interpreter.FindEnumCode(*boundClass.native);
    }
    return source;
}

bool ClassTables::IsUpToDate(lua_State* lua, const ScriptClass& boundClass, const Tables& tables,
                             const Source& source) {
    if (tables.members == LUA_NOREF || tables.source != source) {
        return false;
    }
    for (const ScriptBase& step : boundClass.bases) {
        if (GetCurrent(lua, *step.base).wasRefilled) {
            return false;
        }
    }
    // A script may have put another table in its place.
    return boundClass.name.empty() || IsTableAt(lua, boundClass.name, tables.named);
}

void ClassTables::Fill(lua_State* lua, const ScriptClass& boundClass, Tables& tables) {
    Create(lua, boundClass, tables);

    // The names may have changed since the last time.
    ForEachMember(lua, tables.members, [&](std::string_view name) {
        lua_pushnil(lua);
        StoreCopy(lua, tables.named, name);
        Store(lua, tables.members, name);
    });
    AddInherited(lua, boundClass);
    AddOwn(lua, boundClass);
    AddEnumValues(lua, boundClass, tables);
    ForEachMember(lua, tables.members, [&](std::string_view name) {
        if (lua_isfunction(lua, -1)) {
            StoreCopy(lua, IsMetamethod(name) ? tables.metatable : tables.named, name);
        }
    });
}

void ClassTables::Create(lua_State* lua, const ScriptClass& boundClass, Tables& tables) {
    if (tables.members == LUA_NOREF) {
        lua_newtable(lua);
        tables.members = luaL_ref(lua, LUA_REGISTRYINDEX);
        PushMetatable(lua, boundClass, tables);
        lua_pushcfunction(lua, DescribeObject);
        lua_setfield(lua, -2, "__tostring");
        tables.metatable = luaL_ref(lua, LUA_REGISTRYINDEX);
    }

    // A class may get its name only at a later Bind, and until then has a table that no script can reach.
    if (boundClass.name.empty()) {
        lua_newtable(lua);
    } else {
        PushTableAt(lua, boundClass.name);
    }
    PushMetatable(lua, boundClass, tables);
    lua_setmetatable(lua, -2);
    if (!boundClass.name.empty()) {
        classesByTable[lua_topointer(lua, -1)] = &boundClass;
    }
    luaL_unref(lua, LUA_REGISTRYINDEX, tables.named);
    tables.named = luaL_ref(lua, LUA_REGISTRYINDEX);
}

void ClassTables::PushMetatable(lua_State* lua, const ScriptClass& boundClass, const Tables& tables) const {
    lua_rawgeti(lua, LUA_REGISTRYINDEX, makeMetatable);
    lua_rawgeti(lua, LUA_REGISTRYINDEX, tables.members);
    lua_pushstring(lua, boundClass.GetDisplayName().c_str());
    // Room for the maker's keys and, in an object's metatable, "__tostring", "__gc" and a few bound metamethods before
    // the table grows, which would put its keys in new places.
    constexpr int kMetatableRoom = 8;
    lua_createtable(lua, 0, kMetatableRoom);
    lua_call(lua, 3, 1);
}

void ClassTables::AddInherited(lua_State* lua, const ScriptClass& boundClass) {
    const int members = tablesByClass[boundClass.index].members;
    const std::string constructor = Rename("New");
    // Backwards, so that the first base wins.
    for (auto step = boundClass.bases.rbegin(); step != boundClass.bases.rend(); ++step) {
        ForEachMember(lua, GetCurrent(lua, *step->base).members, [&](std::string_view name) {
            if (name != constructor) {
                StoreCopy(lua, members, name);
            }
        });
    }
}

void ClassTables::AddOwn(lua_State* lua, const ScriptClass& boundClass) {
    for (const ScriptMember* member : boundClass.members) {
        PushBoundMember(lua, {&interpreter, &boundClass, member});
        if (!member->IsProperty()) {
            const bool isUnary = member->name == "__unm" || member->name == "__len";
            interpreter.translator.PushTable(lua);
            lua_insert(lua, -2);
            lua_pushcclosure(lua, isUnary ? CallUnaryOperator : CallMember, 2);
        }
        Store(lua, tablesByClass[boundClass.index].members, Rename(member->name));
    }
}

void ClassTables::AddEnumValues(lua_State* lua, const ScriptClass& boundClass, const Tables& tables) const {
    if (!boundClass.enumInfo) {
        return;
    }
    const int code = interpreter.FindEnumCode(*boundClass.native).value_or(0);
    for (const EnumInfo::Member& member : boundClass.enumInfo->GetMembers()) {
        lua_pushnumber(lua, static_cast<double>(code + member.value));
        Store(lua, tables.named, member.name);
    }
}

std::string ClassTables::Rename(const std::string& name) const {
    return interpreter.hooks.rename && !IsMetamethod(name) ? interpreter.hooks.rename(name) : name;
}

}  // namespace Lightfoot
