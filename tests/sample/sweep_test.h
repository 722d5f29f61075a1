#pragma once

#include <csignal>

#include "tests/sample/sample_test.h"

namespace Lightfoot {

/// Starts from an empty disk with one thing damaged, and then again on what that start left behind.
class SweepTest : public SampleTest {
protected:
    SweepTest() : SampleTest({160, 90}) {}

    /// Steps until the login view is ready or the loading view gives its reason. True for the login view.
    bool BootFromNothing();

    /// On what the damaged start left on the disk. Its errors fail the test.
    void ExpectTheNextStartToSucceed();

    static bool IsReasonShown();

    /// The stored settings stay in memory, as they do when a player clears the game's cache.
    void EmptyDisk();

    /// As though the next start came long after a killed one: a start removes only the half-written files that nobody
    /// has written to for an hour, since a writer in another container may still be at work on a newer one.
    void AgeHalfWrittenFiles();

    /// The exit code of a child process that was killed at a write.
    static constexpr int kKilledCode = 128 + SIGKILL;
};

}  // namespace Lightfoot
