#include "client/host/page/js_to_vellum.h"
#include "client/host/page/qx_sdk_manager_handler.h"
#include "client/host/page/webgl_touch.h"
#include "client/host/webgl_channel_agent.h"
#include "client/shell/webgl_bridge.h"
#include "client/startup/bridge/webgl_bridge_builder.h"
#include "tests/support/client_test.h"

namespace Lightfoot {
namespace {

using HostPageTest = ClientTest;

class RecordingSdk final : public QXSDK::PageSdk {
public:
    explicit RecordingSdk(std::vector<std::string>& ids) : ids(ids) {}

    void JS_QX_PostFunMessage(std::string_view, std::string_view, std::string_view callbackId) override {
        ids.emplace_back(callbackId);
    }

private:
    std::vector<std::string>& ids;
};

TEST_F(HostPageTest, AnswersReachTheCallbackThatAskedAsOftenAsTheirTypeSays) {
    StartClient();
    WebGLChannelAgent::GetPlatSetting().needSDK = true;
    std::vector<std::string> ids;
    const auto handler = QXSDK::QXSDKManagerHandler::Instance();
    handler->page = std::make_unique<RecordingSdk>(ids);
    Run(R"(heard = ''
           local sdk = QXSDK.QXSDKManagerHandler.Instance
           sdk:PostFunMessage('pay', '', function(res) heard = heard .. 'pay' .. res end)
           sdk:PostFunMessage('share', '', function(res) heard = heard .. 'share' .. res end)
           assert(sdk:GetSdkConfig():ContainsKey('channelid')))");
    ASSERT_EQ(ids.size(), 2);

    const std::pair<int, std::string_view> answers[] = {{0, "complete"}, {0, "complete"}, {0, "delete"},
                                                        {0, "complete"}, {1, "success"},  {1, "success"}};
    int count = 0;
    for (const auto& [asker, type] : answers) {
        handler->GetQXCallbackResult(
            Format(R"({{"callbackId":"{0}","type":"{1}","res":"{2}"}})", ids[asker], type, ++count));
    }
    EXPECT_EQ(Eval<std::string>("heard"), "pay1pay2share5");
}

TEST_F(HostPageTest, ThePagesTouchesReachTheBridgeAndTheInputModule) {
    StartClient();
    EXPECT_FALSE(JsToVellum::InstanceExisted());
    if (!GameObject::Find("GameRoot/EventSystem")) {
        GameObject::Create("EventSystem")->GetTransform()->SetParent(GameObject::Find("GameRoot")->GetTransform());
    }
    WebGLBridgeBuilder::OnGameStop();
    WebGLChannelAgent::GetPlatSetting().platType = WebGLPlatType::Weixin;
    WebGLBridgeBuilder::Initialize();
    WebGLTouch::Initialize();
    std::vector<int> started;
    const DelegateId listener = WebGLBridge::On_TouchStart.Add([&](int finger, Vector2) { started.push_back(finger); });

    WebGLTouch::OnWebTouchStart("1,10,20,2, 30,40,3,5,");
    EXPECT_THROW(WebGLTouch::OnWebTouchStart("4,1,1,5,x,1"), std::invalid_argument);
    EXPECT_EQ(started, (std::vector{1, 2}));
    EXPECT_EQ(WebGLTouch::GetTouchPhase(1), TouchPhase::Began);
    Step();
    WebGLTouch::OnWebTouchEnd("1,12,20,9,0,0");
    EXPECT_EQ(WebGLTouch::GetTouchCount(), 2);
    EXPECT_EQ(WebGLTouch::GetTouchPhase(0), TouchPhase::Ended);
    EXPECT_EQ(WebGLTouch::GetTouchPhase(1), TouchPhase::Stationary);
    Step();
    EXPECT_EQ(WebGLBridge::GetWebGLTouchCount(), 1);
    WebGLBridge::On_TouchStart.Remove(listener);
}

}  // namespace
}  // namespace Lightfoot
