/*
 * Keeps the started routines in one vector ordered by id and steps those still running at each of
 * the two resume calls, passing them the clocks of that moment. Start gives a routine its first
 * step before it returns. Ending one only clears its host and takes the routine out, so the
 * indexes held by outer steps stay good, and ResumeAll erases the dead entries after its pass.
 */
#include "engine/scene/routine_runner.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "engine/scene/guarded_call.h"
#include "engine/scene/time.h"

namespace Vellum {
namespace {

struct Entry {
    RoutineId id;
    Behaviour* host;  // Null once the routine has ended.
    Routine routine;
};

// In order of id. Entries are only added while routines run, so an index stays good across a step.
std::vector<Entry> entries;
uint64_t lastId = 0;
bool isEndOfFrame = false;

std::optional<size_t> FindRunning(RoutineId id) {
    // Ids are handed out in rising order and appended, so a binary search finds the entry.
    const auto entry = std::ranges::lower_bound(entries, id, {}, &Entry::id);
    if (entry == entries.end() || entry->id != id || !entry->host) {
        return std::nullopt;
    }
    return entry - entries.begin();
}

RoutineClock ReadClocks() {
    return {.frame = Time::GetFrameCount(),
            .time = Time::GetTimeAsDouble(),
            .realTime = Time::GetRealtimeSinceStartupAsDouble(),
            .isEndOfFrame = isEndOfFrame};
}

}  // namespace

RoutineId RoutineRunner::Start(Behaviour& host, Routine routine) {
    const RoutineId id{++lastId};
    entries.push_back({id, &host, std::move(routine)});
    // Counted before the first step, which may already end the routine and count it down again.
    ++host.routineCount;
    Step(entries.size() - 1);
    return id;
}

void RoutineRunner::Stop(RoutineId id) {
    if (const std::optional<size_t> index = FindRunning(id)) {
        End(*index);
    }
}

void RoutineRunner::StopAll(Behaviour& host) {
    for (size_t index = 0; index < entries.size() && host.routineCount > 0; ++index) {
        if (entries[index].host == &host) {
            End(index);
        }
    }
}

bool RoutineRunner::IsRunning(RoutineId id) {
    return FindRunning(id).has_value();
}

void RoutineRunner::ResumeAfterUpdates() {
    ResumeAll();
}

void RoutineRunner::ResumeAtEndOfFrame() {
    isEndOfFrame = true;
    ResumeAll();
    isEndOfFrame = false;
}

void RoutineRunner::ResumeAll() {
    // Fixed at the outset, so a routine started during the pass, which Start has already stepped,
    // waits for the next one.
    const size_t count = entries.size();
    for (size_t index = 0; index < count; ++index) {
        if (entries[index].host) {
            Step(index);
        }
    }
    std::erase_if(entries, [](const Entry& entry) { return !entry.host; });
}

void RoutineRunner::Step(size_t index) {
    // Stays false when the step is cut short, so such a routine is ended rather than stepped
    // again.
    bool hasMore = false;
    GuardedCall([&] { hasMore = entries[index].routine.Step(ReadClocks()); }, entries[index].host);
    if (!hasMore) {
        End(index);
    }
}

void RoutineRunner::End(size_t index) {
    if (Behaviour* host = std::exchange(entries[index].host, nullptr)) {
        --host->routineCount;
        // Moved out first, because the destructors of its locals may start other routines.
        const Routine ended = std::move(entries[index].routine);
    }
}

}  // namespace Vellum
