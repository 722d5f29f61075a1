#pragma once

#include <memory>

#include "script/script_stack.h"

namespace Lightfoot {

/// Borrows a callable that works on a stack, for the length of one call.
class ScriptStep {
public:
    template <class Callable>
    ScriptStep(const Callable& callable)
        : callable(&callable),
          run([](const void* erased, ScriptStack& stack) { (*static_cast<const Callable*>(erased))(stack); }) {}

    void operator()(ScriptStack& stack) const { run(callable, stack); }

private:
    const void* callable;
    void (*run)(const void*, ScriptStack&);
};

/// Keeps any script value alive for C++. It becomes inert when its state is disposed: it then tests false, and
/// reads and calls give default values. The templates here need script_convert.h where they are used.
class ScriptValue {
public:
    ScriptValue() = default;

    /// Empty when the value is nil.
    ScriptValue(ScriptStack& stack, int index);

    explicit operator bool() const;

    /// The same for every reference to one function, table or object.
    DelegateId GetId() const;
    bool operator==(const ScriptValue& other) const { return GetId() == other.GetId(); }

    /// Pushes nil when the value is empty or belongs to another state.
    void PushTo(ScriptStack& stack) const;

    /// Throws ScriptException when the value is not a T.
    template <class T>
    T As() const {
        T result{};
        Visit([&](ScriptStack& stack) { result = stack.Read<T>(-1); });
        return result;
    }

protected:
    /// Runs the step with the value on top of the stack, unless the value is empty.
    void Visit(ScriptStep step) const;

    /// Calls the value, and reports a failure. Nothing of the value is used once the function is on the stack, so the
    /// call may drop whatever holds the value. Returns whether the call ran to its end.
    bool Invoke(ScriptStep pushArguments, int resultCount, ScriptStep readResults) const;

private:
    struct Anchor;

    std::shared_ptr<const Anchor> anchor;
};

/// How the results of a call travel: none for void, one for each member of a tuple, else one.
template <class T>
struct ScriptResults;

/// A function of the scripts.
class ScriptFunction : public ScriptValue {
public:
    using ScriptValue::ScriptValue;

    /// Where the function was written, as "lua/game/hero.lua:12", for lines that must say which function is meant.
    /// Empty for an empty function.
    std::string GetOrigin() const;

    /// Never throws for a script's fault: that is reported through the state's hooks, and the result is then
    /// Result(), as it is for nil and for an empty function. Several results are read as a std::tuple.
    template <class Result = void, class... Arguments>
    Result Call(const Arguments&... arguments) const {
        const auto push = [&]([[maybe_unused]] ScriptStack& stack) { (stack.Push(arguments), ...); };
        if constexpr (std::is_void_v<Result>) {
            Invoke(push, 0, [](ScriptStack&) {});
        } else {
            Result result{};
            Invoke(push, ScriptResults<Result>::kCount,
                   [&](ScriptStack& stack) { ScriptResults<Result>::Read(stack, -1, result); });
            return result;
        }
    }

    /// As Call without results, and tells whether the function ran to its end: false after a fault, which is reported
    /// as Call reports it, and for an empty function. For callers that stop a series of calls at the first fault.
    template <class... Arguments>
    bool TryCall(const Arguments&... arguments) const {
        const auto push = [&]([[maybe_unused]] ScriptStack& stack) { (stack.Push(arguments), ...); };
        return Invoke(push, 0, [](ScriptStack&) {});
    }
};

/// A table of the scripts. Access is raw: no metamethod runs.
class ScriptTable : public ScriptValue {
public:
    using ScriptValue::ScriptValue;

    /// Throws ScriptException when the entry is not a T; ask for a std::optional where it may be missing.
    template <class T, class Key>
    T Get(const Key& key) const {
        T result{};
        Visit([&](ScriptStack& stack) {
            stack.Push(key);
            LookUp(stack);
            result = stack.Read<T>(-1);
        });
        return result;
    }

    template <class Key, class T>
    void Set(const Key& key, const T& value) const {
        Visit([&](ScriptStack& stack) {
            stack.Push(key);
            stack.Push(value);
            stack.StorePair();
        });
    }

    int GetLength() const;

private:
    static void LookUp(ScriptStack& stack);
};

}  // namespace Lightfoot
