// Each workload is one Lua loop, run against a bound class and against the same class written by hand.

#include <lua.hpp>

#include "bench/support/bench.h"
#include "script/script_registry.h"
#include "script/script_state.h"

namespace Lightfoot {
namespace {

// Both sides of each comparison drive this one class, so they differ in how Lua reaches it.
struct Light : HandleTarget {
    virtual ~Light() = default;

    void Brighten(float amount) { radius += amount; }
    float GetRadius() const { return radius; }
    void SetRadius(float value) { radius = value; }
    Handle<Light> GetNeighbour() const { return neighbour; }

    float radius = 0;
    Handle<Light> neighbour;
};

// These add no members. They put three levels of inheritance between the object that Lua holds and
// the members of Light that the loops use.
struct Lamp : Light {};
struct Lantern : Lamp {};
struct PaperLantern : Lantern {};

void BindLights(ScriptRegistry& registry) {
    registry.Class<Light>("Light")
        .Method("Brighten", &Light::Brighten)
        .Method("GetNeighbour", &Light::GetNeighbour)
        .Property("radius", &Light::GetRadius, &Light::SetRadius);
    registry.Class<Lamp, Light>("Lamp");
    registry.Class<Lantern, Lamp>("Lantern");
    registry.Class<PaperLantern, Lantern>("PaperLantern");
}

void ExposeBound(ScriptState& state, PaperLantern& light) {
    state.Bind(BindLights);
    state.SetGlobal("light", &light);
    state.SetGlobal("neighbour", light.neighbour);
}

namespace ByHand {

constexpr const char* kClassName = "PaperLantern";

// The userdata holds a Light*, so the first dereference yields that pointer and the second the
// object. luaL_checkudata raises a Lua error when argument 1 does not carry the metatable.
Light& Check(lua_State* lua) {
    return **static_cast<Light**>(luaL_checkudata(lua, 1, kClassName));
}

/// Upvalue: a table from address to userdata.
int GetNeighbour(lua_State* lua) {
    // The object's address is the key, so the userdata that Expose made once comes back and no new
    // one is created per call. An address without an entry gives nil.
    lua_pushlightuserdata(lua, Check(lua).GetNeighbour().Get());
    lua_rawget(lua, lua_upvalueindex(1));
    return 1;
}

int Brighten(lua_State* lua) {
    Check(lua).Brighten(static_cast<float>(luaL_checknumber(lua, 2)));
    return 0;
}

/// Upvalue: the table of methods.
int Index(lua_State* lua) {
    if (std::strcmp(luaL_checkstring(lua, 2), "radius") == 0) {
        lua_pushnumber(lua, Check(lua).GetRadius());
    } else {
        lua_rawget(lua, lua_upvalueindex(1));
    }
    return 1;
}

int NewIndex(lua_State* lua) {
    luaL_argcheck(lua, std::strcmp(luaL_checkstring(lua, 2), "radius") == 0, 2, "no such property");
    Check(lua).SetRadius(static_cast<float>(luaL_checknumber(lua, 3)));
    return 0;
}

// Stores just the pointer: Lua's collector frees the userdata but not the light, which must
// outlive its use from Lua. The metatable must already be registered under kClassName.
void PushLight(lua_State* lua, Light* light) {
    *static_cast<Light**>(lua_newuserdata(lua, sizeof light)) = light;
    luaL_setmetatable(lua, kClassName);
}

void Expose(ScriptState& state, PaperLantern& light) {
    lua_State* lua = state.GetStack().GetLua();
    luaL_newmetatable(lua, kClassName);
    lua_pushcfunction(lua, NewIndex);
    lua_setfield(lua, -2, "__newindex");

    lua_newtable(lua);
    lua_pushcfunction(lua, Brighten);
    lua_setfield(lua, -2, "Brighten");
    lua_newtable(lua);
    lua_pushlightuserdata(lua, light.neighbour.Get());
    PushLight(lua, light.neighbour.Get());
    lua_rawset(lua, -3);
    lua_pushcclosure(lua, GetNeighbour, 1);
    lua_setfield(lua, -2, "GetNeighbour");
    lua_pushcclosure(lua, Index, 1);
    lua_setfield(lua, -2, "__index");

    PushLight(lua, &light);
    lua_setglobal(lua, "light");
}

}  // namespace ByHand

Benchmark::Side Repeat(std::string statement, void (*expose)(ScriptState&, PaperLantern&)) {
    return [=](benchmark::State& run) {
        // Both lights are declared before the state, so they are destroyed after it and the
        // pointers that Lua holds stay valid while it lives.
        PaperLantern light;
        PaperLantern neighbour;
        light.neighbour = &neighbour;
        ScriptState state;
        expose(state, light);
        // Defines the loop and runs it once before timing starts. The local spares a global lookup
        // in each pass, and 10000 passes make the cost of the call from C++ small beside them.
        state.DoString("function Loop() local light = light for i = 1, 10000 do " + statement + " end end Loop()");
        const ScriptFunction loop = state.GetFunction("Loop");
        for ([[maybe_unused]] auto pass : run) {
            loop.Call();
        }
    };
}

Benchmark Compare(std::string name, const std::string& statement) {
    return {std::move(name), 1.0, Repeat(statement, ExposeBound), Repeat(statement, ByHand::Expose)};
}

const Benchmark method = Compare("script/method", "light:Brighten(1)");
// Each pass makes one read and one write, so by hand it goes through both Index and NewIndex.
const Benchmark property = Compare("script/property", "light.radius = light.radius + 1");
const Benchmark object = Compare("script/object", "light:GetNeighbour()");

}  // namespace
}  // namespace Lightfoot
