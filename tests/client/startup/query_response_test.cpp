/*
 * Checks the decisions that startup takes from the server's answer: the asset version, the
 * directory for the device, the reason for a refusal and the offer of a newer package. All are
 * functions of their arguments, so the tests need neither a client nor a server. Refusals and
 * package offers start from a parsed QueryResponse, while versions and roots are passed as plain
 * values.
 */
#include "client/startup/query_response.h"

#include "client/startup/package_update.h"

namespace Lightfoot {
namespace {

TEST(QueryResponseTest, TheAssetVersionIsTheChosenAlternativeUpToItsUnderscore) {
    using enum VersionSource;
    for (const VersionSource source : {Answer, File}) {
        EXPECT_EQ(ChooseAssetVersion("120_57|121_57", false, source), "120");
        EXPECT_EQ(ChooseAssetVersion("120_57|121_57", true, source), "121");
        EXPECT_EQ(ChooseAssetVersion("120_57", true, source), "120");
        // A missing underscore, nothing before it, or a slash or backslash in the version gives
        // none.
        for (const char* text : {"", "_57", "120", "|1_1", "../x_1", "a/b_1", "a\\b_1"}) {
            EXPECT_EQ(ChooseAssetVersion(text, false, source), std::nullopt) << text;
        }
        // A bad second alternative does not fall back to the first, although 120 would do.
        for (const char* text : {"120_57|", "120_5|../x"}) {
            EXPECT_EQ(ChooseAssetVersion(text, true, source), std::nullopt) << text;
        }
    }
    // The answer's text is judged whole, the file's by the alternative that it chooses.
    EXPECT_EQ(ChooseAssetVersion("120_57|121", true, Answer), "121");
    // The chosen 121 has no underscore of its own. The whole text has one, which is enough for
    // Answer but not for File.
    EXPECT_EQ(ChooseAssetVersion("120_57|121", true, File), std::nullopt);
    EXPECT_EQ(ChooseAssetVersion("_57|121_57", true, Answer), std::nullopt);
    EXPECT_EQ(ChooseAssetVersion("_57|121_57", true, File), "121");
}

TEST(QueryResponseTest, ARootLeadsToTheDevicesVariant) {
    EXPECT_EQ(UpdateUrlFormat("", {.useDxt = true, .isMobileWeb = true}), "");
    EXPECT_EQ(UpdateUrlFormat("http://a/Web/", {.useDxt = true}), "http://a/Web/dxt");
    EXPECT_EQ(UpdateUrlFormat("http://a/Web/", {}), "http://a/Web/PC");
    EXPECT_EQ(UpdateUrlFormat("http://a/Web", {.isMobileWeb = true}), "http://a/Web/Mobile");
}

TEST(QueryResponseTest, ARefusalSaysWhy) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"<html>", "Query解析失败"},
        {"[1]", "Query解析失败"},
        {R"({"ret": "login block", "msg": {"ip": "", "device": "d7"}})", "您的设备已被封禁,设备为:d7"},
        {R"({"ret": "login block", "msg": "none"})", "您的设备已被封禁"},
        {R"({"ret": "ok"})", R"(更新url获取失败：{"ret": "ok"})"},
    };
    for (const auto& [content, reason] : cases) {
        // The content is passed again because a refusal without a url quotes it in full.
        EXPECT_EQ(QueryResponse::Parse(content).FindRefusal(content), reason);
    }
}

TEST(QueryResponseTest, APackageIsNewerByItsDigitsAndReachesTheHostAsJson) {
    const auto offer = [](std::string_view version) {
        return QueryResponse::Parse(
            R"({"param_list": {"switch_list": {"update_package": true}}, "version_info": {"package_info": {)"
            R"("url": "http:\/\/a\/b", "md5": "ff", "name": "轻功", "size": 52428800, "version": ")" +
            std::string(version) + R"("}}})");
    };
    // The parts compare as numbers: 10 is more than 3, although "1.2.10" sorts before "1.2.3" as
    // text.
    EXPECT_EQ(MakeUpdateApkData(offer("1.2.10"), "1.2.3"),
              R"({"ApkUrl":"http://a/b","ApkMD5":"ff","ApkVersion":"1.2.10","ApkName":"轻功","ApkDesc":"",)"
              R"("ApkSize":52428800,"Msg":"","ClearCache":false})");
    EXPECT_EQ(MakeUpdateApkData(offer("1.9"), "1.10"), std::nullopt);
    // A part that is no number throws instead of counting as older.
    EXPECT_THROW(MakeUpdateApkData(offer("2.beta"), "1.0"), std::runtime_error);
}

}  // namespace
}  // namespace Lightfoot
