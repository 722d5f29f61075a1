#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/bytes.h"
#include "client/loading/load_types.h"

namespace Lightfoot {

struct RSceneData;

/// Knows the scene data files that the server offers, and keeps each once it is downloaded and parsed: across
/// restarts too, until the content changes. Main thread only.
class RSceneDatas {
public:
    /// A file's name on the server is this, followed by the scene's name.
    static constexpr std::string_view kFolder = "scenes/map/";

    /// One row of the table in the init-config pack.
    struct Row {
        int32_t nameStrId = 0;
        int32_t md5StrId = 0;
        int32_t byteSize = 0;
    };

    /// The data is null after a failure.
    using Completion = std::function<void(bool isSuccess, const std::shared_ptr<const RSceneData>& data)>;

    /// Forgets the running downloads without calling them back.
    static void OnGameStop();

    /// A table that is cut short is logged and used as far as it goes, so the answer is always true.
    static bool ReadDataInBuffer(ByteSpan section);

    /// Null until it has been downloaded.
    static std::shared_ptr<const RSceneData> TryGetSceneData(std::string_view sceneName);

    /// Joins a download that is running, and answers at once for a scene that is parsed or unknown.
    static void DownloadSceneData(std::string_view sceneName, LoadPriority loadPriority, Completion complete);
    static void StealDownload(std::string_view sceneName, std::function<void(const std::string&, bool)> callback);
};

template <class Archive>
void Fields(Archive& archive, RSceneDatas::Row& row) {
    archive.Value("nameStrId", row.nameStrId);
    archive.Value("md5StrId", row.md5StrId);
    archive.Value("byteSize", row.byteSize);
}

}  // namespace Lightfoot
