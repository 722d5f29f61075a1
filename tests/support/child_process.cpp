/*
 * Starts a program with fork and exec, joins its stdout and stderr in one pipe, and keeps the
 * reading end as a stream. Wait, HasEnded and Kill collect the program's end through Reap, which
 * sets the exit code; once that is set, the process id is neither waited for nor signalled again.
 * The destructor kills a program that still runs before it closes the stream.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "base/errors.h"

namespace Base {
namespace {

constexpr int kCannotRunCode = 127;
constexpr int kSignalCodeBase = 128;

int ToExitCode(int status) {
    // An exit with 3 gives 3; an end by SIGKILL, signal 9, gives 128 + 9 = 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : kSignalCodeBase + WTERMSIG(status);
}

}  // namespace

ChildProcess::ChildProcess(std::vector<std::string> command) {
    std::vector<char*> arguments;
    for (std::string& word : command) {
        arguments.push_back(word.data());
    }
    arguments.push_back(nullptr);

    int ends[2];
    // Both ends close by themselves at exec, but the copies that dup2 makes do not carry that
    // flag.
    Require(pipe2(ends, O_CLOEXEC) == 0, "Cannot make a pipe");
    id = fork();
    Require(id >= 0, "Cannot start a process");
    if (id == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(ends[1], STDOUT_FILENO);
        dup2(ends[1], STDERR_FILENO);
        execvp(arguments[0], arguments.data());
        // Reached only when exec failed. Unlike exit, it neither runs the test's exit handlers nor
        // flushes its buffered streams in the child.
        _exit(kCannotRunCode);
    }
    // While this process held a writing end, reading would never meet the end of the output.
    close(ends[1]);
    output = fdopen(ends[0], "r");
}

ChildProcess::~ChildProcess() {
    Kill();
    std::fclose(output);
}

std::optional<std::string> ChildProcess::ReadLine() {
    std::string line;
    for (int character = std::fgetc(output); character != '\n'; character = std::fgetc(output)) {
        if (character == EOF) {
            // A last line without a newline is still delivered; the call after it returns nothing.
            return line.empty() ? std::nullopt : std::optional(line);
        }
        line += static_cast<char>(character);
    }
    return line;
}

std::string ChildProcess::ReadRest() {
    std::string text;
    while (const std::optional<std::string> line = ReadLine()) {
        text += *line + '\n';
    }
    return text;
}

int ChildProcess::Wait() {
    if (!exitCode) {
        Reap(0);
    }
    return *exitCode;
}

bool ChildProcess::HasEnded() {
    if (!exitCode) {
        Reap(WNOHANG);
    }
    return exitCode.has_value();
}

size_t ChildProcess::GetPeakResidentBytes() const {
    Require(exitCode.has_value(), "The program has not ended yet");
    return peakResidentBytes;
}

void ChildProcess::Reap(int options) {
    constexpr size_t kBytesPerCountedUnit = 1024;
    int status = 0;
    rusage usage{};
    // With WNOHANG, wait4 returns 0 while the program runs, and nothing is recorded.
    if (wait4(id, &status, options, &usage) == id) {
        exitCode = ToExitCode(status);
        peakResidentBytes = static_cast<size_t>(usage.ru_maxrss) * kBytesPerCountedUnit;
    }
}

void ChildProcess::Interrupt() {
    if (!exitCode) {
        kill(id, SIGINT);
    }
}

void ChildProcess::Kill() {
    if (!exitCode) {
        kill(id, SIGKILL);
        Wait();
    }
}

}  // namespace Base
