#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/prelude.h"

namespace Lightfoot {

/// Knows which of the two content roots is current. It turns to the other when downloads keep failing, and probes the
/// primary until it answers again. It also remembers the content version across restarts. Main thread only.
class WebGLUpdateUrl {
public:
    /// The secondary root may be empty. The function tells the host of each new root.
    static void Init(std::string updateUrl1, std::string updateUrl2,
                     std::function<void(const std::string&)> setDataCDNFunc = {});
    static void Update();
    static void OnGameStop();

    static const std::string& GetUpdateUrl();
    static const std::string& UpdateUrl1();
    static const std::string& UpdateUrl2();

    /// A failure under a root that is no longer current is ignored.
    static void SwitchUpdateUrl(std::string_view failUrl);

    static void SetAssetVersion(std::string_view version);
    static const std::string& GetAssetVersion();

    /// Whether tables kept from the last login must be read again: while languages are in use, and until the
    /// init-config pack of this version has been read to its end.
    static bool IsAssetVersionChange();

    /// The reader of the init-config pack calls this after the last section.
    static void OnInitConfigRead();

    /// The URL without either root.
    static std::string GetRelativePath(std::string_view url);

    /// The position behind the root and its slashes; 0 for a URL under neither root.
    static size_t GetRelativePathIndex(std::string_view url);
};

}  // namespace Lightfoot
