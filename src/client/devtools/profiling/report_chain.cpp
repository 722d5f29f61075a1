/*
 * Uploads a list of files strictly one at a time and reports a single outcome. UploadInTurn moves
 * the files into a shared Chain, and each completion either calls UploadNext again or ends with
 * the callback.
 */
#include "client/devtools/profiling/report_chain.h"

#include <memory>

#include "client/shell/profiling/webgl_profiles.h"

namespace Lightfoot {
namespace {

// Owned jointly by the pending completions, so it lives until the last upload has ended.
struct Chain {
    std::vector<ReportFile> files;
    size_t next = 0;
    ReportCallback callback;
    bool isFailed = false;
    std::string failure;
};

void UploadNext(const std::shared_ptr<Chain>& chain) {
    // The index moves on before the upload begins, so a completion that runs at once already sees
    // the next file.
    const ReportFile& file = chain->files[chain->next++];
    WebGLProfiles::UploadReport(file.namePattern, file.content, file.contentType,
                                [chain](bool success, const std::string& text) {
                                    // Only the first failure is kept. If the second of three files
                                    // fails and the third succeeds, the callback gets false with
                                    // the second file's message.
                                    if (!success && !chain->isFailed) {
                                        chain->isFailed = true;
                                        chain->failure = text;
                                    }
                                    if (chain->next < chain->files.size()) {
                                        UploadNext(chain);
                                        return;
                                    }
                                    if (chain->callback) {
                                        const bool allSucceeded = !chain->isFailed;
                                        chain->callback(allSucceeded, allSucceeded ? text : chain->failure);
                                    }
                                });
}

}  // namespace

void UploadInTurn(std::vector<ReportFile> files, ReportCallback callback) {
    if (files.empty()) {
        if (callback) {
            callback(true, "");
        }
        return;
    }
    UploadNext(std::make_shared<Chain>(Chain{.files = std::move(files), .callback = std::move(callback)}));
}

}  // namespace Lightfoot
