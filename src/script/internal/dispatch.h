#pragma once

#include <lua.hpp>

#include "script/script_descriptors.h"

// The native functions through which scripts reach bound members.

namespace Lightfoot {

/// A member as the functions below find it: in an upvalue or in a table of members.
struct BoundMember {
    /// Tells its userdata from any other; see FindOwnUserdata.
    static constexpr char kMark = 0;

    Interpreter* interpreter;
    const ScriptClass* owner;
    const ScriptMember* member;
    const char* mark = &kMark;
};

/// Pushes a full userdata with a copy, which the interpreter hands back in fewer steps than light userdata.
void PushBoundMember(lua_State* lua, const BoundMember& bound);

// The next four have the translator's table of objects as their first upvalue.

/// Second upvalue: the BoundMember.
int CallMember(lua_State* lua);

/// The same for "__unm" and "__len", to which the interpreter hands a second, meaningless operand.
int CallUnaryOperator(lua_State* lua);

/// Arguments: the object or class table, the BoundMember.
int ReadProperty(lua_State* lua);

/// Arguments: the object or class table, the value, the BoundMember.
int WriteProperty(lua_State* lua);

/// "__tostring" and "__gc" of objects.
int DescribeObject(lua_State* lua);
int FinalizeObject(lua_State* lua);

}  // namespace Lightfoot
