#include "client/host/webgl_plat_setting.h"

#include "base/format.h"
#include "engine/assets/resources.h"
#include "engine/scene/field_archive.h"

namespace Lightfoot {

Handle<WebGLPlatSetting> WebGLPlatSetting::Load() {
    return Resources::Load<WebGLPlatSetting>("WebGLPlatSetting");
}

std::string WebGLPlatSetting::GetInfo() const {
    return Format("querUrl={0}, channelId={1}, platType={2}, needSdk = {3}, isWebGL2 = {4}, isUseRGUI = {5}", queryUrl,
                  channelId, platType, needSDK, isUseWebGL2, isUseRGUI);
}

void WebGLPlatSetting::Fields(FieldArchive& archive) {
    archive.Value("queryUrl", queryUrl);
    archive.Value("overrideUpdateUrl", overrideUpdateUrl);
    archive.Value("channelId", channelId);
    archive.Value("useShowfps", useShowfps);
    archive.Value("useLoginLog", useLoginLog);
    archive.Value("platType", platType);
    archive.Value("needSDK", needSDK);
    archive.Value("isDebug", isDebug);
    archive.Value("reportUrl", reportUrl);
    archive.Value("useProfile", useProfile);
    archive.Value("autoLuaProfile", autoLuaProfile);
    archive.Value("autoLuaMemProfile", autoLuaMemProfile);
    archive.Value("isUseWebGL2", isUseWebGL2);
    archive.Value("isUseRGUI", isUseRGUI);
    archive.Value("isUseLanguage", isUseLanguage);
    archive.Value("auditKey", auditKey);
    archive.Value("encryptKey", encryptKey);
    archive.Value("crashReportAppId", crashReportAppId);
}

}  // namespace Lightfoot
