#pragma once

#include <string>
#include <vector>

#include "cook/content/content_build.h"

namespace Lightfoot::Cook {

/// The outcome of a cook. Unless `errors` is empty, the rest is of no use.
struct CookedContent {
    /// A digest of the content.
    std::string assetVersion;
    /// Static files for any web server.
    FileSet server;
    /// What is installed with the client.
    FileSet package;
    std::vector<CookError> errors;
    /// What the sources hold that the cook leaves out, each as "file: field: cause", with errors or without.
    std::vector<std::string> warnings;

    /// Brings OUT/server and OUT/package up to date. A server may go on serving meanwhile: the new version is announced
    /// only when its files are there, and the old files go after that. Throws CookError.
    void Write(const Path& out) const;
};

/// Main thread only, with the engine running and the client's classes registered.
CookedContent CookContent(const SourceTree& sources, CookCache& cache, const Progress& progress = {});

}  // namespace Lightfoot::Cook
