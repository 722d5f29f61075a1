#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/handle.h"
#include "client/loading/memory/webgl_shared_buffers.h"

namespace Vellum {
class AssetBundle;
}

namespace Lightfoot {

/// What the loading services ask of the program around them: the file cache that some hosts keep, and the upload of
/// reports. The root implements it and installs itself as WebGLLoadUtility::iWebglLoad.
class IWebGLLoad {
public:
    using UploadCallback = std::function<void(bool isSuccess, const std::string& info)>;

    virtual bool IsExistABInWxCache(std::string_view bundleName, std::string_view md5) = 0;
    virtual bool IsExistFileInWxCache(std::string_view path) = 0;
    virtual bool IsExistLzmaDecompressInWxCache(std::string_view path, int& fileSize) = 0;
    virtual Handle<AssetBundle> TryLoadABInWxCache(std::string_view bundleName, std::string_view md5,
                                                   std::string_view extension, bool isLua, int size) = 0;

    /// These two fill the buffer and return the number of bytes, or 0.
    virtual int TryLoadBytesInWxCache(std::string_view path, SharedBuffer& buffer) = 0;
    virtual int TryLoadLzmaDecompressInWxCache(std::string_view path, SharedBuffer& buffer) = 0;

    virtual void WriteDecompressLzmaBytesInWxCache(std::string_view bundleName, std::string_view md5,
                                                   const SharedBuffer& buffer) = 0;

    virtual void UploadFile(std::string_view fileName, std::string_view content, std::string_view contentType,
                            UploadCallback callback) = 0;
    virtual std::string GetReportTitle() = 0;

protected:
    ~IWebGLLoad() = default;
};

}  // namespace Lightfoot
