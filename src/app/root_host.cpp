/*
 * Answers the loading services' questions about the host and uploads reports for them. The one
 * shared instance looks up the current root or its static address at each call, so it works before
 * the first root and across restarts.
 */
#include "app/root_host.h"

#include "app/game_root.h"
#include "base/log.h"
#include "client/shell/io/util_vellum.h"
#include "client/shell/timing/srp_scheduler.h"

namespace Lightfoot {
namespace {

constexpr int kUploadTimeoutSeconds = 120;

}  // namespace

RootHost& RootHost::Get() {
    static RootHost host;
    return host;
}

bool RootHost::IsExistLzmaDecompressInWxCache(std::string_view, int& fileSize) {
    // Written even though nothing is found, so the caller does not read an unset size.
    fileSize = 0;
    return false;
}

void RootHost::UploadFile(std::string_view fileName, std::string_view content, std::string_view contentType,
                          UploadCallback callback) {
    // Both ways out of UploadFile end here, so an empty callback needs only this one test.
    const auto complete = [callback = std::move(callback)](bool isSuccess, const std::string& info) {
        if (callback) {
            callback(isSuccess, info);
        }
    };
    if (GameRoot::ReportUrl.empty()) {
        const std::string error = Log::Line("[GameRoot] UploadFile失败，没有指点上报地址, {0}", fileName);
        Log::Error(error);
        // Posted, not called here, so that the callback does not run while the caller is still
        // inside UploadFile.
        SRPScheduler::PostTask([complete, error] { complete(false, error); });
        return;
    }
    HttpForm form;
    form.AddBinaryData("file", AsBytes(content), std::string(fileName), std::string(contentType));
    UtilVellum::RequestPostWWWForm(Format("{0}?game_id=pk42_tb_dev", GameRoot::ReportUrl), std::move(form), complete,
                                   kUploadTimeoutSeconds);
}

std::string RootHost::GetReportTitle() {
    const Handle<GameRoot> root = GameRoot::GetInstance();
    return root ? root->GetScripts().GetReportTitle() : "";
}

}  // namespace Lightfoot
