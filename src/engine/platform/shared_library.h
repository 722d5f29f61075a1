#pragma once

#include <string>

#include "base/prelude.h"

namespace Vellum {

/// A library that is opened when it is first needed instead of being linked. Every linked library lengthens each
/// start before main, also for the runs that never call it, and the graphics driver, which loads beside the start,
/// looks its own symbols up through all of them. The library stays loaded until the process ends, since the
/// functions taken from it are kept. Any thread.
class SharedLibrary {
public:
    /// Opens the library by its file name, as the dynamic loader finds it, with its symbols kept to itself.
    explicit SharedLibrary(const char* fileName);

    /// Sets the function to the library's symbol of that name, or to null.
    template <class Function>
    void Resolve(const char* name, Function*& function) {
        function = reinterpret_cast<Function*>(FindSymbol(name));
    }

    /// Empty when the library and every function that was asked for were found; else the first that was missing.
    const std::string& GetProblem() const { return problem; }

private:
    void* FindSymbol(const char* name);

    const char* fileName;
    void* handle = nullptr;
    std::string problem;
};

}  // namespace Vellum
