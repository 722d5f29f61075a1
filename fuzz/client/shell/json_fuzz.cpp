#include "client/shell/json/json_convert.h"
#include "fuzz/support/fuzz_target.h"

namespace Lightfoot {
namespace {

void Read(ByteSpan input) {
    try {
        JsonConvert::AnalysisJson(AsText(input))->ToString();
    } catch (const std::runtime_error&) {
        // The reader's way of refusing a text.
    }
}

std::vector<Bytes> MakeSeeds() {
    return {ToBytes(R"({"ret":0,"list":[true,false,null,-1.5,],"msg":{"text":"灯\"\u00e9"}})"), ToBytes("[[]]")};
}

const FuzzTarget target("json", Read, MakeSeeds);

}  // namespace
}  // namespace Lightfoot
