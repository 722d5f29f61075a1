/*
 * Holds a primary and a secondary content root and tracks which is current. Init starts on the
 * primary, and failed downloads flip between the two through SwitchUpdateUrl. While the secondary
 * is current, Update probes a small file under the primary and returns to it on success. Changes
 * of root pass through SetCDN, which tells the host. The content version lives outside the
 * resettable state, so the next login can tell whether its tables are still current.
 */
#include "client/loading/download/webgl_update_url.h"

#include "base/files.h"
#include "base/log.h"
#include "base/numbers.h"
#include "base/state_text.h"
#include "base/strings.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/loading/languages/webgl_languages.h"
#include "client/shell/logs/webgl_logs.h"
#include "client/shell/timing/srp_time.h"

namespace Lightfoot {
namespace {

constexpr std::string_view kProbeFile = "game/SdkUse-NoDelete-DeleteWill-Crash-Crash-Crash.txt";
constexpr float kProbeIntervalSeconds = 10;
// Two attempts of ten seconds can outlast the probe interval, so probes may overlap; a second
// success finds the primary current and changes nothing.
constexpr int kProbeTryCount = 2;
constexpr int kProbeTimeoutSeconds = 10;

struct State {
    bool isInit = false;
    std::string updateUrl1;
    std::string updateUrl2;
    std::string curUpdateUrl;
    std::string checkFileUrl;
    std::function<void(const std::string&)> setDataCDNFunc;
};

State state;

bool IsStateInitial() {
    return !state.isInit && state.updateUrl1.empty() && state.updateUrl2.empty() && state.curUpdateUrl.empty() &&
           state.checkFileUrl.empty() && !state.setDataCDNFunc;
}

const ServiceStates::Entry stateEntry("WebGLUpdateUrl", state, IsStateInitial);

// Outside the state, because they outlast a restart, so that the next login can compare.
std::string assetVersion;
// True from the start, so tables count as changed until a version has been set and compared.
bool isAssetVersionChange = true;
/// The frame time, which runs on through a restart, of the last probe, which paces the probes of the next login too.
int lastUpadateTime = 0;
bool hasReadInitConfig = false;

void SetCDN(const std::string& url) {
    // The longer pattern goes first. "game/StreamingAssets/dxt" becomes "game/"; in the other
    // order "dxt" would be left behind.
    const std::string cdn = Replace(Replace(url, "StreamingAssets/dxt", ""), "StreamingAssets/", "");
    if (state.setDataCDNFunc) {
        state.setDataCDNFunc(cdn);
    }
    WebGLLogs::LogError(WebGLLogType::Error_One, Log::Line("[WebGLUPdateUrl] SetCDN: url={0}, cdn={1}", url, cdn));
}

void SetCurUpdateUrl(const std::string& url) {
    if (url != state.curUpdateUrl) {
        state.curUpdateUrl = url;
        SetCDN(url);
    }
}

}  // namespace

void WebGLUpdateUrl::Init(std::string updateUrl1, std::string updateUrl2,
                          std::function<void(const std::string&)> setDataCDNFunc) {
    state.isInit = true;
    state.updateUrl1 = std::move(updateUrl1);
    state.updateUrl2 = std::move(updateUrl2);
    state.setDataCDNFunc = std::move(setDataCDNFunc);
    state.curUpdateUrl = state.updateUrl1;
    // Cuts the root before "game/", since the probe's path brings that folder itself:
    // "root/game/v1/" gives "root/" plus the probe file. A root without "game/" is kept whole.
    state.checkFileUrl = Path(state.updateUrl1.substr(0, state.updateUrl1.find("game/"))) / kProbeFile;
    // Called directly, because the current root is already assigned and SetCurUpdateUrl would see
    // no change and leave the host untold.
    SetCDN(state.curUpdateUrl);
}

void WebGLUpdateUrl::Update() {
    if (!state.isInit || SRPTime::GetFrameTime() - kProbeIntervalSeconds <= static_cast<float>(lastUpadateTime)) {
        return;
    }
    // Noted even while the primary is current, so the first probe after a switch waits for the
    // next tick, not for a full interval. With 100 noted, the next tick comes once the frame time
    // exceeds 110.
    lastUpadateTime = ToInt(SRPTime::GetFrameTime());
    if (state.curUpdateUrl == state.updateUrl1) {
        return;
    }
    const auto onProbed = [](bool isSuccess, const std::string&) {
        if (isSuccess) {
            // Reads the state when the answer arrives. After a stop both URLs are empty, so a late
            // answer changes nothing.
            SetCurUpdateUrl(state.updateUrl1);
        }
    };
    WebGLLoadUtility::RequestGet(state.checkFileUrl, onProbed, kProbeTryCount, kProbeTimeoutSeconds);
}

void WebGLUpdateUrl::OnGameStop() {
    state = {};
}

// The reference follows later switches, so a caller that must remember the root of an attempt
// needs a copy.
const std::string& WebGLUpdateUrl::GetUpdateUrl() {
    return state.curUpdateUrl;
}

const std::string& WebGLUpdateUrl::UpdateUrl1() {
    return state.updateUrl1;
}

const std::string& WebGLUpdateUrl::UpdateUrl2() {
    return state.updateUrl2;
}

void WebGLUpdateUrl::SwitchUpdateUrl(std::string_view failUrl) {
    // When two downloads fail under the same root, the first switches and the second no longer
    // matches the current root. Without this test the second would switch straight back.
    if (Contains(failUrl, state.curUpdateUrl) && !state.updateUrl2.empty()) {
        SetCurUpdateUrl(state.curUpdateUrl == state.updateUrl1 ? state.updateUrl2 : state.updateUrl1);
    }
}

void WebGLUpdateUrl::SetAssetVersion(std::string_view version) {
    if (version != assetVersion) {
        if (!assetVersion.empty()) {
            Log::Error("[WebGLUpdateUrl] 此次重新登陆资源版本发生变化:{0}=>{1}", assetVersion, version);
        }
        assetVersion = version;
        hasReadInitConfig = false;
    }
    // Set here and not in OnInitConfigRead, so the flag stays true for the rest of the login that
    // read the pack. The next login with the same version turns it false; if reading was cut
    // short, it stays true.
    isAssetVersionChange = !hasReadInitConfig;
}

const std::string& WebGLUpdateUrl::GetAssetVersion() {
    return assetVersion;
}

bool WebGLUpdateUrl::IsAssetVersionChange() {
    return isAssetVersionChange || WebGLLanguages::IsUseLang();
}

void WebGLUpdateUrl::OnInitConfigRead() {
    hasReadInitConfig = true;
}

std::string WebGLUpdateUrl::GetRelativePath(std::string_view url) {
    const std::string path = Replace(Replace(url, state.updateUrl1, ""), state.updateUrl2, "");
    return path.starts_with('/') ? path.substr(1) : path;
}

size_t WebGLUpdateUrl::GetRelativePathIndex(std::string_view url) {
    // The longer match counts, since one root may begin with the other.
    size_t rootLength = 0;
    for (const std::string* root : {&state.updateUrl1, &state.updateUrl2}) {
        if (url.starts_with(*root)) {
            rootLength = std::max(rootLength, root->size());
        }
    }
    // For a root of 10 characters followed by "//a", the result is 12. If nothing but slashes
    // follows, the search finds no position and the length of the URL is returned, which is still
    // a valid start for a substring.
    return rootLength > 0 ? std::min(url.find_first_not_of('/', rootLength), url.size()) : 0;
}

}  // namespace Lightfoot
