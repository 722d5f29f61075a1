#pragma once

#include "client/loading/webgl_load_interface.h"

namespace Lightfoot {

/// What the root answers the loading services. Only mini-game hosts keep a file cache of their own, so here nothing is
/// ever found in it. It has no state of its own, so an upload may outlast the root that asked for it.
class RootHost final : public IWebGLLoad {
public:
    static RootHost& Get();

    bool IsExistABInWxCache(std::string_view, std::string_view) override { return false; }
    bool IsExistFileInWxCache(std::string_view) override { return false; }
    bool IsExistLzmaDecompressInWxCache(std::string_view path, int& fileSize) override;
    Handle<AssetBundle> TryLoadABInWxCache(std::string_view, std::string_view, std::string_view, bool, int) override {
        return {};
    }
    int TryLoadBytesInWxCache(std::string_view, SharedBuffer&) override { return 0; }
    int TryLoadLzmaDecompressInWxCache(std::string_view, SharedBuffer&) override { return 0; }
    void WriteDecompressLzmaBytesInWxCache(std::string_view, std::string_view, const SharedBuffer&) override {}

    /// Posts the file to GameRoot::ReportUrl. Without one it logs, and fails in the next frame.
    void UploadFile(std::string_view fileName, std::string_view content, std::string_view contentType,
                    UploadCallback callback) override;
    std::string GetReportTitle() override;
};

}  // namespace Lightfoot
