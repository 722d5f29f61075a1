#include "client/startup/package_update.h"

#include "base/log.h"
#include "base/strings.h"
#include "client/host/android/host_tools.h"
#include "client/startup/query_response.h"
#include "engine/platform/application.h"

namespace Lightfoot {
namespace {

/// 1.10 is 110: the servers number their packages for this comparison.
int ToVersionNumber(std::string_view version) {
    const std::optional<int> number = version.empty() ? 0 : ParseInt(Replace(version, ".", ""));
    if (!number) {
        throw std::runtime_error(Format("the version \"{0}\" is not a number", version));
    }
    return *number;
}

std::string PathOf(std::string_view member) {
    return Format("version_info/package_info/{0}", member);
}

}  // namespace

std::optional<std::string> MakeUpdateApkData(const QueryResponse& answer, std::string_view installedVersion) {
    const auto text = [&](std::string_view member) { return answer.GetText(PathOf(member)); };
    if (!answer.GetSwitch("update_package").value_or(false) ||
        ToVersionNumber(installedVersion) >= ToVersionNumber(text("version"))) {
        return std::nullopt;
    }
    for (const std::string_view member : {"url", "md5"}) {
        if (!answer.Find(PathOf(member))) {
            throw std::runtime_error(Format("the package has no {0}", member));
        }
    }
    // The answer's texts still carry their escapes, so they can stand between quotes as they are.
    return Format(R"({{"ApkUrl":"{0}","ApkMD5":"{1}","ApkVersion":"{2}","ApkName":"{3}","ApkDesc":"{4}",)"
                  R"("ApkSize":{5},"Msg":"{6}","ClearCache":false}})",
                  answer.GetUrl(PathOf("url")), text("md5"), text("version"), text("name"), text("desc"),
                  ParseInt(text("size")).value_or(0), text("msg"));
}

PackageCheck CheckPkgVertion(const QueryResponse& answer) {
    try {
        if (const std::optional<std::string> data = MakeUpdateApkData(answer, Application::GetVersion())) {
            return Korbelt::DeviceTool::UpdateApk(*data) ? PackageCheck::HandedOver : PackageCheck::Refused;
        }
    } catch (const std::exception& error) {
        Log::Error("Upgrade APK Error!!!!：{0}", error.what());
    }
    return PackageCheck::NoUpdate;
}

}  // namespace Lightfoot
