#pragma once

#include <gmock/gmock.h>

#include <map>

#include "client/loading/bundles/rgui_asset_bundle.h"
#include "client/loading/download/webgl_load_utility.h"
#include "serve/http_server.h"
#include "tests/support/engine_test.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace Lightfoot {

/// The two roots of a client's files, which must be there before its engine starts.
struct ClientFolders {
    TempFolder package;

    /// The persistent root is its folder "data", so that a file which escapes can be seen.
    TempFolder device;
};

/// The download layer by itself, with two content roots on one real server.
class DownloadTest : protected ClientFolders, public EngineTest {
protected:
    using BundleSource = WebGLLoadUtility::BundleSource;
    using FaultKind = Serve::FaultKind;

    struct Delivery {
        BundlePtr bundle;
        LoadResult result = LoadResult::Succ;
    };

    static constexpr const char* kPrimary = "/one/game/assets";
    static constexpr const char* kSecondary = "/two/game/assets";

    DownloadTest();
    void TearDown() override;

    /// What a restart does to these services.
    void Restart();

    /// One frame with one loading pass.
    void RunFrame(std::chrono::nanoseconds frameTime = 0ns);
    void RunFor(std::chrono::seconds duration);

    /// Runs frames in which no game time passes. Throws when the condition never holds.
    void RunUntil(const std::function<bool()>& condition);

    /// Puts a file under both roots.
    void Publish(const std::string& path, ByteSpan content);

    /// A bundle whose one text asset, "note", holds the bundle's name.
    static Bytes CookBundle(const std::string& name);
    BundleSource PublishBundle(const std::string& name);

    /// The outcome goes into `deliveries`.
    void Request(const BundleSource& source, LoadPriority priority, LoadRequester requester = LoadRequester::Unknown);
    Delivery Load(const BundleSource& source, LoadPriority priority = LoadPriority::Normal);

    LogCapture log;
    Serve::HttpServer server;
    std::map<std::string, std::vector<Delivery>> deliveries;

private:
    void StartServices();
    void StopServices();
};

}  // namespace Lightfoot
