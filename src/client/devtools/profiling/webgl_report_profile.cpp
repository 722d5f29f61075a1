#include "client/devtools/profiling/webgl_report_profile.h"

#include "client/shell/profiling/webgl_profiles.h"

namespace Lightfoot {

void WebGLReportProfile::Stop(ReportCallback callback) {
    isOpen = false;
    Report(std::move(callback));
}

void WebGLReportProfile::Report(ReportCallback callback) {
    WebGLProfiles::UploadReport(fileName, BuildReport(), "application/csv", std::move(callback));
}

void WebGLReportProfile::GenerateReport(std::string& summary, ReportCallback callback) {
    // The upload may end after a restart has discarded this profile; the summary is the caller's and outlives it.
    Report([profile = Handle<WebGLReportProfile>(this), &summary, callback = std::move(callback)](
               bool success, const std::string& info) {
        if (profile) {
            summary += '\n';
            summary += profile->sectionTitle;
            // No analysis of these tables is written yet.
            summary += "\n待完善\n";
        }
        if (callback) {
            callback(success, info);
        }
    });
}

}  // namespace Lightfoot
