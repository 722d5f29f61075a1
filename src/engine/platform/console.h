#pragma once

#include <string>

#include "base/event.h"
#include "base/log.h"

namespace Vellum {

/// Receives all that is written to the Log, from any thread, and sends what passes its switch and its filter to
/// stderr and to its listeners. Its own operations belong to the main thread.
class Console {
public:
    /// Only a verbose console prints plain logs and warnings; listeners get them either way.
    static void Start(bool verbose);
    static void Stop();
    static bool IsVerbose();

    static bool IsEnabled();
    static void SetEnabled(bool enabled);

    /// The mildest type that passes: Log lets everything through, Error only errors and exceptions.
    static LogType GetFilter();
    static void SetFilter(LogType mildest);

    /// Raised by Deliver rather than inside the call that logs, which may be in the middle of anything. What a
    /// listener itself logs is printed but not delivered, or one error could feed itself for ever. Listeners get the
    /// type, the text and the stack trace, which is empty for native lines.
    using MessageEvent = Event<LogType, const std::string&, const std::string&>;
    static MessageEvent& OnMessage();

    /// Hands the waiting lines to the listeners, at the end of each frame and so before the next one begins: a
    /// listener still sees the frame in which the line was written.
    static void Deliver();
};

}  // namespace Vellum
