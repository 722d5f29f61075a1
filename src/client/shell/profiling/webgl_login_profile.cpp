/*
 * Opens the login log on start and uploads its text on stop or when a summary is generated. Both
 * uploads go through Report, which builds the text at that moment.
 */
#include "client/shell/profiling/webgl_login_profile.h"

#include "client/shell/logs/webgl_login_log.h"
#include "client/shell/profiling/webgl_profiles.h"

namespace Lightfoot {

void WebGLLoginProfile::Start() {
    isOpen = true;
    WebGLLoginLog::Open();
}

void WebGLLoginProfile::Stop(ReportCallback callback) {
    isOpen = false;
    Report(std::move(callback));
}

void WebGLLoginProfile::GenerateReport(std::string& summary, ReportCallback callback) {
    // After a restart has discarded this profile the summary belongs to another analysis.
    Report([profile = Handle<WebGLLoginProfile>(this), &summary, callback = std::move(callback)](
               bool success, const std::string& text) {
        // The section is added whether or not the upload succeeded.
        if (profile) {
            summary += "\n【Login】\n待完善\n";
        }
        // The callback runs even when the profile is gone, so whoever waits for this report still
        // gets an answer.
        callback(success, text);
    });
}

void WebGLLoginProfile::OnGameStop() {
    WebGLLoginLog::OnGameStop();
}

void WebGLLoginProfile::Report(ReportCallback callback) {
    WebGLProfiles::UploadReport("{0}_login_alllog.txt", WebGLLoginLog::BuildReportText(), "application/txt",
                                std::move(callback));
}

}  // namespace Lightfoot
