#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "base/log.h"
#include "script/script_convert.h"

namespace Lightfoot {

class ScriptRegistry;

/// What the host tells a state. Every hook may be left empty.
struct ScriptHooks {
    /// The name under which scripts know a function or variable. Asked again for all members at every Bind.
    std::function<std::string(const std::string& name)> rename;

    /// The code that is added to an enum's values, a multiple of kEnumValueInterval. Without one they travel bare.
    std::function<std::optional<int>(std::type_index type)> findEnumCode;

    /// A value is about to travel bare because findEnumCode knows nothing of its enum.
    std::function<void(std::string_view enumName)> onMissingEnumCode;

    /// Takes what ScriptState::Print is given, and the output of `print`. By default it goes to the log.
    std::function<void(LogType type, std::string_view text)> print;

    /// A native function has failed, and a script error is about to be raised.
    std::function<void(std::string_view message)> onNativeFailure;

    /// A call into a script has failed; the text ends in a traceback. By default it is logged as an error.
    std::function<void(std::string_view text)> onCallFailure;
};

/// One Lua interpreter. It starts with the standard libraries, `print`, `IsNil` and a `require` that reads through
/// the current ScriptFileLoader, so scripts can run before any class is bound. Main thread only.
///
/// Destroying it disposes it. That may happen inside a call: references go inert at once, and the interpreter is
/// closed when the call has returned.
class ScriptState {
public:
    using LibraryOpener = int (*)(lua_State*);

    static constexpr int kEnumValueInterval = 10000;

    explicit ScriptState(ScriptHooks hooks = {});
    ~ScriptState();
    ScriptState(const ScriptState&) = delete;
    ScriptState& operator=(const ScriptState&) = delete;

    /// Lets the function add to the state's descriptors, then shows scripts all of them under their current names.
    void Bind(const std::function<void(ScriptRegistry&)>& declare);
    const ScriptRegistry& GetRegistry() const;

    /// Both throw ScriptException when the script is missing, does not compile or raises an error.
    /// They give the chunk's first result.
    ScriptValue DoFile(std::string_view fileName);
    ScriptValue DoString(std::string_view code, std::string_view chunkName = "chunk");

    /// Empty when the scripts define no such function. The name may be a dotted path.
    ScriptFunction GetFunction(std::string_view name, bool reportMissing = true);

    ScriptTable GetGlobals();

    /// The table behind `package.loaded`.
    ScriptTable GetLoadedModules();

    template <class T>
    void SetGlobal(std::string_view name, const T& value) {
        GetGlobals().Set(name, value);
    }

    void SetGlobalFunction(std::string_view name, ScriptRawFunction function);

    /// Opens a library (see libraries.h) now, or at its first `require`. Either way it becomes a loaded module.
    void OpenLibrary(std::string_view name, LibraryOpener open);
    void PreloadLibrary(std::string_view name, LibraryOpener open);

    /// Makes the scripts' references to an object dead, although the object lives on. For objects that are reused.
    template <class T>
    void Forget(const T& object) {
        ForgetAddress(ScriptObject::Of(object).whole);
    }

    /// The same by the address of the whole object, not that of one of its bases.
    void ForgetAddress(const void* whole);

    /// Lets go of the script values that C++ has released since the last call. Call it once a frame.
    void Collect();

    /// On by default. When it is off, released values do not wait for Collect.
    void SetDelayedCollection(bool isOn);

    /// A full cycle of the interpreter's collector.
    void CollectGarbage();
    double GetMemoryKilobytes() const;

    /// The log front of the scripts.
    void Print(LogType type, std::string_view text) const;

    /// The main thread's stack. Leave it as it was found.
    ScriptStack GetStack();

private:
    std::shared_ptr<Interpreter> interpreter;
};

}  // namespace Lightfoot
