/*
 * Boots the client from a cooked settings asset and checks through the boot's log that an override
 * address counts as a folder: given with or without a closing slash, it is logged with exactly
 * one.
 */
#include <gmock/gmock.h>

#include "base/format.h"
#include "tests/support/client_test.h"

namespace Lightfoot {
namespace {

class StartSettingsTest : public ClientTest {
protected:
    /// Boots from the package's settings, and keeps the boot's log.
    bool BootWith(std::string_view settings) {
        CookSources({{"resources/WebGLPlatSetting.asset",
                      Format(R"({{"class": "WebGLPlatSetting", "platType": "Android", {0}}})", settings)}});
        BeginBoot();
        return FinishBoot();
    }
};

TEST_F(StartSettingsTest, AnOverriddenContentRootIsAFolder) {
    const std::string root = server.GetUrl("/content");
    for (const std::string& setting : {root, root + "/"}) {
        ASSERT_TRUE(BootWith(Format(R"("overrideUpdateUrl": "{0}")", setting)));
        EXPECT_EQ(logs.Count(Format("当前正在使用OverrideUpdateUrl, {0}/", root)), 1) << setting;
        EXPECT_EQ(logs.Count(Format("当前正在使用OverrideUpdateUrl, {0}//", root)), 0) << setting;
        // The first round's line must be gone, or the second round would count 2.
        StopClient();
        logs.Clear();
    }
}

}  // namespace
}  // namespace Lightfoot
