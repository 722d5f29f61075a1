#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/platform/http_request.h"
#include "engine/scene/behaviour.h"
#include "script/script_value.h"

namespace Vellum {
class Texture2D;
}

namespace Lightfoot {

/// Plain HTTP, file transfer and a few odd jobs for the scripts. Timeouts are whole seconds, and nothing is tried
/// twice. Requests run as routines of the client's root, so a restart ends them without their callbacks.
class UtilVellum {
public:
    /// Receives the answer's body, or else the error text. It may be empty.
    using Completion = std::function<void(bool success, const std::string& text)>;

    /// Scalars and strings are copies and outlast a restart. Any other value is nil once its script state is gone.
    using CachedValue = std::variant<ScriptValue, bool, double, std::string>;

    /// What the scripts may download in one answer unless the package says otherwise.
    static constexpr int64_t kDefaultMaxAnswerBytes = int64_t{32} << 20;

    /// Without a live host, requests are dropped.
    static void SetRoutineHost(const Handle<Behaviour>& host);

    /// An answer past the bound fails its request. An answer that no completion reads ends after its first 4 KiB.
    static void SetMaxAnswerBytes(int64_t bytes);
    static int64_t GetMaxAnswerBytes();

    static void CacheData(std::string key, CachedValue value);
    static CachedValue GetCacheData(std::string_view key);

    static void RequestGet(std::string url, Completion complete, int timeout);
    static void RequestPost(std::string url, std::string postData, Completion complete, int timeout);

    /// Without a completion the outcome is logged.
    static void RequestPostWWWForm(std::string url, HttpForm postData, Completion complete, int timeout);

    /// Has no time limit: scripts pass short timeouts for large files. The file lies in the data folder (see
    /// ResolveScriptWrite); any other path is logged and fails without a request.
    static void Download(std::string url, std::string path, Completion complete, int timeout);

    /// Sends the file with PUT, from the data folder or the package (see ResolveScriptRead). When it lies elsewhere or
    /// cannot be read, this logs, returns false and calls nothing back.
    static bool Upload(std::string url, const std::string& path, Completion complete, int timeout);

    /// Decodes a PNG or JPEG, also one with a "data:" prefix. The size counts only when the bytes are no image.
    /// Logs and gives nothing when the text is not Base64.
    static Handle<Texture2D> Base64StringToTexture(std::string_view base64Str, int width, int height);

    /// Not offered on this platform: logs that, and returns the empty string.
    static std::string SHA256WithRSA(std::string_view contentForSign, std::string_view privateKey);
};

}  // namespace Lightfoot
