#include "client/shell/text/text_utilities.h"
#include "fuzz/support/fuzz_target.h"

namespace Lightfoot {
namespace {

/// The input is encoded first, so that every one gets past the Base64 check.
void Read(ByteSpan input) {
    DecodeUtility::UrlDecode(DecodeUtility::DecodeBase64(StringUtil::ToBase64Str(AsText(input)), "\x01\x02"));
}

std::vector<Bytes> MakeSeeds() {
    return {ToBytes("2xx$03灯")};
}

const FuzzTarget target("audit_answer", Read, MakeSeeds);

}  // namespace
}  // namespace Lightfoot
