/*
 * Parses a JSON text into a tree of elements, working in UTF-16 units so that error positions
 * count in them too. ReadRoot chooses array or object; the two container methods call ReadElement
 * for their values, and it calls them again one level deeper. All methods share one index that
 * only moves forward, so each starts where the last one stopped, usually just behind the character
 * that selected it. Faults leave as exceptions, and the unique_ptr owners then free the partial
 * tree.
 */
#include "client/shell/json/json_convert.h"

#include "base/format.h"
#include "base/strings.h"
#include "base/utf.h"

namespace Lightfoot {
namespace {

constexpr int kEscapeDigits = 4;

/// All that Unicode classes as white space.
constexpr std::u16string_view kBlanks =
    u" \t\n\v\f\r\u0085\u00A0\u1680\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008\u2009\u200A"
    u"\u2028\u2029\u202F\u205F\u3000";

/// One reading of one text, by recursive descent.
class JsonReader {
public:
    explicit JsonReader(std::string_view source) : text(ToUtf16(source)) {}

    std::unique_ptr<JsonElement> ReadRoot() {
        ReadToNonBlankIndex();
        if (Take() == '[') {
            return AnalysisJsonArray(1);
        }
        return AnalysisJsonObject(1);
    }

private:
    std::unique_ptr<JsonObject> AnalysisJsonObject(int depth) {
        CheckDepth(depth);
        auto object = std::make_unique<JsonObject>();
        do {
            // The key has its own statement because the order in which arguments of one call are
            // evaluated is not fixed. A key is required in every round, so "{}" and a comma before
            // the closing brace both fail in ReadKey, which finds the brace where a quote must
            // stand.
            std::string key = ReadKey(*object);
            object->Add(std::move(key), ReadElement(depth));
        } while (ReadSeparator('}'));
        return object;
    }

    std::unique_ptr<JsonArray> AnalysisJsonArray(int depth) {
        CheckDepth(depth);
        auto array = std::make_unique<JsonArray>();
        do {
            ReadToNonBlankIndex();
            // Tested at the start of every round, which admits both "[]" and a trailing comma: in
            // "[1,2,]" ReadSeparator takes the last comma and returns true, and the next round
            // finds the bracket.
            if (Peek() == ']') {
                Take();
                break;
            }
            array->Add(ReadElement(depth));
        } while (ReadSeparator(']'));
        return array;
    }

    /// Reads a key and the colon behind it.
    std::string ReadKey(const JsonObject& object) {
        ReadToNonBlankIndex();
        if (Take() != '"') {
            FailAtTaken(Format("不能识别的字符“{0}”！应为“\"”", GetTaken()));
        }
        std::string key = ReadString();
        // A repeated key is refused before its value is read. Keys are compared as written, so a
        // letter and its Unicode escape count as different keys.
        if (object.ContainsKey(key)) {
            FailAtNext(Format("已经添加键值：“{0}”", key));
        }
        ReadToNonBlankIndex();
        if (Take() != ':') {
            FailUnrecognized();
        }
        return key;
    }

    /// True after a comma, false after the closing character.
    bool ReadSeparator(char16_t closing) {
        ReadToNonBlankIndex();
        const char16_t c = Take();
        if (c != ',' && c != closing) {
            FailUnrecognized();
        }
        return c == ',';
    }

    std::unique_ptr<JsonElement> ReadElement(int depth) {
        ReadToNonBlankIndex();
        const char16_t first = Take();
        if (first == '-' || IsAsciiDigit(first)) {
            return ReadJsonNumber();
        }
        switch (first) {
            case '"':
                return std::make_unique<JsonString>(ReadString());
            case '[':
                return AnalysisJsonArray(depth + 1);
            case '{':
                return AnalysisJsonObject(depth + 1);
            case 't':
            case 'f':
                ReadRestOfWord(first == 't' ? u"rue" : u"alse", "读取布尔值出错！");
                return std::make_unique<JsonBoolean>(first == 't');
            case 'n':
                ReadRestOfWord(u"ull", "读取null出错！");
                return std::make_unique<JsonNull>();
            default:
                FailAtTaken(Format("未知Element“{0}”应该为【[、{{、\"、true、false、null】", GetTaken()));
        }
    }

    void ReadRestOfWord(std::u16string_view rest, const char* message) {
        for (const char16_t expected : rest) {
            if (Take() != expected) {
                FailAtTaken(message);
            }
        }
    }

    std::string ReadString() {
        // The opening quote is already taken, so this is the first unit of the content.
        const size_t start = index;
        for (char16_t c = Take(); c != '"'; c = Take()) {
            if (c == '\n' || c == '\r') {
                FailAtTaken("传入的JSON字符串内容中不允许有换行！");
            }
            if (c == '\\') {
                // Steps over the escaped unit, so that an escaped quote does not end the string.
                SkipEscape();
            }
        }
        // The index now stands behind the closing quote, hence the minus one. For {"ab" the start
        // is 2 and the index 5, so the slice covers units 2 and 3.
        return Slice(start, index - 1);
    }

    void SkipEscape() {
        // Checked ahead of Take, so that a text ending in a backslash is reported with a position
        // instead of as Peek's plain runtime_error.
        if (index == text.size()) {
            FailAtTaken("未知的结尾！");
        }
        if (Take() != 'u') {
            return;
        }
        for (int i = 0; i < kEscapeDigits; ++i) {
            if (!JsonConvert::IsHex(Take())) {
                FailAtTaken("不是有效的Unicode字符！");
            }
        }
    }

    std::unique_ptr<JsonNumber> ReadJsonNumber() {
        // Steps back to the sign or digit that ReadElement has taken. The loop gathers digits and
        // dots and leaves the verdict to ParseDouble. An exponent is not gathered: "[1e5]" yields
        // 1, and ReadSeparator then fails on the "e".
        const size_t start = index - 1;
        while (IsAsciiDigit(Peek()) || Peek() == '.') {
            Take();
        }
        const std::optional<double> value = ParseDouble(Slice(start, index));
        if (!value) {
            FailAtNext("不能识别的数字类型！");
        }
        return std::make_unique<JsonNumber>(*value);
    }

    // When only blanks remain, the search gives npos, which is brought down to the text's size;
    // the next Peek then throws instead of reading out of bounds.
    void ReadToNonBlankIndex() { index = std::min(text.find_first_not_of(kBlanks, index), text.size()); }

    void CheckDepth(int depth) const {
        // The root is level 1, so 256 nested containers pass and the 257th fails, reported at its
        // opening bracket.
        if (depth > JsonConvert::kMaxDepth) {
            FailAtTaken(Format("JSON嵌套超过{0}层！", JsonConvert::kMaxDepth));
        }
    }

    char16_t Peek() const {
        if (index == text.size()) {
            throw std::runtime_error("the JSON text ends too soon");
        }
        return text[index];
    }

    char16_t Take() {
        const char16_t c = Peek();
        ++index;
        return c;
    }

    std::string Slice(size_t from, size_t to) const {
        return ToUtf8(std::u16string_view(text).substr(from, to - from));
    }

    std::string GetTaken() const { return Slice(index - 1, index); }

    [[noreturn]] void FailUnrecognized() const { FailAtTaken(Format("不能识别的字符“{0}”！", GetTaken())); }

    // Points at the unit taken last, so at least one must have been taken. FailAtNext points at
    // the one that would come next.
    [[noreturn]] void FailAtTaken(const std::string& message) const {
        throw JsonAnalysisException(message, static_cast<int>(index) - 1);
    }

    [[noreturn]] void FailAtNext(const std::string& message) const {
        throw JsonAnalysisException(message, static_cast<int>(index));
    }

    std::u16string text;
    size_t index = 0;
};

}  // namespace

std::unique_ptr<JsonElement> JsonConvert::AnalysisJson(std::string_view text) {
    return JsonReader(text).ReadRoot();
}

bool JsonConvert::IsHex(char16_t c) {
    return HexDigitValue(c) >= 0;
}

}  // namespace Lightfoot
