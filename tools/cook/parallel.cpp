/*
 * Hands out indices through one shared atomic counter, so that a thread done with a short item
 * takes the next at once, and keeps failures in a slot per index, which needs no lock.
 */
#include "cook/parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace Lightfoot::Cook {

void ForEachInParallel(size_t count, const std::function<void(size_t)>& work) {
    std::vector<std::exception_ptr> failures(count);
    std::atomic<size_t> next = 0;
    const auto takeWork = [&] {
        for (size_t index = next++; index < count; index = next++) {
            try {
                work(index);
            } catch (...) {
                failures[index] = std::current_exception();
            }
        }
    };

    // The core count may be reported as 0; the calling thread then does all the work.
    const size_t threadCount = std::min<size_t>(count, std::thread::hardware_concurrency());
    std::vector<std::jthread> otherThreads;
    for (size_t started = 1; started < threadCount; ++started) {
        otherThreads.emplace_back(takeWork);
    }
    takeWork();
    // Destroying a jthread joins it, so the failures are complete before they are read.
    otherThreads.clear();

    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
}

}  // namespace Lightfoot::Cook
