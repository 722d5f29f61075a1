/*
 * Reads one text in two ways, as a shared summary and as separate rows, and writes the records of
 * both as one summary. The writer so meets records from either reader in a single list.
 */
#include "base/strings.h"
#include "client/devtools/profiling/webgl_lua_profile.h"
#include "fuzz/support/fuzz_target.h"

namespace Lightfoot {
namespace {

/// The same text as the shared summary that the service sends, and as the rows that the scripts return.
void Read(ByteSpan input) {
    const std::string_view text = AsText(input);
    std::vector<WebGLLuaProfile::LuaRecordItem> records = WebGLLuaProfile::ReadSummary(text);
    std::vector<std::string> rows;
    // Only '\n' separates here, so a carriage return stays at the end of its row and reaches
    // ReadRows.
    for (const std::string_view row : Split(text, '\n')) {
        rows.emplace_back(row);
    }
    for (WebGLLuaProfile::LuaRecordItem& row : WebGLLuaProfile::ReadRows(rows)) {
        records.push_back(std::move(row));
    }
    WebGLLuaProfile::WriteSummary(records);
}

std::vector<Bytes> MakeSeeds() {
    // The second record has a negative cost and the largest 32-bit count, to which nothing can be
    // added without overflow.
    const std::string summary = WebGLLuaProfile::WriteSummary({
        {.tag = "ui",
         .name = "Shop.Open",
         .costTime = 2,
         .totalCostTime = 1,
         .costMem = 3,
         .totalCostMem = 9,
         .totalCount = 4,
         .reportTimes = 7},
        {.tag = "【ignore】net", .name = "Net.Poll", .costTime = -1, .totalCount = 2147483647},
    });
    return {ToBytes(summary), ToBytes("ui,Bag.Fill, 6 ,7,8,9,10\r\nui,Bag.Sort,1,2,x,4,5\n\n")};
}

const FuzzTarget target("lua-summary", Read, MakeSeeds);

}  // namespace
}  // namespace Lightfoot
