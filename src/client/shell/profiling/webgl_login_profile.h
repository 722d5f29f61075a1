#pragma once

#include "client/shell/profiling/webgl_base_profile.h"

namespace Lightfoot {

/// Has the login-step log record, and uploads it. The log stays open after a stop; only a restart empties it. Main
/// thread only.
class WebGLLoginProfile final : public WebGLBaseProfile {
public:
    void Start() override;
    void Stop(ReportCallback callback) override;
    void GenerateReport(std::string& summary, ReportCallback callback) override;
    void OnGameStop() override;

private:
    static void Report(ReportCallback callback);
};

}  // namespace Lightfoot
