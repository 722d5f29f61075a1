#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "client/shell/pools/singleton.h"

namespace Lightfoot {
class JsonObject;
}

namespace Lightfoot::QXSDK {

/// The functions of the publisher's SDK in a host page. This class stands for a host that has no page.
class PageSdk {
public:
    virtual ~PageSdk() = default;

    virtual void JS_QX_SetNavigaCallBack(std::string_view /*callbackId*/) {}
    virtual void JS_QX_SetQueryData(std::string_view /*msg*/) {}
    /// The id is empty when no answer is wanted.
    virtual void JS_QX_PostFunMessage(std::string_view /*type*/, std::string_view /*arg*/,
                                      std::string_view /*callbackId*/) {}
    virtual std::string JS_QX_GetSdkConfig();
    virtual void JS_QX_CopyToClipboard(std::string_view /*txt*/, std::string_view /*callbackId*/) {}
    virtual void JS_QX_OpenWebView(std::string_view /*urls*/) {}
    virtual void JS_QX_SetCrashReportMsg(std::string_view /*msg*/) {}
    virtual bool JS_QX_IS_QQ() { return false; }
};

/// Sends messages to that SDK, and routes its answers to the callbacks that wait for them. Main thread only.
class QXSDKManagerHandler final : public VellumSingleton<QXSDKManagerHandler> {
    VELLUM_CLASS(QXSDKManagerHandler, Behaviour)
public:
    using Callback = std::function<void(const std::string&)>;

    // These three do nothing unless the platform settings ask for an SDK.

    /// The first callback stays.
    void SetNavigaCallBack(Callback option);
    void SetQueryData(std::string_view str);
    void PostFunMessage(std::string_view funName, std::string_view arg, Callback option);

    /// Read once. Null, and an error, while the page gives an empty text or one that is no JSON object.
    std::shared_ptr<JsonObject> GetSdkConfig();
    std::string GetSdkConfigJsonStr() { return page->JS_QX_GetSdkConfig(); }

    /// While an earlier callback waits, this one is dropped.
    void copyToClipboard(std::string_view txt, Callback option);
    void OpenWebView(std::string_view url) { page->JS_QX_OpenWebView(url); }
    void SetCrashReportMsg(std::string_view msg) { page->JS_QX_SetCrashReportMsg(msg); }
    bool IsQQ() { return page->JS_QX_IS_QQ(); }

    /// The page's answer: a JSON object of "callbackId", "type" and "res". The type "complete" may come again, the
    /// type "delete" only withdraws the callback, and any other is the one and last answer. One that is no JSON is
    /// logged and dropped.
    void GetQXCallbackResult(std::string_view msg);

    /// The page sends its answers as messages to the object of this name.
    bool OnMessage(std::string_view method, const MessageArgument& argument) override;

    std::unique_ptr<PageSdk> page = std::make_unique<PageSdk>();

private:
    void Register(const std::string& callbackId, Callback option);
    std::string GetCallbackId() const;

    std::shared_ptr<JsonObject> sdkConfig;
    std::map<std::string, Callback> QXCallbackResultList;
};

}  // namespace Lightfoot::QXSDK
