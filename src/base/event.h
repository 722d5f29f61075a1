#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "base/prelude.h"

namespace Base {

/// What tells one callback from another, since functions themselves cannot be compared.
struct DelegateId {
    const void* owner = nullptr;
    uint64_t function = 0;

    /// An identity that no other callback has.
    static DelegateId Unique();

    bool operator==(const DelegateId&) const = default;
};

template <class Signature>
class Delegate;

/// A callback that can be compared. Two delegates are equal when they name the same function, the same method of the
/// same object, or are copies of one delegate that was made from a lambda.
template <class Result, class... Args>
class Delegate<Result(Args...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}
    Delegate(DelegateId id, std::function<Result(Args...)> function) : id(id), function(std::move(function)) {}

    template <class Callable>
        requires(!std::same_as<Callable, Delegate> && std::is_invocable_r_v<Result, Callable&, Args...>)
    Delegate(Callable callable) : id(Identify(callable)), function(std::move(callable)) {}

    /// The object must outlive the delegate, or remove it first.
    template <class Object, class Method>
        requires std::is_member_function_pointer_v<Method>
    Delegate(Object* object, Method method)
        : id{object, AddressOf(method)},
          function([object, method](Args... args) { return (object->*method)(std::forward<Args>(args)...); }) {}

    explicit operator bool() const { return static_cast<bool>(function); }
    Result operator()(Args... args) const { return function(std::forward<Args>(args)...); }

    const DelegateId& GetId() const { return id; }
    const std::function<Result(Args...)>& GetFunction() const { return function; }
    bool operator==(const Delegate& other) const { return id == other.id; }

private:
    template <class Pointer>
    static uint64_t AddressOf(Pointer pointer) {
        uintptr_t address = 0;
        std::memcpy(&address, &pointer, sizeof address);
        return address;
    }

    template <class Callable>
    static DelegateId Identify(const Callable& callable) {
        if constexpr (std::is_pointer_v<Callable>) {
            return {nullptr, AddressOf(callable)};
        } else {
            return DelegateId::Unique();
        }
    }

    DelegateId id;
    std::function<Result(Args...)> function;
};

/// A list of listeners, called in the order in which they were added. A call goes to the listeners that were there
/// when it began, so a listener may add and remove listeners, or destroy the event.
template <class... Args>
class Event {
public:
    using Listener = Delegate<void(Args...)>;

    /// A listener that is added twice is called twice. Keep the result to remove a lambda later.
    DelegateId Add(Listener listener) {
        const DelegateId id = listener.GetId();
        if (listener) {
            Edit().push_back(std::move(listener));
        }
        return id;
    }

    template <class Object, class Method>
    void Add(Object* object, Method method) {
        Add(Listener(object, method));
    }

    /// Removes the listener that was added last under this identity, if there is one.
    void Remove(const DelegateId& id) {
        for (size_t index = GetCount(); index-- > 0;) {
            if ((*listeners)[index].GetId() == id) {
                List& list = Edit();
                list.erase(list.begin() + index);
                return;
            }
        }
    }

    void Remove(const Listener& listener) { Remove(listener.GetId()); }

    template <class Object, class Method>
    void Remove(Object* object, Method method) {
        Remove(Listener(object, method));
    }

    bool Contains(const Listener& listener) const {
        return listeners && std::find(listeners->begin(), listeners->end(), listener) != listeners->end();
    }

    void Clear() { listeners.reset(); }
    size_t GetCount() const { return listeners ? listeners->size() : 0; }
    bool IsEmpty() const { return GetCount() == 0; }

    /// An exception from a listener ends the call. Use ForEach to guard each listener by itself.
    void Invoke(Args... args) const {
        ForEach([&](const Listener& listener) { listener(args...); });
    }

    template <class Visit>
    void ForEach(Visit&& visit) const {
        if (const std::shared_ptr<const List> snapshot = listeners) {
            for (const Listener& listener : *snapshot) {
                visit(listener);
            }
        }
    }

    class Caller;

private:
    using List = std::vector<Listener>;

    /// The list is copied only when it changes during a call, so calling allocates nothing.
    List& Edit() {
        if (!listeners) {
            listeners = std::make_shared<List>();
        } else if (listeners.use_count() > 1) {
            listeners = std::make_shared<List>(*listeners);
        }
        return *listeners;
    }

    std::shared_ptr<List> listeners;
};

/// Invokes one event many times in a row, as a delivery loop does, with the same result as Invoke each time: every
/// call goes to the listeners that were there when it began. It keeps the snapshot from call to call and takes a
/// new one only when the list has changed, which spares counting the list's holders up and down at every call.
/// The event must be alive at each Invoke, though a listener may destroy it during one. A listener must not invoke
/// the same caller again: make a caller for each loop.
template <class... Args>
class Event<Args...>::Caller {
public:
    explicit Caller(const Event& event) : event(event) {}

    void Invoke(Args... args) {
        // Held here, the old list cannot be freed, so a changed list never comes back at the same address.
        if (snapshot != event.listeners) {
            snapshot = event.listeners;
        }
        if (snapshot) {
            for (const Listener& listener : *snapshot) {
                listener(args...);
            }
        }
    }

private:
    const Event& event;
    std::shared_ptr<const List> snapshot;
};

}  // namespace Base
