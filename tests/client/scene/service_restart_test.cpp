#include <gmock/gmock.h>

#include "base/service_states.h"
#include "tests/support/client_test.h"

namespace Lightfoot {
namespace {

using testing::IsEmpty;

/// A stop must leave every service as it was before its first start, or the next run inherits the last one's state.
class ServiceRestartTest : public ClientTest, public testing::WithParamInterface<bool> {
protected:
    ServiceRestartTest() { usesRGUI = GetParam(); }
};

TEST_P(ServiceRestartTest, EveryStopLeavesTheServicesAsTheyBegan) {
    ASSERT_GT(Base::ServiceStates::Count(), 0);
    CookSources({{"things/stone.txt", "grey"}});
    for (int run = 1; run <= 2; ++run) {
        ASSERT_TRUE(Boot());
        ASSERT_TRUE(LoadBundle("things"));
        Step(3);
        StopClient();
        EXPECT_THAT(Base::ServiceStates::NotInitial(), IsEmpty()) << "after stop " << run;
    }
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutRGUI, ServiceRestartTest, testing::Bool());

}  // namespace
}  // namespace Lightfoot
