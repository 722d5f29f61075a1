#include "base/digest.h"

#include <fmt/format.h>
#include <lzma.h>
#include <openssl/evp.h>

#include <algorithm>

#include "base/crc32_folding.h"
#include "base/errors.h"
#include "base/strings.h"

namespace Base {
namespace {

constexpr size_t kBytesPerGroup = 3;
constexpr size_t kDigitsPerGroup = 4;
constexpr size_t kMaxPadding = 2;

}  // namespace

std::string ToHex(ByteSpan bytes) {
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

Md5Digest Md5(ByteSpan bytes) {
    Md5Digest digest{};
    const int done = EVP_Digest(bytes.data(), bytes.size(), digest.data(), nullptr, EVP_md5(), nullptr);
    Require(done == 1, "this system's OpenSSL offers no MD5");
    return digest;
}

std::string Md5Hex(ByteSpan bytes) {
    return ToHex(Md5(bytes));
}

uint32_t Crc32(ByteSpan bytes, uint32_t crc) {
    // Whole bundles are checked as they open, and folding takes about a tenth of the table's time.
    static const bool canFold = CanFoldCrc32();
    constexpr size_t kLeastToFold = 64;
    if (canFold && bytes.size() >= kLeastToFold) {
        uint32_t state = ~crc;
        const size_t used = FoldCrc32(bytes.data(), bytes.size(), state);
        crc = ~state;
        bytes = bytes.subspan(used);
    }
    return lzma_crc32(bytes.data(), bytes.size(), crc);
}

std::string ToBase64(ByteSpan bytes) {
    std::string text((bytes.size() + kBytesPerGroup - 1) / kBytesPerGroup * kDigitsPerGroup, '\0');
    EVP_EncodeBlock(reinterpret_cast<uint8_t*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    return text;
}

std::optional<Bytes> FromBase64(std::string_view text) {
    std::string digits(text);
    std::erase_if(digits, [](char c) { return kWhiteSpace.find(c) != std::string_view::npos; });
    const std::string_view unpadded = TrimEnd(digits, "=");
    const size_t padding = digits.size() - unpadded.size();
    if (digits.size() % kDigitsPerGroup != 0 || padding > kMaxPadding || Contains(unpadded, "=")) {
        return std::nullopt;
    }

    // OpenSSL decodes whole groups, with a zero byte for each padding sign.
    Bytes bytes(digits.size() / kDigitsPerGroup * kBytesPerGroup);
    const int size =
        EVP_DecodeBlock(bytes.data(), reinterpret_cast<const uint8_t*>(digits.data()), static_cast<int>(digits.size()));
    if (std::cmp_not_equal(size, bytes.size())) {
        return std::nullopt;
    }
    bytes.resize(bytes.size() - padding);
    return bytes;
}

}  // namespace Base
