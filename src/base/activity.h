#pragma once

#include <string>
#include <string_view>

namespace Base {

/// Names what the main thread is running now: a service's step, a script's function. A watchdog on another thread
/// reads it when a frame does not end, so that the line it writes says what has not returned.
class Activity {
public:
    /// Names the work for the scope's length, and gives the outer name back at its end. Main thread only.
    class Scope {
    public:
        explicit Scope(std::string_view what);
        ~Scope();

        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::string outer;
    };

    /// Empty outside every scope. Any thread.
    static std::string GetCurrent();
};

}  // namespace Base
