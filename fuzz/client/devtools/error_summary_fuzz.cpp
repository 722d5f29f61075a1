/*
 * Reads arbitrary text as an error summary and writes the result back, so that the writer meets
 * the records that the reader lets through.
 */
#include "client/devtools/profiling/webgl_error_log_profile.h"
#include "fuzz/support/fuzz_target.h"

namespace Lightfoot {
namespace {

void Read(ByteSpan input) {
    WebGLErrorLogProfile::WriteSummary(WebGLErrorLogProfile::ReadSummary(AsText(input)));
}

std::vector<Bytes> MakeSeeds() {
    const std::string summary = WebGLErrorLogProfile::WriteSummary({
        {.timeStr = "【12:00:01.250-7】",
         .logMsg = "the shop failed\nwhile opening",
         .stackTrace = "at Shop\r",
         .reportTimes = 2},
        {.timeStr = "【ignore】【12:00:02.000-9】", .logMsg = "[Lua报错] lib/a.lua:3: boom", .reportTimes = 1},
    });
    // The handwritten seed has a padded count, a count that is no number and a row of two fields.
    return {ToBytes(summary), ToBytes("time,message,stacktrace,reportTimes\nt,m,s, 4 \nt,m,s,many\nt,m\n")};
}

const FuzzTarget target("error-summary", Read, MakeSeeds);

}  // namespace
}  // namespace Lightfoot
