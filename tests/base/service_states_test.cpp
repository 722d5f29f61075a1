#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/enum_names.h"
#include "base/handle.h"
#include "base/state_text.h"

namespace Base {
namespace {

LIGHTFOOT_ENUM(Phase, int, Idle, Loading, Done);

struct Lantern : HandleTarget {};

/// Keeps its fields private, as a queue does, and says only whether it has work.
class Queue {
public:
    bool IsAtRest() const { return pending == 0; }
    void Push() { ++pending; }

private:
    int pending = 0;
};

struct Totals {
    int64_t bytes = 0;
    float ratio = 1.0f;
};

struct LanternState {
    bool isInitialized = false;
    Phase phase = Phase::Idle;
    std::string url;
    std::vector<int> queue;
    std::array<std::vector<int>, 2> queuesByPriority;
    std::map<std::string, int> byName;
    std::unique_ptr<int> owned;
    std::weak_ptr<int> watched;
    Handle<Lantern> lantern;
    std::function<void()> onLoaded;
    Totals totals;
    Queue work;
};

TEST(StateTextTest, WritesValuesByValueAndTheRestByWhatARestartMustReset) {
    const auto kept = std::make_shared<int>(1);
    Lantern target;
    LanternState state{.isInitialized = true,
                       .phase = Phase::Loading,
                       .url = "http://host/a",
                       .queue = {1, 2},
                       .queuesByPriority = {{{}, {7}}},
                       .byName = {{"x", 1}},
                       .owned = std::make_unique<int>(3),
                       .watched = kept,
                       .lantern = &target,
                       .onLoaded = [] {},
                       .totals = {.bytes = 2048, .ratio = 0.5f}};
    state.work.Push();

    std::string running;
    StateText(running).Write("Lanterns", state);
    EXPECT_EQ(running,
              "Lanterns.isInitialized = True\n"
              "Lanterns.phase = Loading\n"
              "Lanterns.url = \"http://host/a\"\n"
              "Lanterns.queue = size 2\n"
              "Lanterns.queuesByPriority[0] = size 0\n"
              "Lanterns.queuesByPriority[1] = size 1\n"
              "Lanterns.byName = size 1\n"
              "Lanterns.owned = set\n"
              "Lanterns.watched = set\n"
              "Lanterns.lantern = set\n"
              "Lanterns.onLoaded = set\n"
              "Lanterns.totals.bytes = 2048\n"
              "Lanterns.totals.ratio = 0.5\n"
              "Lanterns.work = busy\n");

    std::string initial;
    StateText(initial).Write("Lanterns", LanternState{});
    EXPECT_EQ(initial,
              "Lanterns.isInitialized = False\n"
              "Lanterns.phase = Idle\n"
              "Lanterns.url = \"\"\n"
              "Lanterns.queue = size 0\n"
              "Lanterns.queuesByPriority[0] = size 0\n"
              "Lanterns.queuesByPriority[1] = size 0\n"
              "Lanterns.byName = size 0\n"
              "Lanterns.owned = unset\n"
              "Lanterns.watched = unset\n"
              "Lanterns.lantern = unset\n"
              "Lanterns.onLoaded = unset\n"
              "Lanterns.totals.bytes = 0\n"
              "Lanterns.totals.ratio = 1\n"
              "Lanterns.work = at rest\n");
}

struct CacheState {
    int hits = 0;
    std::string lastName;
    bool operator==(const CacheState&) const = default;
};

CacheState cache;
const ServiceStates::Entry cacheEntry("Cache", cache);

TEST(ServiceStatesTest, DumpShowsTheFieldThatAStopForgot) {
    const std::string atRest = ServiceStates::Dump();
    EXPECT_NE(atRest.find("Cache.hits = 0\nCache.lastName = \"\"\n"), std::string::npos) << atRest;

    cache.hits = 4;
    EXPECT_EQ(ServiceStates::NotInitial(), std::vector<std::string>{"Cache"});
    EXPECT_NE(ServiceStates::Dump().find("Cache.hits = 4\n"), std::string::npos);

    cache = {};
    EXPECT_EQ(ServiceStates::Dump(), atRest);
}

}  // namespace
}  // namespace Base
