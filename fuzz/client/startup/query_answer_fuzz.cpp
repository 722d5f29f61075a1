/*
 * Fuzzes the reading of the query answer at start-up: the input is parsed and, unless it counts as
 * a refusal, its update address, version text and package offer go through the code that handles
 * them.
 */
#include "client/startup/package_update.h"
#include "client/startup/query_response.h"
#include "fuzz/support/fuzz_target.h"

namespace Lightfoot {
namespace {

void Read(ByteSpan input) {
    const QueryResponse answer = QueryResponse::Parse(AsText(input));
    if (answer.FindRefusal(AsText(input))) {
        return;
    }
    UpdateUrlFormat(answer.GetUrl("param_list/update_url"), {.isMobileWeb = true});
    // The same version text is tried under both sources, since the source takes part in the
    // choice.
    for (const VersionSource source : {VersionSource::Answer, VersionSource::File}) {
        ChooseAssetVersion(answer.GetVersionText(), true, source);
    }
    try {
        // Only a runtime_error counts as a refusal; any other exception gets out and is a fault.
        MakeUpdateApkData(answer, "1.0");
    } catch (const std::runtime_error&) {
        // The way in which a faulty offer is refused.
    }
}

std::vector<Bytes> MakeSeeds() {
    return {ToBytes(R"({"ret":"login block","msg":{"ip":"","device":"d"}})"),
            ToBytes(R"({"param_list":{"update_url":"http:\/\/a\/Web","switch_list":{"update_package":true}},)"
                    R"("version_info":{"assets_info":{"version":"1_2|3_4"},)"
                    R"("package_info":{"version":"1.2","url":"u","md5":"m","size":7}}})")};
}

const FuzzTarget target("query_answer", Read, MakeSeeds);

}  // namespace
}  // namespace Lightfoot
