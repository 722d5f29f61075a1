/*
 * Sets up a Lua interpreter, gives scripts their loading and printing functions, and runs chunks
 * for the host. Scripts are found through the current ScriptFileLoader: require, loadfile, dofile
 * and DoFile all come down to TryLoadFile, which hands the text to Compile. Methods that push
 * values open an Interpreter::Scope, work on its stack, and wrap what ends up on top as a script
 * value, table or function.
 */
#include "script/script_state.h"

#include "base/strings.h"
#include "script/internal/interpreter.h"
#include "script/script_file_loader.h"

namespace Lightfoot {
namespace {

constexpr double kBytesPerKilobyte = 1024;

/// Pushes the compiled chunk.
void Compile(ScriptStack& stack, std::string_view code, const std::string& chunkName) {
    if (luaL_loadbuffer(stack.GetLua(), code.data(), code.size(), chunkName.c_str()) != LUA_OK) {
        throw ScriptException(stack.Read<std::string>(-1));
    }
}

/// Pushes the compiled file, unless there is none.
bool TryLoadFile(ScriptStack& stack, const std::string& fileName) {
    // Without a loader each file counts as missing. False means only that, with nothing pushed; a
    // file that exists but does not compile throws from Compile.
    ScriptFileLoader* loader = ScriptFileLoader::GetCurrent();
    const std::optional<ByteSpan> code = loader ? loader->ReadFile(fileName) : std::nullopt;
    if (code) {
        // Lua takes a chunk name after @ as a file name, and one after =, as in DoString, as text
        // to show unchanged.
        Compile(stack, AsText(*code), "@" + fileName);
    }
    return code.has_value();
}

void LoadFile(ScriptStack& stack, const std::string& fileName) {
    if (!TryLoadFile(stack, fileName)) {
        throw ScriptException(Format("cannot open {0}: there is no such script", fileName));
    }
}

int SearchModule(ScriptStack& stack) {
    // The module "game.ui.menu" is looked up as "game/ui/menu". In Lua 5.1, require takes a
    // returned function as the module's loader and adds a returned string to its own error
    // message, so both outcomes give one value. A script that does not compile throws instead,
    // which ends the search.
    const std::string fileName = Replace(stack.ReadString(1), ".", "/");
    if (!TryLoadFile(stack, fileName)) {
        stack.PushString(Format("\n\tno script '{0}'", fileName));
    }
    return 1;
}

int LoadFileGlobal(ScriptStack& stack) {
    try {
        LoadFile(stack, stack.Read<std::string>(1));
        return 1;
    } catch (const ScriptException& failure) {
        // Follows Lua's own loadfile: nil and the message. A wrong argument lands here too, since
        // it is read inside the try.
        stack.PushNil();
        stack.PushString(failure.what());
        return 2;
    }
}

int DoFileGlobal(ScriptStack& stack) {
    const int top = stack.GetCount();
    LoadFile(stack, stack.Read<std::string>(1));
    lua_call(stack.GetLua(), 0, LUA_MULTRET);
    // With one argument, top is 1. If the chunk gives three results, four values remain, since
    // lua_call pops the function, and 3 is returned.
    return stack.GetCount() - top;
}

int PrintGlobal(ScriptStack& stack) {
    lua_State* lua = stack.GetLua();
    std::vector<std::string> texts;
    for (int index = 1, count = stack.GetCount(); index <= count; ++index) {
        lua_getglobal(lua, "tostring");
        lua_pushvalue(lua, index);
        lua_call(lua, 1, 1);
        texts.push_back(stack.Read<std::string>(-1));
        stack.Pop();
    }
    stack.GetInterpreter().Print(LogType::Log, Join(texts, "\t"));
    return 0;
}

int IsNilGlobal(lua_State* lua) {
    const ObjectBox* box = ObjectBox::At(lua, 1);
    // A destroyed object gives true and a live one false, although to Lua both are userdata and
    // neither is nil.
    lua_pushboolean(lua, box ? !box->IsAlive() : lua_isnoneornil(lua, 1));
    return 1;
}

/// Keeps the searcher for preloaded modules and replaces those that look on disk.
void InstallModuleSearch(ScriptStack& stack) {
    lua_State* lua = stack.GetLua();
    lua_getglobal(lua, "package");
    stack.PushTable();
    lua_getfield(lua, -2, "loaders");
    // In Lua 5.1 the first searcher is the one for package.preload. It stays first, so a library
    // from PreloadLibrary is found before a script of the same name.
    stack.PushElement(-1, 1);
    lua_remove(lua, -2);
    stack.StoreElement(1);
    stack.PushClosure(SearchModule);
    stack.StoreElement(2);
    lua_setfield(lua, -2, "loaders");
}

void BindEvent(ScriptRegistry& registry) {
    registry.Class<ScriptEvent>("Vellum.Event")
        .Describe("An event of native code that scripts listen to, such as a button's onClick.")
        .Method("AddListener", &ScriptEvent::AddListener)
        .Describe("adds a function called whenever the event is raised.")
        .Method("RemoveListener", &ScriptEvent::RemoveListener)
        .Describe("removes a function that was added.")
        .Method("RemoveAllListeners", &ScriptEvent::RemoveAllListeners)
        .Describe("removes every listener, those of native code too.");
}

}  // namespace

ScriptState::ScriptState(ScriptHooks hooks) : interpreter(std::make_shared<Interpreter>(std::move(hooks))) {
    Interpreter::Scope scope(*interpreter);
    InstallModuleSearch(scope.stack);
    SetGlobalFunction("loadfile", LoadFileGlobal);
    SetGlobalFunction("dofile", DoFileGlobal);
    SetGlobalFunction("print", PrintGlobal);
    lua_register(scope.stack.GetLua(), "IsNil", IsNilGlobal);
    Bind(BindEvent);
}

ScriptState::~ScriptState() {
    Interpreter::Dispose(std::move(interpreter));
}

void ScriptState::Bind(const std::function<void(ScriptRegistry&)>& declare) {
    declare(interpreter->registry);
    interpreter->translator.OnClassesChanged();
    interpreter->classTables.Refresh();
}

const ScriptRegistry& ScriptState::GetRegistry() const {
    return interpreter->registry;
}

ScriptValue ScriptState::DoFile(std::string_view fileName) {
    Interpreter::Scope scope(*interpreter);
    LoadFile(scope.stack, std::string(fileName));
    scope.stack.GetInterpreter().Call(0, 1);
    return {scope.stack, -1};
}

ScriptValue ScriptState::DoString(std::string_view code, std::string_view chunkName) {
    Interpreter::Scope scope(*interpreter);
    Compile(scope.stack, code, "=" + std::string(chunkName));
    scope.stack.GetInterpreter().Call(0, 1);
    return {scope.stack, -1};
}

ScriptFunction ScriptState::GetFunction(std::string_view name, bool reportMissing) {
    Interpreter::Scope scope(*interpreter);
    lua_State* lua = scope.stack.GetLua();
    lua_pushvalue(lua, LUA_GLOBALSINDEX);
    // For "UI.Menu.Open" this steps from the globals to UI, Menu and Open. Access is raw, so no
    // __index runs. Once a step is not a table, the rest come out nil and the result is no
    // function.
    for (const std::string_view step : Split(name, '.')) {
        if (lua_istable(lua, -1)) {
            scope.stack.PushString(step);
            lua_rawget(lua, -2);
        } else {
            scope.stack.PushNil();
        }
    }
    if (lua_isfunction(lua, -1)) {
        return {scope.stack, -1};
    }
    if (reportMissing) {
        Print(LogType::Warning, Format("The scripts define no function {0}", name));
    }
    return {};
}

ScriptTable ScriptState::GetGlobals() {
    ScriptStack stack = GetStack();
    return {stack, LUA_GLOBALSINDEX};
}

ScriptTable ScriptState::GetLoadedModules() {
    Interpreter::Scope scope(*interpreter);
    lua_getfield(scope.stack.GetLua(), LUA_REGISTRYINDEX, "_LOADED");
    return {scope.stack, -1};
}

void ScriptState::SetGlobalFunction(std::string_view name, ScriptRawFunction function) {
    Interpreter::Scope scope(*interpreter);
    scope.stack.PushClosure(std::move(function));
    SetGlobal(name, ScriptValue(scope.stack, -1));
}

void ScriptState::OpenLibrary(std::string_view name, LibraryOpener open) {
    Interpreter::Scope scope(*interpreter);
    lua_pushcfunction(scope.stack.GetLua(), open);
    scope.stack.PushString(name);
    interpreter->Call(1, 1);
    GetLoadedModules().Set(name, ScriptValue(scope.stack, -1));
}

void ScriptState::PreloadLibrary(std::string_view name, LibraryOpener open) {
    Interpreter::Scope scope(*interpreter);
    lua_pushcfunction(scope.stack.GetLua(), open);
    // Only stores the opener. It runs at the first require, through the searcher that
    // InstallModuleSearch keeps.
    const auto preload = GetLoadedModules().Get<ScriptTable>("package").Get<ScriptTable>("preload");
    preload.Set(name, ScriptValue(scope.stack, -1));
}

void ScriptState::Collect() {
    interpreter->Collect();
}

void ScriptState::SetDelayedCollection(bool isOn) {
    interpreter->delaysCollection = isOn;
}

void ScriptState::CollectGarbage() {
    Interpreter::Scope scope(*interpreter);
    // Comes before the cycle, because values that are still referenced for C++ cannot be freed by
    // it.
    Collect();
    // As a protected call, because a script's finalizer may raise an error.
    lua_pushcfunction(scope.stack.GetLua(), [](lua_State* lua) { return lua_gc(lua, LUA_GCCOLLECT, 0); });
    // For a full collection lua_gc returns 0, which also serves as the lambda's number of results.
    ScriptFunction(scope.stack, -1).Call();
}

double ScriptState::GetMemoryKilobytes() const {
    lua_State* lua = interpreter->GetLua();
    // Lua gives whole kilobytes and the remaining bytes separately: 300 and 512 make 300.5.
    return lua_gc(lua, LUA_GCCOUNT, 0) + lua_gc(lua, LUA_GCCOUNTB, 0) / kBytesPerKilobyte;
}

void ScriptState::Print(LogType type, std::string_view text) const {
    interpreter->Print(type, text);
}

ScriptStack ScriptState::GetStack() {
    return {*interpreter, interpreter->GetLua()};
}

void ScriptState::ForgetAddress(const void* whole) {
    interpreter->translator.Forget(whole);
}

}  // namespace Lightfoot
