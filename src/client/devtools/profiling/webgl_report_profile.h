#pragma once

#include <string>
#include <string_view>

#include "client/shell/profiling/webgl_base_profile.h"

namespace Lightfoot {

/// The shape that most collecting profiles share: Start opens it, Stop closes it and uploads one CSV table, and the
/// summary gets a section that names the profile. A subclass records through its hooks and writes the table. Main
/// thread only.
class WebGLReportProfile : public WebGLBaseProfile {
public:
    void Start() override { isOpen = true; }
    void Stop(ReportCallback callback) override;
    void GenerateReport(std::string& summary, ReportCallback callback) override;

    /// Uploads whatever the records hold, open or not.
    void Report(ReportCallback callback);

    /// The table as it would be uploaded now.
    virtual std::string BuildReport() const = 0;

protected:
    /// "{0}_ab.csv" and "【Res-AssetBundle】", for instance: the file name's "{0}" stands for the report title.
    WebGLReportProfile(std::string_view fileName, std::string_view sectionTitle)
        : fileName(fileName), sectionTitle(sectionTitle) {}

private:
    std::string_view fileName;
    std::string_view sectionTitle;
};

}  // namespace Lightfoot
