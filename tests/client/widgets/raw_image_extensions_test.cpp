#include "client/widgets/raw_image_extensions.h"

#include "base/log.h"
#include "engine/ui/widgets/image.h"
#include "tests/support/widget_test.h"

namespace Lightfoot {
namespace {

class RawImageExtensionsTest : public WidgetTest {
protected:
    void SetUp() override {
        Start({{"ui/picture.prefab", R"({"components": [{"class": "RectTransform"}, {"class": "RawImage"}]})"}});
        Open("picture.prefab");
        image = Find<RawImage>("");
    }

    Handle<RawImage> image;
};

TEST_F(RawImageExtensionsTest, AFailureThatNamesAHugeAddressIsCutInItsLine) {
    // Without a scheme the refusal names the whole address, which a server may have given the scripts.
    const std::string address = "nowhere" + std::string(1 << 20, 'x');
    RawImageExtensions::LoadUrlImg(image, address, nullptr);
    StepUntil([&] { return logs.Count("Refused: the scheme") > 0; });
    EXPECT_FALSE(image->GetTexture());
    for (const std::string& line : logs.TakeErrors()) {
        EXPECT_LT(line.size(), 4 * Log::kMaxArgumentLength) << line.substr(0, 100);
    }
}

}  // namespace
}  // namespace Lightfoot
