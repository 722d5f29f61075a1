#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/files.h"

namespace Lightfoot {

/// Reads packaged files that the build has scrambled with a key. That only keeps them from casual eyes. With no key,
/// which is the default, every operation answers as if there were no such file. Main thread only.
class EncryptMgr {
public:
    /// Takes the build's key text. An empty or malformed one switches encryption off.
    static void InitEncryptKey(std::string_view keyText);

    /// Reads decimal bytes between commas. Empty when a part is anything else.
    static Bytes CalcEncryptKey(std::string_view text);
    static bool IsEncryptAsset();

    /// Scrambles a whole file, or undoes that.
    static void ApplyKey(std::span<uint8_t> content, ByteSpan key);

    /// Empty when the file cannot be read.
    static std::string ReadEncryptFile(const Path& path);

    /// The path of a plain copy of a packaged file, made on first use. Empty when there can be none.
    static Path DecryptAgentAssets(const Path& path);
};

}  // namespace Lightfoot
