#include <gmock/gmock.h>

#include "client/shell/json/json_convert.h"
#include "client/shell/json/json_util.h"

namespace Lightfoot {
namespace {

TEST(JsonConvertTest, ReadsItsOwnDialect) {
    const std::pair<const char*, const char*> cases[] = {
        {R"( {"b" : [true, false, null, "x"], "a": {"c": -0.5}} tail)",
         R"({"b":[true,false,null,"x"],"a":{"c":-0.5}})"},
        {"[1,007,100000000000000000000,]", "[1,7,1E+20]"},
        {"\u3000[ ]", "[]"},
        {R"(["a\"\n\u00e9灯"])", R"(["a\"\n\u00e9灯"])"},
        {R"(x"a":1})", R"({"a":1})"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(JsonConvert::AnalysisJson(text)->ToString(), expected);
    }
}

TEST(JsonConvertTest, SaysWhatIsWrongAndWhere) {
    const std::tuple<std::string, const char*, int> cases[] = {
        {"{}", "不能识别的字符“}”！应为“\"”", 1},
        {R"({"a":1,"a":2})", "已经添加键值：“a”", 10},
        {R"({"灯" 1})", "不能识别的字符“1”！", 5},
        {"[1e5]", "不能识别的字符“e”！", 2},
        {"[+1]", "未知Element“+”应该为【[、{、\"、true、false、null】", 1},
        {"[\"a\n\"]", "传入的JSON字符串内容中不允许有换行！", 3},
        {"[\"\\u00g1\"]", "不是有效的Unicode字符！", 6},
        {"[\"\\", "未知的结尾！", 2},
        {"[tru]", "读取布尔值出错！", 4},
        {"[nil]", "读取null出错！", 2},
        {"[1.2.3]", "不能识别的数字类型！", 6},
        {std::string(100'000, '['), "JSON嵌套超过256层！", 256},
    };
    for (const auto& [text, message, index] : cases) {
        try {
            JsonConvert::AnalysisJson(text);
            ADD_FAILURE() << text;
        } catch (const JsonAnalysisException& error) {
            EXPECT_STREQ(error.what(), message);
            EXPECT_EQ(error.Index, index) << message;
        }
    }
}

TEST(JsonConvertTest, FailsWhereverTheTextIsCut) {
    const std::string text = R"( {"a":[1.5,true,"\u00e9"],"b":null})";
    for (size_t size = 0; size < text.size(); ++size) {
        EXPECT_THROW(JsonConvert::AnalysisJson(text.substr(0, size)), std::runtime_error) << size;
    }
}

TEST(JsonElementTest, ComparesByValueAndFollowsKeys) {
    const auto tree = JsonConvert::AnalysisJson(R"({"a":{"list":[1,2]},"b":"x"})");
    const auto reordered = JsonConvert::AnalysisJson(R"({"b":"x","a":{"list":[1,2]}})");
    EXPECT_TRUE(tree->Equals(*reordered));
    EXPECT_EQ(tree->GetHashCode(), reordered->GetHashCode());
    EXPECT_FALSE(tree->Equals(*JsonConvert::AnalysisJson(R"({"a":{"list":[1,2,3]},"b":"x"})")));

    const JsonObject& object = *tree->As<JsonObject>();
    EXPECT_EQ(object.GetValue("b", "list"), nullptr);
    EXPECT_EQ(object.GetArrayValue("a", "list")->IndexOf(JsonNumber(2)), 1);
}

TEST(JsonUtilTest, DecodesAnArrayOfStrings) {
    EXPECT_THAT(*JsonUtil::FromJson(R"(["a\"", "\u706f"])"), testing::ElementsAre("a\"", "灯"));
    EXPECT_FALSE(JsonUtil::FromJson("null"));
    EXPECT_ANY_THROW(JsonUtil::FromJson("[1]"));
}

}  // namespace
}  // namespace Lightfoot
