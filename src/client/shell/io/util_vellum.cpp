/*
 * Runs HTTP requests for the scripts as routines of one host behaviour. The request functions
 * build a request and an answer handler and hand both to Start, which sets the limits and starts
 * Exchange; that sends, waits and calls the handler. Download and Upload first resolve their paths
 * and start no request for a refused one. The host, the answer bound and the value cache are
 * shared by all callers, so the host must be set before the first request.
 */
#include "client/shell/io/util_vellum.h"

#include "base/files.h"
#include "base/log.h"
#include "base/ordered_map.h"
#include "base/strings.h"
#include "client/shell/io/script_paths.h"
#include "client/shell/logs/webgl_login_log.h"
#include "client/shell/text/text_utilities.h"
#include "engine/graphics/resources/texture.h"

namespace Lightfoot {
namespace {

using Completion = UtilVellum::Completion;
using AnswerHandler = std::function<void(const HttpRequest&)>;

constexpr int kNoTimeout = 0;

/// A report's answer says nothing that anyone reads, so a server that never stops answering costs only this.
constexpr int64_t kUnreadAnswerBytes = 4 << 10;

// No stop resets these: the cache outlasts a restart, and every start sets the host and the bound again.
Handle<Behaviour> routineHost;
int64_t maxAnswerBytes = UtilVellum::kDefaultMaxAnswerBytes;
StringMap<UtilVellum::CachedValue> cacheData;

// Takes both parameters by value, since they have to live in the routine's frame across the wait;
// references into Start would dangle once it returns.
Routine Exchange(HttpRequest request, AnswerHandler onAnswer) {
    request.Send();
    co_await Wait::For(request);
    onAnswer(request);
}

void Start(HttpRequest request, int timeout, AnswerHandler onAnswer, bool isAnswerRead = true) {
    // Without a host the request ends here unsent and its completion is not called, so a caller
    // must not count on an answer.
    if (routineHost) {
        request.SetTimeout(timeout);
        if (isAnswerRead) {
            request.SetMaxBodySize(maxAnswerBytes);
        } else {
            request.SetMaxBodySize(kUnreadAnswerBytes, HttpOverflow::Drop);
        }
        routineHost->StartRoutine(Exchange(std::move(request), std::move(onAnswer)));
    }
}

void LogRequest(std::string_view description) {
    WebGLLoginLog::LogWWW(Format("[UtilVellum] WWW : {0}", description), 0);
}

void Complete(const Completion& complete, bool success, const std::string& text) {
    if (complete) {
        complete(success, text);
    }
}

// The completion may be empty: Complete tests it when the answer arrives, so callers can wrap it
// unchecked.
AnswerHandler ReportTo(Completion complete) {
    return [complete = std::move(complete)](const HttpRequest& request) {
        Complete(complete, request.IsSuccess(), request.IsSuccess() ? request.GetText() : request.GetError());
    };
}

/// Success is logged as an error too, so that it passes a release build's filter.
void LogPostOutcome(const HttpRequest& request) {
    if (request.IsSuccess()) {
        Log::Error("RequestPost成功 {0}", request.GetUrl());
    } else {
        Log::Error("RequestPost失败! {0} result:{1} error:{2}", request.GetUrl(), request.GetResult(),
                   request.GetError());
    }
}

/// Reports a download that fails before it is sent, a frame later as an answer would come, so that the callback never
/// runs inside the call.
Routine CompleteLater(Completion complete, bool success, std::string text) {
    co_await Wait::NextFrame();
    Complete(complete, success, text);
}

// Writes only after a successful answer, so a failed request leaves an existing file as it was.
// The completion gets the request's own error text, but just the word "Exception" when the write
// fails; the details of that go to the log.
void SaveDownload(const HttpRequest& request, const Path& path, const Completion& complete) {
    if (!request.IsSuccess()) {
        Complete(complete, false, request.GetError());
    } else if (const WriteResult written = WriteFile(path, request.GetBody())) {
        Complete(complete, true, "");
    } else {
        Log::Error("DownloadHelper Exception:{0}", written.GetMessage());
        Complete(complete, false, "Exception");
    }
}

}  // namespace

void UtilVellum::SetRoutineHost(const Handle<Behaviour>& host) {
    routineHost = host;
}

void UtilVellum::SetMaxAnswerBytes(int64_t bytes) {
    maxAnswerBytes = bytes;
}

int64_t UtilVellum::GetMaxAnswerBytes() {
    return maxAnswerBytes;
}

void UtilVellum::CacheData(std::string key, CachedValue value) {
    // A second value under the same key replaces the first.
    cacheData.insert_or_assign(std::move(key), std::move(value));
}

UtilVellum::CachedValue UtilVellum::GetCacheData(std::string_view key) {
    const auto entry = cacheData.find(key);
    // A missing key gives the variant's first alternative, a default ScriptValue, and adds no
    // entry to the cache.
    return entry == cacheData.end() ? CachedValue() : entry->second;
}

void UtilVellum::RequestGet(std::string url, Completion complete, int timeout) {
    LogRequest(url);
    // Has to be noted before the completion is moved below. A moved-from std::function is in an
    // unspecified state, and testing it then could pick the wrong body limit in Start.
    const bool isAnswerRead = static_cast<bool>(complete);
    Start(HttpRequest::Get(std::move(url)), timeout, ReportTo(std::move(complete)), isAnswerRead);
}

void UtilVellum::RequestPost(std::string url, std::string postData, Completion complete, int timeout) {
    LogRequest(Format("{0}, {1}", url, postData));
    const bool isAnswerRead = static_cast<bool>(complete);
    Start(HttpRequest::Post(std::move(url), std::move(postData)), timeout, ReportTo(std::move(complete)), isAnswerRead);
}

void UtilVellum::RequestPostWWWForm(std::string url, HttpForm postData, Completion complete, int timeout) {
    LogRequest(Format("{0}, Vellum.HttpForm", url));
    const bool isAnswerRead = static_cast<bool>(complete);
    // Without a completion LogPostOutcome takes the answer's place, and Start still applies the
    // small limit, since only the outcome is logged and not the body.
    Start(HttpRequest::Post(std::move(url), std::move(postData)), timeout,
          complete ? ReportTo(std::move(complete)) : LogPostOutcome, isAnswerRead);
}

void UtilVellum::Download(std::string url, std::string path, Completion complete, int /*timeout*/) {
    LogRequest(url);
    const ScriptPath file = ResolveScriptWrite("UtilVellum.Download", path);
    if (!file) {
        // Nothing is fetched for a file that may not be kept; the failure is the one of a write that failed.
        Log::Error("DownloadHelper Exception:{0}", file.refusal);
        // The delayed report is a routine too, so it needs the host just as a real request does.
        if (routineHost) {
            routineHost->StartRoutine(CompleteLater(std::move(complete), false, "Exception"));
        }
        return;
    }
    // The last argument of Start keeps its default, true, even when there is no completion: the
    // body is the file to be saved, and the limit for unread answers would cut it. The handler
    // holds its own copy of the resolved path because it runs after this function has returned.
    Start(HttpRequest::Get(std::move(url)), kNoTimeout,
          [file = *file, complete](const HttpRequest& request) { SaveDownload(request, file, complete); });
}

bool UtilVellum::Upload(std::string url, const std::string& path, Completion complete, int timeout) {
    const ScriptPath file = ResolveScriptRead("UtilVellum.Upload", path);
    if (!file) {
        Log::Error("Upload Exception:{0}", file.refusal);
        return false;
    }
    // The whole file is read before the request starts, so changes made to it during the transfer
    // have no effect on what is sent.
    const std::optional<Bytes> content = ReadFile(*file);
    if (!content) {
        Log::Error("Upload Exception:cannot read {0}", path);
        return false;
    }
    const bool isAnswerRead = static_cast<bool>(complete);
    Start(HttpRequest::Put(std::move(url), *content), timeout, ReportTo(std::move(complete)), isAnswerRead);
    // True says only that the file was read and handed on; how the transfer went is told by the
    // completion.
    return true;
}

Handle<Texture2D> UtilVellum::Base64StringToTexture(std::string_view base64Str, int width, int height) {
    try {
        // Cuts just these two spellings of the prefix; a text without them is decoded as it is.
        // "data:image/png;base64,iVBO" leaves "iVBO".
        const std::string digits =
            Replace(Replace(base64Str, "data:image/png;base64,", ""), "data:image/jpg;base64,", "");
        // Decoding comes before the texture is created, so a text that fails here leaves no
        // texture behind.
        const std::string file = StringUtil::FromBase64String(digits);
        const Handle<Texture2D> texture = Texture2D::Create(width, height);
        texture->LoadImage(AsBytes(file));
        return texture;
    } catch (const std::exception& error) {
        Log::Error("[Base64StringToTexture] Fail {0}", error.what());
        return nullptr;
    }
}

std::string UtilVellum::SHA256WithRSA(std::string_view /*contentForSign*/, std::string_view /*privateKey*/) {
    Log::Error("[UtilVellum.SHA256WithRSA] 其他平台没导出这个dll，不能使用SHA256WithRSA");
    return {};
}

}  // namespace Lightfoot
