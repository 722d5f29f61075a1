#pragma once

#include <any>
#include <memory>
#include <span>

#include "client/shell/timing/listener_list.h"

namespace Lightfoot::Korbelt {

using SignalArguments = std::span<const std::any>;
using SignalDelegate = std::function<void(SignalArguments)>;

/// One subscription to a Signal. Letting go of the handle does not end it; Dispose does.
class SignalHandle {
public:
    SignalHandle() = default;

    /// Harmless when repeated, on an empty handle, and after the signal was cleared or destroyed.
    void Dispose();

protected:
    friend class Signal;

    std::weak_ptr<ListenerList<SignalDelegate>> signalList;
    ListenerId signalNode = ListenerId::None;
};

/// A multicast event with loosely typed arguments. Main thread only.
class Signal {
public:
    SignalHandle Add(SignalDelegate callback);

    /// Calls the subscribers in order. One may dispose of any subscription, or destroy the signal. An exception ends
    /// the call and reaches the caller.
    void Invoke(SignalArguments arguments = {}) const;
    void Clear();

private:
    std::shared_ptr<ListenerList<SignalDelegate>> signalDelegates;
};

}  // namespace Lightfoot::Korbelt
