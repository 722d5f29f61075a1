#pragma once

#include <functional>
#include <string>

#include "client/shell/profiling/webgl_base_profile.h"

namespace Lightfoot {

/// The scripts measure their calls into the bindings themselves; this starts and stops their recording and uploads
/// the table that they return, as it stands, as "{0}_scriptWrap.csv". Until the game has started and bound the
/// scripts' actions, starting does nothing and stopping uploads an empty table. Main thread only.
class WebGLScriptWrapProfiles final : public WebGLBaseProfile {
public:
    using StartScriptWrapAction = std::function<void()>;
    using StopScriptWrapAction = std::function<std::string()>;

    void SetLuaAction(StartScriptWrapAction start, StopScriptWrapAction stop);

    void Start() override;
    void Stop(ReportCallback callback) override;

    static void ReportMsg(const std::string& content, ReportCallback callback);

private:
    StartScriptWrapAction startScriptWrapAction;
    StopScriptWrapAction stopScriptWrapAction;
};

}  // namespace Lightfoot
