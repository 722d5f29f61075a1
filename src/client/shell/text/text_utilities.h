#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/prelude.h"

namespace Lightfoot {

/// Undoes the two encodings on the answer to the audit query.
class DecodeUtility {
public:
    /// The decoded text is a digit n, n filler characters, then UTF-16 units XORed with the repeated key. Gives the
    /// empty string when nothing follows the filler or the key is empty. Throws when the text is not Base64.
    static std::string DecodeBase64(std::string_view base64Str, std::string_view key);

    /// Each "%XX" becomes the one character of that code; the bytes of a UTF-8 sequence are not combined.
    static std::string UrlDecode(std::string_view text);
};

/// The first four bytes of an MD5 digest, as a little-endian number.
class MD5 {
public:
    static uint32_t GetMD5FromString(std::string_view data);

    /// Of a file in the data folder or the package (see ResolveScriptRead). Throws for any other path, and when the
    /// file cannot be read.
    static uint32_t GetMD5FromFile(std::string_view filePath);
};

/// A whole MD5 digest, as 32 lower-case digits.
class MD52 {
public:
    static std::string GetMD5(std::string_view data);
};

/// Lengths and Base64 for the scripts and the channel agent.
class StringUtil {
public:
    /// In UTF-16 units.
    static int GetCharacterCount(std::string_view text);
    static std::string ToBase64Str(std::string_view text);

    /// Throws when the text is not Base64.
    static std::string FromBase64String(std::string_view base64Str);
};

/// Counting for the error-log report.
class StringUtiltiy {
public:
    /// Occurrences that do not overlap. An empty `matchStr` never occurs.
    static int GetMatchStrCount(std::string_view content, std::string_view matchStr);
};

/// The numbers of time stamps.
class ConstStringPool {
public:
    /// Two digits from 0 to 99, plain decimal otherwise.
    static std::string GetTimeIntern(int time);
};

}  // namespace Lightfoot
