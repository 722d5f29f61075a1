#include <gmock/gmock.h>

#include "app/game_root.h"
#include "base/service_states.h"
#include "tests/support/client_test.h"

namespace Lightfoot {
namespace {

using testing::IsEmpty;
using testing::Not;

/// The services that keep their state in one registered struct. A service that registers raises it.
constexpr int kRegisteredServices = 17;

/// A restart may only be trusted if each stop leaves every service as a cold process found it: whatever a stop forgets
/// leaks into the next start.
class ServiceStatesTest : public ClientTest {
protected:
    /// Between the halves of a restart, the old root is gone and the new one not yet made.
    void RestartAndExpectEveryStateInitial() {
        GameRoot::GetInstance()->Restart();
        StepUntil([] { return !GameRoot::GetInstance(); });
        EXPECT_THAT(Base::ServiceStates::NotInitial(), IsEmpty()) << "after a restart";
        ASSERT_TRUE(FinishBoot());
    }

    void StopAndExpectEveryStateInitial() {
        StopClient();
        EXPECT_THAT(Base::ServiceStates::NotInitial(), IsEmpty()) << "after a stop";
    }
};

TEST_F(ServiceStatesTest, EveryStopLeavesEveryServiceAtItsInitialState) {
    StartClient();
    EXPECT_GE(Base::ServiceStates::Count(), kRegisteredServices);
    // Otherwise the entries could not tell a running service from a stopped one.
    EXPECT_THAT(Base::ServiceStates::NotInitial(), Not(IsEmpty()));
    for (int round = 0; round < 2; ++round) {
        RestartAndExpectEveryStateInitial();
    }
    for (int round = 0; round < 2; ++round) {
        StopAndExpectEveryStateInitial();
        ASSERT_TRUE(Boot());
    }
}

}  // namespace
}  // namespace Lightfoot
