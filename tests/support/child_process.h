#pragma once

#include <sys/types.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "base/prelude.h"

namespace Base {

/// A program that runs beside the test, and is killed when this object or the test's process ends.
class ChildProcess {
public:
    /// The first word is the program; it is looked for on the PATH.
    explicit ChildProcess(std::vector<std::string> command);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    /// Waits for the next line on its stdout or stderr. Nothing once it has closed both.
    std::optional<std::string> ReadLine();

    /// Waits until it has closed both.
    std::string ReadRest();

    /// Its exit code, or 128 plus the signal that ended it.
    int Wait();

    /// Whether it has ended, without waiting for it.
    bool HasEnded();

    /// Asks it to stop, as Ctrl-C would, so that a program which answers that can finish its work first.
    void Interrupt();

    void Kill();

private:
    pid_t id = -1;
    std::FILE* output = nullptr;
    std::optional<int> exitCode;
};

}  // namespace Base
