#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/prelude.h"

namespace Lightfoot::Korbelt {

/// The host has no such class or method, or the method threw.
class HostException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A text of the host, for which null is not the same as empty.
using HostText = std::optional<std::string>;

/// Keeps an object of the host alive.
using HostObject = std::shared_ptr<void>;

class HostValue;
using HostArguments = std::vector<HostValue>;

/// Stands for an implementation of one of the host's listener interfaces. The host may call it on any thread; the
/// handler runs on the main thread, in SdkScheduler's next update.
class HostListener {
public:
    using Handler = std::function<void(std::string_view method, const HostArguments& arguments)>;

    /// The handler is kept for the rest of the process.
    static HostListener Create(std::string interfaceName, Handler handler);

    /// The handler is dropped after its first call.
    static HostListener CreateForOneCall(std::string interfaceName, Handler handler);

    /// How a call of the host arrives, from any thread.
    static void Post(int64_t id, std::string method, HostArguments arguments);

    std::string interfaceName;
    int64_t id = 0;
};

/// An argument or an answer. Its alternatives are the types that the host's methods are told apart by; the first is
/// null.
class HostValue : public std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, HostObject,
                                      HostListener> {
public:
    using variant::variant;

    /// Null reads as zero or false, which is how a host that lacks a service answers.
    template <class T>
    T As() const {
        if (index() == 0) {
            return T();
        }
        if (const T* value = std::get_if<T>(this)) {
            return *value;
        }
        throw HostException("The host gave a value of an unexpected type");
    }

    HostText AsText() const { return index() == 0 ? HostText() : As<std::string>(); }
};

/// The application around the client, whose classes and methods are called by name. Main thread only.
class HostApplication {
public:
    /// The Java host once a virtual machine is there, and otherwise the desktop's stand-in for it.
    static HostApplication& Get();

    virtual HostValue CallStatic(std::string_view className, std::string_view method,
                                 const HostArguments& arguments = {}) = 0;
    virtual HostValue Call(const HostObject& object, std::string_view method, const HostArguments& arguments = {}) = 0;

protected:
    ~HostApplication() = default;
};

}  // namespace Lightfoot::Korbelt
