/*
 * Parses arbitrary text as one record of host statistics and checks the field count of a record
 * that was accepted.
 */
#include "base/errors.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "client/devtools/profiling/webgl_gl_render_info_profile.h"
#include "fuzz/support/fuzz_target.h"

namespace Lightfoot {
namespace {

/// A record is taken only with all of its 17 fields.
void ReadRecord(ByteSpan input) {
    const std::string_view text = AsText(input);
    // The check runs one way: a refusal passes, even of a text with 17 fields.
    if (const auto fields = WebGLGLRenderInfoProfile::ParseRecord(text)) {
        Require(CountOf(Split(text, '|')) >= WebGLGLRenderInfoProfile::kRecordFieldCount,
                "A record of fewer fields was taken");
    }
}

std::vector<Bytes> MakeSeeds() {
    // The last seed has a negative number, spaces around numbers and a carriage return at its end.
    return {ToBytes("1048576|0|600|90000|2400|300|60000|1200|100|20000|400|150|9000|600|50|1000|200"),
            ToBytes("0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0"), ToBytes("-1| 2|3 |4|5|6|7|8|9|10|11|12|13|14|15|16|17\r")};
}

const FuzzTarget target("host_statistics", ReadRecord, MakeSeeds);

}  // namespace
}  // namespace Lightfoot
