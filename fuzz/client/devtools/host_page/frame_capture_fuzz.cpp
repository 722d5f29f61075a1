/*
 * Analyses an arbitrary frame capture with a fresh profile and requires the report to open with
 * its summary heading, however damaged the capture is.
 */
#include "base/errors.h"
#include "base/strings.h"
#include "client/devtools/profiling/webgl_frame_debug_profile.h"
#include "fuzz/support/fuzz_target.h"

namespace Lightfoot {
namespace {

/// The command names on the first line, the capture after it.
void ReadCapture(ByteSpan input) {
    const std::string_view text = AsText(input);
    const size_t lineEnd = std::min(text.find('\n'), text.size());
    WebGLFrameDebugProfile profile;
    profile.SetFrameDebugGLCmdNames(text.substr(0, lineEnd));
    // The clamp matters when there is no line break: for "ab" lineEnd is 2, and substr(3) would
    // throw, so the capture starts at 2 and is empty.
    profile.AnalyzeFrameDebugData(text.substr(std::min(lineEnd + 1, text.size())));
    Require(profile.BuildReport().starts_with("【FrameDebug汇总分析】\n"), "The report lost its summary");
}

std::vector<Bytes> MakeSeeds() {
    return {ToBytes("a b _glUseProgram _glDrawElements\n10000;1000;1001;2,1;0;3;1002;2,4;1,x;3;1004;1005"),
            ToBytes("  _glDrawElements\n1000;;2,1,2;-5;99;x,y;1005;1000")};
}

const FuzzTarget target("frame_capture", ReadCapture, MakeSeeds);

}  // namespace
}  // namespace Lightfoot
