#pragma once

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "script/internal/dispatch.h"
#include "script/internal/object_box.h"

namespace Lightfoot {

/// The Lua tables that are made from the descriptors. Each class has one flat table of its own and its inherited
/// members, so a look-up costs the same at any depth; a metatable for its objects; and the table that scripts name.
class ClassTables {
public:
    explicit ClassTables(Interpreter& interpreter);

    /// Fills all tables anew. The tables themselves stay, so objects and scripts that hold them see the change.
    void Refresh();

    /// For the new box on top of the stack.
    void SetMetatable(lua_State* lua, const ObjectBox& box);

    /// The class whose table lies at the index, or null.
    const ScriptClass* FindClass(lua_State* lua, int index) const;

private:
    /// What a class's tables were filled from. The renaming hook may answer differently at each Bind, so the names
    /// are kept as they came out of it.
    struct Source {
        std::string name;
        std::vector<const ScriptMember*> members;
        std::vector<std::string> memberNames;
        std::vector<const ScriptClass*> bases;
        std::string constructorName;
        std::optional<int> enumCode;

        bool operator==(const Source&) const = default;
    };

    /// Registry references.
    struct Tables {
        int members = LUA_NOREF;
        int metatable = LUA_NOREF;
        int named = LUA_NOREF;
        bool isCurrent = false;
        bool wasRefilled = false;
        bool hasFinalizer = false;
        /// Whether one of its objects has reached a script, which gave their metatable accessors of its own unless the
        /// class binds them.
        bool hasReachedScript = false;
        Source source;
    };

    /// Pushes a new function that makes metatables, whose code no other shares.
    void PushMaker(lua_State* lua) const;
    void GiveOwnAccessors(lua_State* lua, const Tables& tables) const;
    Tables& GetCurrent(lua_State* lua, const ScriptClass& boundClass);
    Source Describe(const ScriptClass& boundClass) const;
    bool IsUpToDate(lua_State* lua, const ScriptClass& boundClass, const Tables& tables, const Source& source);
    void Fill(lua_State* lua, const ScriptClass& boundClass, Tables& tables);
    void Create(lua_State* lua, const ScriptClass& boundClass, Tables& tables);
    void PushMetatable(lua_State* lua, const ScriptClass& boundClass, const Tables& tables) const;
    void AddInherited(lua_State* lua, const ScriptClass& boundClass);
    void AddOwn(lua_State* lua, const ScriptClass& boundClass);
    void AddEnumValues(lua_State* lua, const ScriptClass& boundClass, const Tables& tables) const;
    std::string Rename(const std::string& name) const;

    Interpreter& interpreter;
    /// The maker's compiled code, which loads faster than its text.
    std::string makerCode;
    /// Registry references to the maker's built-ins.
    std::array<int, 4> builtIns;
    int makeMetatable;
    std::deque<Tables> tablesByClass;
    std::unordered_map<const void*, const ScriptClass*> classesByTable;
};

}  // namespace Lightfoot
