/*
 * Keeps a signal's subscribers in a shared list that the first Add creates; each handle holds that
 * list weakly, so it may outlive the signal.
 */
#include "client/shell/events/signal.h"

namespace Lightfoot::Korbelt {

void SignalHandle::Dispose() {
    if (const auto list = std::exchange(signalList, {}).lock()) {
        list->Remove(signalNode);
    }
}

SignalHandle Signal::Add(SignalDelegate callback) {
    if (!signalDelegates) {
        signalDelegates = std::make_shared<ListenerList<SignalDelegate>>();
    }
    SignalHandle handle;
    handle.signalList = signalDelegates;
    handle.signalNode = signalDelegates->Add(std::move(callback));
    return handle;
}

void Signal::Invoke(SignalArguments arguments) const {
    // The local copy keeps the list alive when a subscriber destroys the signal during the call.
    if (const auto list = signalDelegates) {
        list->ForEach([arguments](const SignalDelegate& callback) { callback(arguments); });
    }
}

void Signal::Clear() {
    if (signalDelegates) {
        signalDelegates->Clear();
    }
}

}  // namespace Lightfoot::Korbelt
