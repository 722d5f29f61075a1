/*
 * Checks the traffic between the client and the web page around it. Requests leave through a
 * PageSdk object that the tests replace, and answers, touches and measurements come back as text,
 * either by direct calls or by messages to objects found by name. The callback id sent with a
 * request is what leads its answer back to the script function that asked. Listeners, profile
 * factories and the focus flag are static, so a test that changes them puts them back before it
 * ends.
 */
#include "client/host/page/js_to_vellum.h"
#include "client/host/page/qx_sdk_manager_handler.h"
#include "client/host/page/webgl_touch.h"
#include "client/host/webgl_channel_agent.h"
#include "client/host/webgl_device.h"
#include "client/shell/profiling/webgl_profiles.h"
#include "client/shell/webgl_bridge.h"
#include "client/startup/bridge/webgl_bridge_builder.h"
#include "tests/support/client_test.h"

namespace Lightfoot {
namespace {

using HostPageTest = ClientTest;

// The last test gives these types a recording profile and takes it away again at its end, so both
// loops must go over the same list.
constexpr WebGLProfileType kPageProfiles[] = {WebGLProfileType::WebGLGLRenderInfoProfile,
                                              WebGLProfileType::WebGLErrorLogProfile,
                                              WebGLProfileType::WebGLFrameDebugProfile};

// Keeps only the callback ids and never answers by itself, so a test decides when and how each
// answer comes. The vector belongs to the test, so nothing may be posted through this object once
// the test's body has ended.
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
    // The handler owns the page object, and replacing it before the script posts is what brings
    // the ids here.
    handler->page = std::make_unique<RecordingSdk>(ids);
    Run(R"(heard = ''
           local sdk = QXSDK.QXSDKManagerHandler.Instance
           sdk:PostFunMessage('pay', '', function(res) heard = heard .. 'pay' .. res end)
           sdk:PostFunMessage('share', '', function(res) heard = heard .. 'share' .. res end)
           assert(sdk:GetSdkConfig():ContainsKey('channelid')))");
    ASSERT_EQ(ids.size(), 2);

    // Each answer carries its number from 1 to 6. "complete" calls the function and keeps it, so
    // pay hears 1 and 2. "delete" drops it without a call, so 3 and 4 go unheard. "success" calls
    // it once and drops it, so share hears 5 but not 6.
    const std::pair<int, std::string_view> answers[] = {{0, "complete"}, {0, "complete"}, {0, "delete"},
                                                        {0, "complete"}, {1, "success"},  {1, "success"}};
    int count = 0;
    for (const auto& [asker, type] : answers) {
        handler->GetQXCallbackResult(
            Format(R"({{"callbackId":"{0}","type":"{1}","res":"{2}"}})", ids[asker], type, ++count));
    }
    EXPECT_EQ(Eval<std::string>("heard"), "pay1pay2share5");
}

TEST_F(HostPageTest, AConfigurationThatIsNoJsonObjectIsLoggedAndAskedForAgain) {
    struct FixedSdk final : QXSDK::PageSdk {
        std::string JS_QX_GetSdkConfig() override { return text; }
        std::string text;
    };
    StartClient();
    auto fixed = std::make_unique<FixedSdk>();
    // Ownership moves to the handler below, but the object stays where it is, so this reference
    // can still change the text.
    FixedSdk& page = *fixed;
    QXSDK::QXSDKManagerHandler::Instance()->page = std::move(fixed);
    // The position counts from 0 and is that of the colon after the second key: the brace is 0,
    // the first pair with its comma takes 1 to 12, and the second "pkg" takes 13 to 17, so the
    // fault is found at 18.
    const std::pair<std::string, std::string_view> faults[] = {
        {"", "获取到的Json为空"},
        {R"({"pkg":"1.0","pkg":"2.0"})", "no JSON: 已经添加键值：“pkg” (at 18)"},
        {R"({"pkg":)", "no JSON: the JSON text ends too soon"},
        {"[1]", "no JSON object"},
    };
    for (const auto& [text, message] : faults) {
        page.text = text;
        Run("assert(QXSDK.QXSDKManagerHandler.Instance:GetSdkConfig() == nil)");
        EXPECT_EQ(logs.Count(message), 1) << text;
    }
    // After four failures a valid text is accepted, which shows that a failed answer is not kept
    // and the page is asked on each call.
    page.text = QXSDK::PageSdk().JS_QX_GetSdkConfig();
    Run("assert(QXSDK.QXSDKManagerHandler.Instance:GetSdkConfig():ContainsKey('channelid'))");
}

TEST_F(HostPageTest, ThePagesTouchesReachTheBridgeAndTheInputModule) {
    StartClient();
    EXPECT_FALSE(JsToVellum::InstanceExisted());
    // The input module needs an event system under the game root, so one is made when the client
    // has none.
    if (!GameObject::Find("GameRoot/EventSystem")) {
        GameObject::Create("EventSystem")->GetTransform()->SetParent(GameObject::Find("GameRoot")->GetTransform());
    }
    // The bridge is taken down, the platform changed and the bridge built anew, in this order, so
    // that the new one is made for Weixin.
    WebGLBridgeBuilder::OnGameStop();
    WebGLChannelAgent::GetPlatSetting().platType = WebGLPlatType::Weixin;
    WebGLBridgeBuilder::Initialize();
    WebGLTouch::Initialize();
    std::vector<int> started;
    const DelegateId listener = WebGLBridge::On_TouchStart.Add([&](int finger, Vector2) { started.push_back(finger); });

    // Touches come in groups of finger, x and y. This text holds finger 1 at (10, 20) and finger 2
    // at (30, 40), and the incomplete group "3,5," is dropped.
    WebGLTouch::OnWebTouchStart("1,10,20,2, 30,40,3,5,");
    // Finger 4 is well formed and comes before the bad number, yet it is not reported either, so a
    // text takes effect as a whole or not at all.
    EXPECT_THROW(WebGLTouch::OnWebTouchStart("4,1,1,5,x,1"), std::invalid_argument);
    EXPECT_EQ(started, (std::vector{1, 2}));
    EXPECT_EQ(WebGLTouch::GetTouchPhase(1), TouchPhase::Began);
    Step();
    // Ends finger 1. Finger 9 never began and is ignored, so the count stays at 2. An ended touch
    // is still listed for the rest of its frame and is gone after the next step.
    WebGLTouch::OnWebTouchEnd("1,12,20,9,0,0");
    EXPECT_EQ(WebGLTouch::GetTouchCount(), 2);
    EXPECT_EQ(WebGLTouch::GetTouchPhase(0), TouchPhase::Ended);
    EXPECT_EQ(WebGLTouch::GetTouchPhase(1), TouchPhase::Stationary);
    Step();
    EXPECT_EQ(WebGLBridge::GetWebGLTouchCount(), 1);
    WebGLBridge::On_TouchStart.Remove(listener);
}

TEST_F(HostPageTest, ThePageReachesBothReceiversByTheirNames) {
    // Static because the methods of a class defined inside a function cannot use that function's
    // ordinary local variables.
    static std::vector<std::string> measured;
    struct PageProfile final : WebGLBaseProfile {
        void RecordInfo(std::string_view renderInfo) override { measured.emplace_back(renderInfo); }
        void ConsoleErrorLog(std::string_view message) override { measured.emplace_back(message); }
        void SetFrameDebugGLCmdNames(std::string_view names) override { measured.emplace_back(names); }
        void OnCaptureFrameDebugCmdData(std::string_view capture) override { measured.emplace_back(capture); }
    };
    StartClient();
    PlatformValues& setting = WebGLChannelAgent::GetPlatSetting();
    setting.platType = WebGLPlatType::Web;
    setting.needSDK = true;
    WebGLDevice::platform = "androidWeb";
    for (const WebGLProfileType type : kPageProfiles) {
        // The factories are in place before profile mode opens, so the page's measurements arrive
        // at the recording profiles.
        WebGLProfiles::SetFactory(
            type, []() -> std::unique_ptr<WebGLBaseProfile> { return std::make_unique<PageProfile>(); });
    }
    WebGLProfiles::OpenProfile();
    JsToVellum::Initialize();
    const Handle<GameObject> page = GameObject::Find("JsToVellum");
    ASSERT_TRUE(page);
    std::vector<int> started;
    const DelegateId listener = WebGLTouch::On_TouchStart.Add([&](int finger, Vector2) { started.push_back(finger); });

    // The last two carry an argument of a kind their methods do not take. The message still counts
    // as delivered, since the method exists, and each logs one of the two lines counted below.
    // Only an unknown method name makes SendMessage return false.
    const std::pair<std::string_view, MessageArgument> messages[] = {
        {"OnTouchStart", "7,10,20"},        {"OnFocusCanvas", 0},
        {"SetWebGLRenderInfo", "3|4"},      {"ConsoleErrorLog", "boom"},
        {"SetFrameDebugGLCmdNames", "a b"}, {"OnCaptureFrameDebugCmdData", "1"},
        {"OnRecordGLBufferData", "x"},      {"OnTouchEnd", 5},
    };
    for (const auto& [method, argument] : messages) {
        EXPECT_TRUE(page->SendMessage(method, argument)) << method;
    }
    WebGLTouch::On_TouchStart.Remove(listener);
    EXPECT_EQ(started, std::vector{7});
    EXPECT_FALSE(WebGLBridge::IsFocusVellum());
    EXPECT_THAT(measured, testing::ElementsAre("3|4", "boom", "a b", "1"));
    EXPECT_EQ(logs.Count("came without its"), 2);
    EXPECT_FALSE(page->SendMessage("OnUnknown", 1));

    std::vector<std::string> ids;
    QXSDK::QXSDKManagerHandler::Instance()->page = std::make_unique<RecordingSdk>(ids);
    Run("QXSDK.QXSDKManagerHandler.Instance:PostFunMessage('pay', '', function(res) paid = res end)");
    ASSERT_EQ(ids.size(), 1);
    const Handle<GameObject> sdk = GameObject::Find("QXSDKManagerHandler");
    ASSERT_TRUE(sdk);
    // The text breaks off inside a string. It is logged as a fault without being quoted, since an
    // answer may hold something private, and the pending callback stays usable for the valid
    // answer that follows.
    EXPECT_TRUE(sdk->SendMessage("GetQXCallbackResult", R"({"callbackId": "secret)"));
    EXPECT_EQ(logs.Count("no JSON"), 1);
    EXPECT_EQ(logs.Count("secret"), 0);
    const std::string answer = Format(R"({{"callbackId":"{0}","type":"ok","res":"9"}})", ids[0]);
    EXPECT_TRUE(sdk->SendMessage("GetQXCallbackResult", answer));
    EXPECT_EQ(Eval<std::string>("paid"), "9");

    // The message with 0 took the focus away, and the flag would otherwise stay that way for later
    // tests.
    JsToVellum::isFocusVellum = true;
    for (const WebGLProfileType type : kPageProfiles) {
        WebGLProfiles::SetFactory(type, nullptr);
    }
    // Profile mode was opened without the window, which alone would stop it.
    WebGLProfiles::OnGameStop();
}

}  // namespace
}  // namespace Lightfoot
