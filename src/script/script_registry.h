#pragma once

#include <deque>
#include <string_view>
#include <unordered_map>

#include "script/script_thunk.h"

namespace Lightfoot {

class ScriptRegistry;

/// The part of a class's binding that does not depend on its type.
class ScriptBindingBase {
public:
    ScriptBindingBase(ScriptRegistry& registry, ScriptClass& target);

protected:
    /// Describes the member declared last, or the class when no member is declared yet.
    void AddDescription(std::string_view text);

    void AddOverload(std::string_view name, const ScriptThunk& thunk);
    void AddDefault(std::function<void(ScriptStack&)> push);
    void AddRaw(std::string_view name, ScriptRawFunction function);
    void AddProperty(std::string_view name, const ScriptThunk& getter, const ScriptThunk& setter = {});

private:
    ScriptMember& Declare(std::string_view name);

    ScriptRegistry& registry;
    ScriptClass& target;

    /// The members that this binding has declared. Any other member of the same name is replaced.
    std::vector<ScriptMember*> declared;
    ScriptOverload* latest = nullptr;
    ScriptMember* latestMember = nullptr;

    /// The members that this binding has described: a later description of one of them is ignored.
    std::vector<const ScriptMember*> described;
};

/// Lists the members of one class, one line each. docs/scripting.md has the rules and examples.
///
/// Describe, right after a member, gives the reference one line about it; before any member, about the class.
/// Functions of one name within one binding are overloads, tried in order. Values after a function are the defaults
/// of its last parameters. A lambda or free function stands for a member function when it takes `T&` first.
template <class T>
class ScriptBinding : private ScriptBindingBase {
public:
    using ScriptBindingBase::ScriptBindingBase;

    /// One sentence without a trailing newline. Overloads of one name share the first description given.
    ScriptBinding& Describe(std::string_view text) {
        AddDescription(text);
        return *this;
    }

    template <class Function, class... Defaults>
    ScriptBinding& Method(std::string_view name, Function function, Defaults... defaults) {
        AddOverload(name, ScriptDetail::FunctionThunk<T>(function));
        (AddDefaultValue(defaults), ...);
        return *this;
    }

    /// Also for operators such as "__add", whose left operand may be of any type.
    template <class Function, class... Defaults>
    ScriptBinding& Static(std::string_view name, Function function, Defaults... defaults) {
        AddOverload(name, ScriptDetail::FunctionThunk<void>(function));
        (AddDefaultValue(defaults), ...);
        return *this;
    }

    /// A function that works on the stack itself. For a call with a colon, the object is argument 1.
    ScriptBinding& Raw(std::string_view name, ScriptRawFunction function) {
        AddRaw(name, std::move(function));
        return *this;
    }

    /// An overload of "New". The engine owns an engine object; the script owns anything else.
    template <class... Parameters, class... Defaults>
    ScriptBinding& Constructor(Defaults... defaults) {
        return Static("New", &ScriptDetail::Construct<T, Parameters...>, defaults...);
    }

    template <class Getter, class... Setter>
    ScriptBinding& Property(std::string_view name, Getter getter, Setter... setter) {
        AddProperty(name, ScriptDetail::FunctionThunk<T>(getter), ScriptDetail::FunctionThunk<T>(setter)...);
        return *this;
    }

    template <class Getter, class... Setter>
    ScriptBinding& StaticProperty(std::string_view name, Getter getter, Setter... setter) {
        AddProperty(name, ScriptDetail::FunctionThunk<void>(getter), ScriptDetail::FunctionThunk<void>(setter)...);
        return *this;
    }

    /// A data member. It can be written unless it is const.
    template <class Value, class Owner>
    ScriptBinding& Field(std::string_view name, Value Owner::* field) {
        AddProperty(name, ScriptDetail::GetterThunk<T, Value>(field), ScriptDetail::SetterThunk<T, Value>(field));
        return *this;
    }

    /// A static variable or a constant.
    template <class Value>
    ScriptBinding& Field(std::string_view name, Value* field) {
        AddProperty(name, ScriptDetail::GetterThunk<void, Value>(field), ScriptDetail::SetterThunk<void, Value>(field));
        return *this;
    }

    template <class Value, class Owner>
    ScriptBinding& ReadOnlyField(std::string_view name, Value Owner::* field) {
        return Field(name, static_cast<const Value Owner::*>(field));
    }

    template <class Value>
    ScriptBinding& ReadOnlyField(std::string_view name, const Value* field) {
        return Field(name, field);
    }

    /// An Event, given as a data member or by a function that returns a reference to it. Scripts call AddListener,
    /// RemoveListener and RemoveAllListeners on it.
    template <class Access>
    ScriptBinding& Event(std::string_view name, Access access) {
        AddProperty(name, ScriptDetail::EventThunk<T>(access));
        return *this;
    }

    /// The same, and a script may also assign a function, which then becomes the event's only listener.
    template <class Access>
    ScriptBinding& SettableEvent(std::string_view name, Access access) {
        auto replace = [access](T& self, const ScriptFunction& listener) {
            auto& event = std::invoke(access, self);
            event.Clear();
            event.Add(listener.As<typename std::remove_reference_t<decltype(event)>::Listener>());
        };
        AddProperty(name, ScriptDetail::EventThunk<T>(access), ScriptDetail::FunctionThunk<T>(replace));
        return *this;
    }

    template <class Access>
    ScriptBinding& StaticEvent(std::string_view name, Access access) {
        AddProperty(name, ScriptDetail::EventThunk<void>(access));
        return *this;
    }

private:
    template <class Value>
    void AddDefaultValue(const Value& value) {
        if constexpr (std::is_enum_v<Value>) {
            // Bare, because the script never sees it and the enum may have no code.
            AddDefaultValue(ToUnderlying(value));
        } else {
            AddDefault([value](ScriptStack& stack) { stack.Push(value); });
        }
    }
};

/// Lets an enum be described for the reference.
class ScriptEnumBinding {
public:
    explicit ScriptEnumBinding(ScriptClass& target) : target(target) {}

    /// One sentence about the enum, without a trailing newline.
    ScriptEnumBinding& Describe(std::string_view text);

private:
    ScriptClass& target;
};

/// The descriptors of everything that scripts can use. Names are dotted paths: "Vellum.Transform", "Lantern.Wick".
/// Classes may be declared in any order.
class ScriptRegistry {
public:
    /// Declares a class with its bases, which need not be the direct ones.
    template <class T, class... Bases>
    ScriptBinding<T> Class(std::string_view name) {
        ScriptClass& declared = Mention(typeid(T));
        declared.name = name;
        if constexpr (std::derived_from<T, Object>) {
            declared.objectClass = &T::StaticClass();
        }
        (AddBase(declared, typeid(Bases), ScriptDetail::ToBase<T, Bases>, ScriptDetail::ToDerived<T, Bases>()), ...);
        return {*this, declared};
    }

    /// Adds members to a class that another folder declares, or replaces them, also for derived classes.
    template <class T>
    ScriptBinding<T> Extend() {
        return {*this, Mention(typeid(T))};
    }

    /// Declares or extends a class without objects.
    ScriptBinding<void> StaticClass(std::string_view name);

    template <NamedEnum T>
    ScriptEnumBinding Enum(std::string_view name) {
        return ScriptEnumBinding(AddEnum(name, typeid(T), EnumInfoOf<T>()));
    }

    const std::deque<ScriptClass>& GetClasses() const { return classes; }

    /// Null when the type was never mentioned.
    const ScriptClass* Find(const std::type_info& type) const;

    /// The type's descriptor, which is added without a name if there is none.
    ScriptClass& Mention(const std::type_info& type);

    /// "number", "Vellum.Transform[]" and so on.
    std::string DescribeType(const ScriptType& type) const;

    /// "(string, boolean?)", without the object that a method is called on.
    std::string DescribeInputs(const ScriptOverload& overload) const;

private:
    friend class ScriptBindingBase;

    ScriptClass& AddClass();
    void AddBase(ScriptClass& derived, const std::type_info& base, ScriptBase::Cast toBase, ScriptBase::Cast toDerived);
    ScriptClass& AddEnum(std::string_view name, const std::type_info& type, const EnumInfo& info);

    std::deque<ScriptClass> classes;
    std::unordered_map<const std::type_info*, ScriptClass*> classesByType;

    /// Replaced members stay, because a script may still hold their functions.
    std::deque<ScriptMember> members;
};

}  // namespace Lightfoot
