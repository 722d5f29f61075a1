/*
 * Gives scripts their text helpers: decoding, MD5 digests, Base64, counting and number formatting.
 * Most are thin layers over the base library, with results narrowed to the types that scripts
 * expect. Invalid Base64 and unreadable files end in an exception, whereas a malformed escape in a
 * URL is simply kept as text.
 */
#include "client/shell/text/text_utilities.h"

#include <stdexcept>

#include "base/byte_reader.h"
#include "base/digest.h"
#include "base/files.h"
#include "base/format.h"
#include "base/log.h"
#include "base/strings.h"
#include "base/utf.h"
#include "client/shell/io/script_paths.h"

namespace Lightfoot {
namespace {

constexpr size_t kEscapeLength = 3;

/// The character code of the "%XX" that the text begins with, or -1.
int ReadEscape(std::string_view text) {
    if (text.size() < kEscapeLength || text[0] != '%') {
        return -1;
    }
    const int high = HexDigitValue(text[1]);
    const int low = HexDigitValue(text[2]);
    // Each digit fills four bits: "%4A" gives 4 << 4 | 10, which is 74, the letter J.
    return high < 0 || low < 0 ? -1 : high << 4 | low;
}

uint32_t GetDigestHead(ByteSpan data) {
    const Md5Digest digest = Md5(data);
    // Only the first four of the digest's sixteen bytes are used, so different inputs can share a
    // value.
    return ByteReader(digest).Read<uint32_t>();
}

}  // namespace

std::string DecodeUtility::DecodeBase64(std::string_view base64Str, std::string_view key) {
    // The decoding works on UTF-16 units, so the text and the key are both converted before they
    // are combined.
    std::u16string text = ToUtf16(StringUtil::FromBase64String(base64Str));
    if (text.empty() || key.empty()) {
        return {};
    }
    if (!IsAsciiDigit(text.front())) {
        Log::Error("Base64Decode fail:{0}", ToUtf8(text.substr(0, 1)));
        return {};
    }

    // The leading digit says how many filler units follow it. For '2' three units are erased, the
    // digit and two fillers; erase stops at the end if the text is shorter.
    const size_t fillerLength = text.front() - '0';
    text.erase(0, 1 + fillerLength);
    const std::u16string keyUnits = ToUtf16(key);
    for (size_t i = 0; i < text.size(); ++i) {
        // The key repeats when it is shorter than the text: with three units, unit 4 of the text
        // meets unit 1 of the key.
        text[i] ^= keyUnits[i % keyUnits.size()];
    }
    return ToUtf8(text);
}

std::string DecodeUtility::UrlDecode(std::string_view text) {
    std::string decoded;
    while (!text.empty()) {
        if (const int code = ReadEscape(text); code >= 0) {
            // The value is taken as a code point, so "%E9" becomes U+00E9.
            AppendCodePoint(decoded, static_cast<char32_t>(code));
            text.remove_prefix(kEscapeLength);
        } else {
            // A '%' without two hex digits after it is copied as it stands, and reading goes on at
            // the next character.
            decoded += text.front();
            text.remove_prefix(1);
        }
    }
    return decoded;
}

uint32_t MD5::GetMD5FromString(std::string_view data) {
    return GetDigestHead(AsBytes(data));
}

uint32_t MD5::GetMD5FromFile(std::string_view filePath) {
    const ScriptPath file = ResolveScriptRead("MD5.GetMD5FromFile", filePath);
    if (!file) {
        throw std::runtime_error("GetMD5FromFile fail:" + file.refusal);
    }
    const std::optional<Bytes> content = ReadFile(*file);
    if (!content) {
        throw std::runtime_error(Format("GetMD5FromFile fail:cannot read {0}", filePath));
    }
    return GetDigestHead(*content);
}

std::string MD52::GetMD5(std::string_view data) {
    return Md5Hex(AsBytes(data));
}

int StringUtil::GetCharacterCount(std::string_view text) {
    // Counts UTF-16 units, so a character beyond U+FFFF, such as most emoji, counts as two.
    return static_cast<int>(Utf16Length(text));
}

std::string StringUtil::ToBase64Str(std::string_view text) {
    return ToBase64(AsBytes(text));
}

std::string StringUtil::FromBase64String(std::string_view base64Str) {
    const std::optional<Bytes> bytes = FromBase64(base64Str);
    if (!bytes) {
        throw std::runtime_error("the text is not valid Base64");
    }
    return std::string(AsText(*bytes));
}

int StringUtiltiy::GetMatchStrCount(std::string_view content, std::string_view matchStr) {
    // Matches are the gaps between pieces: "a,b,c" split at "," gives three pieces and so two
    // matches.
    return static_cast<int>(Split(content, matchStr).size()) - 1;
}

std::string ConstStringPool::GetTimeIntern(int time) {
    // Pads to at least two digits, 5 to "05", while 123 stays whole; negative numbers are written
    // without padding.
    return time < 0 ? std::to_string(time) : Format("{0:00}", time);
}

}  // namespace Lightfoot
