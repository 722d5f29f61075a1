#pragma once

#include <string>
#include <vector>

#include "client/shell/profiling/webgl_base_profile.h"

namespace Lightfoot {

/// One file of a report that has several.
struct ReportFile {
    std::string namePattern;  ///< "{0}" stands for the title.
    std::string content;
    std::string contentType;
};

/// Uploads the files one after another, each from the completion of the one before, whatever its outcome. The
/// callback hears the first failure, or the last success, so that no failed file reads as success.
void UploadInTurn(std::vector<ReportFile> files, ReportCallback callback);

}  // namespace Lightfoot
