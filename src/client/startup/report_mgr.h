#pragma once

#include <string>
#include <string_view>

#include "base/prelude.h"

namespace Lightfoot {

class QueryResponse;

/// Tells the operators how far a client gets, in one line for each step. A report is posted once, to the address in
/// the query answer, and nobody waits for it. Main thread only.
class ReportMgr {
public:
    /// The answer outlasts a restart, so that a query that then fails can still be reported.
    static void SetQueryTab(QueryResponse answer);

    /// Without an address it logs, and sends nothing.
    static void Step(int stepId);

    static std::string GetReportUrl();
    static std::string GetDeviceID();
    static std::string GetReportPlatName() { return "android_app"; }

    /// The first four bytes as a little-endian number.
    static int32_t StrToInt32(std::string_view text);
};

}  // namespace Lightfoot
