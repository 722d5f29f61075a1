/*
 * Loads the package's platform settings as an asset, ties their members to the names used in it,
 * and formats a short extract for the log.
 */
#include "client/host/webgl_plat_setting.h"

#include "base/format.h"
#include "engine/assets/resources.h"
#include "engine/scene/field_archive.h"

namespace Lightfoot {

Handle<WebGLPlatSetting> WebGLPlatSetting::Load() {
    return Resources::Load<WebGLPlatSetting>("WebGLPlatSetting");
}

// The placeholders go by argument position, so a new value needs its number in the text and its
// place in the list. With the defaults the line begins "querUrl=, channelId=dev".
std::string PlatformValues::GetInfo() const {
    return Format("querUrl={0}, channelId={1}, platType={2}, needSdk = {3}, isWebGL2 = {4}, isUseRGUI = {5}", queryUrl,
                  channelId, platType, needSDK, isUseWebGL2, isUseRGUI);
}

// The quoted names are the asset's keys: renaming one cuts existing assets off from that value. A
// member added to PlatformValues needs a line here too, or the asset cannot set it and its
// initializer stands.
void WebGLPlatSetting::Fields(FieldArchive& archive) {
    archive.Value("queryUrl", values.queryUrl);
    archive.Value("overrideUpdateUrl", values.overrideUpdateUrl);
    archive.Value("channelId", values.channelId);
    archive.Value("useShowfps", values.useShowfps);
    archive.Value("useLoginLog", values.useLoginLog);
    archive.Value("platType", values.platType);
    archive.Value("needSDK", values.needSDK);
    archive.Value("isDebug", values.isDebug);
    archive.Value("reportUrl", values.reportUrl);
    archive.Value("useProfile", values.useProfile);
    archive.Value("autoLuaProfile", values.autoLuaProfile);
    archive.Value("autoLuaMemProfile", values.autoLuaMemProfile);
    archive.Value("isUseWebGL2", values.isUseWebGL2);
    archive.Value("isUseRGUI", values.isUseRGUI);
    archive.Value("isUseLanguage", values.isUseLanguage);
    archive.Value("isAllowPlainHttp", values.isAllowPlainHttp);
    archive.Value("maxScriptDownloadMiB", values.maxScriptDownloadMiB);
    archive.Value("maxNetUnreadMiB", values.maxNetUnreadMiB);
    archive.Value("maxNetUnsentMiB", values.maxNetUnsentMiB);
    archive.Value("auditKey", values.auditKey);
    archive.Value("encryptKey", values.encryptKey);
    archive.Value("crashReportAppId", values.crashReportAppId);
}

}  // namespace Lightfoot
