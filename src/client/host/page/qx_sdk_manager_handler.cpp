/*
 * Forwards requests to the PageSdk object and matches the page's later answers to the callbacks
 * that wait in QXCallbackResultList, keyed by id. A request registers its callback under an id and
 * hands the page the same id. The answer comes back through OnMessage to GetQXCallbackResult,
 * which looks the id up, and its type decides whether the callback runs and whether it stays
 * registered. The configuration takes a separate path: it is read directly from the page, parsed,
 * and cached once it proves to be an object.
 */
#include "client/host/page/qx_sdk_manager_handler.h"

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "base/log.h"
#include "base/random.h"
#include "client/host/webgl_channel_agent.h"
#include "client/shell/json/json_convert.h"

namespace Lightfoot::QXSDK {
namespace {

// Fixed ids, so at most one navigation callback and one clipboard callback wait at a time.
// PostFunMessage draws a fresh id for each callback instead.
constexpr const char* kNavigationId = "navigaCallBack";
constexpr const char* kClipboardId = "JS_QX_CopyToClipboard";

struct QXJSCallback {
    std::string callbackId;
    std::string type;
    std::string res;
};

/// A member that is missing or is no text reads as empty. Throws when the text is not JSON.
QXJSCallback ReadAnswer(std::string_view text) {
    const nlohmann::json root = nlohmann::json::parse(text);
    const auto read = [&root](const char* key) {
        const auto member = root.find(key);
        return member != root.end() && member->is_string() ? member->get<std::string>() : std::string();
    };
    return {read("callbackId"), read("type"), read("res")};
}

/// The reader's message, and where in the text it stopped when it knows.
std::string DescribeFault(const std::runtime_error& error) {
    if (const auto* fault = dynamic_cast<const JsonAnalysisException*>(&error)) {
        return Format("{0} (at {1})", fault->what(), fault->Index);
    }
    return error.what();
}

}  // namespace

std::string PageSdk::JS_QX_GetSdkConfig() {
    return R"({"pkg":"1.0","channelid":"mzr","queryUrl":"https://query.example.com/mzr/query.php",)"
           R"("loadingImgUrl":"https://content.example.com/pk17/default/loading.jpg","loginImgUrl":"","logoImgUrl":"",)"
           R"("data":{"quickChannelCode":"4151","abc":"2321"}})";
}

void QXSDKManagerHandler::SetNavigaCallBack(Callback option) {
    if (WebGLChannelAgent::NeedSDK()) {
        // Registered before the page is called, so that an answer given during the call already
        // finds its callback.
        Register(kNavigationId, std::move(option));
        page->JS_QX_SetNavigaCallBack(kNavigationId);
    }
}

void QXSDKManagerHandler::SetQueryData(std::string_view str) {
    if (WebGLChannelAgent::NeedSDK()) {
        page->JS_QX_SetQueryData(str);
    }
}

void QXSDKManagerHandler::PostFunMessage(std::string_view funName, std::string_view arg, Callback option) {
    if (WebGLChannelAgent::NeedSDK()) {
        // Without a callback the id stays empty, which tells the page that no answer is wanted,
        // and Register then adds nothing.
        const std::string callbackId = option ? GetCallbackId() : "";
        Register(callbackId, std::move(option));
        page->JS_QX_PostFunMessage(funName, arg, callbackId);
    }
}

std::shared_ptr<JsonObject> QXSDKManagerHandler::GetSdkConfig() {
    if (sdkConfig) {
        return sdkConfig;
    }
    const std::string text = GetSdkConfigJsonStr();
    if (text.empty()) {
        Log::Error("[QXSDKManagerHandler] 获取到的Json为空，请检查{0}:{1}:{2}", false, true, text);
        return nullptr;
    }
    std::shared_ptr<JsonElement> root;
    try {
        root = JsonConvert::AnalysisJson(text);
    } catch (const std::runtime_error& error) {
        // Not cached, so that a page that has its configuration later is asked again.
        Log::Error("[QXSDKManagerHandler] GetSdkConfig, the configuration is no JSON: {0}", DescribeFault(error));
        return nullptr;
    }
    // The cast gives null for valid JSON of another kind, such as an array. The cache then stays
    // empty and the next call asks the page again.
    sdkConfig = std::dynamic_pointer_cast<JsonObject>(root);
    if (!sdkConfig) {
        Log::Error("[QXSDKManagerHandler] GetSdkConfig, the configuration is no JSON object");
    }
    return sdkConfig;
}

void QXSDKManagerHandler::copyToClipboard(std::string_view txt, Callback option) {
    Register(kClipboardId, std::move(option));
    page->JS_QX_CopyToClipboard(txt, kClipboardId);
}

void QXSDKManagerHandler::GetQXCallbackResult(std::string_view msg) {
    if (!WebGLChannelAgent::NeedSDK() || msg.empty() || QXCallbackResultList.empty()) {
        return;
    }
    QXJSCallback answer;
    try {
        answer = ReadAnswer(msg);
    } catch (const nlohmann::json::exception&) {
        // The text may hold a login result, and the parser's message quotes it, so neither is logged.
        Log::Error("[QXSDKManagerHandler] GetQXCallbackResult, an answer of {0} bytes is no JSON", msg.size());
        return;
    }
    // An answer whose id is unknown or already withdrawn is dropped silently. A missing
    // "callbackId" reads as empty and ends here too.
    const auto waiting = QXCallbackResultList.find(answer.callbackId);
    if (waiting == QXCallbackResultList.end()) {
        return;
    }
    // Taken out first, so that the callback may register its successor under the same id.
    const Callback callback = waiting->second;
    // "complete" runs the callback and keeps it, "delete" removes it without running it, and any
    // other type, even an empty one, removes it and runs it once. The copy above keeps the
    // callback alive after the erase.
    if (answer.type != "complete") {
        QXCallbackResultList.erase(waiting);
    }
    if (answer.type != "delete") {
        callback(answer.res);
    }
}

bool QXSDKManagerHandler::OnMessage(std::string_view method, const MessageArgument& argument) {
    if (method != "GetQXCallbackResult") {
        return false;
    }
    if (const auto* msg = std::get_if<std::string>(&argument)) {
        GetQXCallbackResult(*msg);
    } else {
        Log::Error("[QXSDKManagerHandler] GetQXCallbackResult came without its text");
    }
    // True even when the argument was of the wrong kind, since the method itself was recognised.
    return true;
}

void QXSDKManagerHandler::Register(const std::string& callbackId, Callback option) {
    if (option) {
        // try_emplace leaves an existing entry as it is, so the callback that came first keeps the
        // id.
        QXCallbackResultList.try_emplace(callbackId, std::move(option));
    }
}

// Adds a random fraction to a counter that starts at the number of waiting callbacks: with 2
// waiting and a draw of 0.37 the key is about "2.37". A key already in use raises the counter and
// draws again. The key is not reserved, so the caller must register it before asking for another.
std::string QXSDKManagerHandler::GetCallbackId() const {
    for (size_t counter = QXCallbackResultList.size();; ++counter) {
        std::string key = Format("{0}", Random::Shared().NextFloat() + static_cast<float>(counter));
        if (!QXCallbackResultList.contains(key)) {
            return key;
        }
    }
}

}  // namespace Lightfoot::QXSDK
