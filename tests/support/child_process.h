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

    /// Once it has ended: the most memory that it held at one time, as the system counts its resident pages. What the
    /// test held when it started the program is counted too, as the two shared it until the program was loaded.
    size_t GetPeakResidentBytes() const;

    /// Whether it has ended, without waiting for it.
    bool HasEnded();

    /// Asks it to stop, as Ctrl-C would, so that a program which answers that can finish its work first.
    void Interrupt();

    void Kill();

private:
    /// Waits as the options say, and keeps what the system tells of an end.
    void Reap(int options);

    pid_t id = -1;
    std::FILE* output = nullptr;
    std::optional<int> exitCode;
    size_t peakResidentBytes = 0;
};

}  // namespace Base
