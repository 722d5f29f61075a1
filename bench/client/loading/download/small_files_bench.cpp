/*
 * Compares fetching 2,000 small bundles through the client's download queue with fetching them by
 * libcurl alone. Both sides use Surroundings, which cooks the bundles, serves them over HTTP and
 * owns the folder they are stored in. The workload requests everything at once and steps the
 * engine until each callback has come; the floor keeps eight transfers going, and writes and reads
 * back each file. Both empty the folder between iterations with the timer paused.
 */
#include <curl/curl.h>

#include "base/format.h"
#include "base/numbers.h"
#include "bench/support/bench.h"
#include "client/loading/bundles/webgl_bundle_cache.h"
#include "client/loading/cache/webgl_load_cache.h"
#include "client/loading/download/webgl_load_utility.h"
#include "client/loading/download/webgl_update_url.h"
#include "client/render/srp_engine.h"
#include "engine/runtime/engine.h"
#include "serve/http_server.h"
#include "tests/support/cooked_content.h"
#include "tests/support/temp_folder.h"

namespace Lightfoot {
namespace {

constexpr int kFileCount = 2000;
constexpr int kPayloadSize = 4096;

/// The limit of the group to which the priority High belongs.
constexpr int kConcurrency = 8;

/// A running engine, and a server that holds the bundles.
struct Surroundings {
    Surroundings() {
        Require(Engine::Start({.platform = {.persistentRoot = data.GetPath()}}), "The engine did not start");
        server.SetKeepsHistory(false);
        SourceFiles files;
        // One folder for each file. Both sides wait for kFileCount downloads, so the cook has to
        // yield that many bundles.
        for (int index = 0; index < kFileCount; ++index) {
            files[Format("file{0}/payload.txt", index)] = std::string(kPayloadSize, 'x');
        }
        for (const Cook::CookedBundle& bundle : CookFiles(files)) {
            // The served name joins the bundle's name and the m of its source with an underscore.
            // FetchAll builds the same name by hand, so the two have to change together.
            server.SetFile(Format("/game/{0}_m", bundle.name), bundle.bytes.Get());
            sources.push_back({bundle.name, "m", CountOf(bundle.bytes)});
        }
    }

    // The engine stops before the members go, while its persistent folder still exists.
    ~Surroundings() { Engine::Stop(); }

    void EmptyCache() const {
        for (const std::string& file : data.ListFiles()) {
            RemoveFile(data / file);
        }
    }

    TempFolder data;
    Serve::HttpServer server;
    std::vector<WebGLLoadUtility::BundleSource> sources;
};

void DownloadThroughQueue(benchmark::State& state) {
    const Surroundings surroundings;
    SRPEngine::OnRuntimeInitializeOnLoadMethod();
    WebGLUpdateUrl::Init(surroundings.server.GetUrl("/game"), "");
    WebGLLoadCache::Initialize();
    WebGLLoadUtility::Initialize("");
    for (auto _ : state) {
        // Paired with OnGameStop at the end of the iteration, so that each one opens the cache
        // over an empty folder.
        WebGLBundleCache::Initialize();
        int delivered = 0;
        // Captures delivered by reference. The wait below doesn't end until all 2,000 callbacks
        // have run, so none is left to touch it later.
        const auto count = [&](ILoadItem*, const BundlePtr& bundle, LoadResult) {
            Require(bundle != nullptr, "A download failed");
            ++delivered;
        };
        for (const auto& source : surroundings.sources) {
            WebGLLoadUtility::ReqDownloadAssetBundle(source, count, LoadPriority::High, LoadRequester::Unknown,
                                                     nullptr);
        }
        // Downloads advance through these three calls, made in turn on this thread. A failed
        // download ends the wait through Require.
        while (delivered < kFileCount) {
            Engine::Step();
            WebGLLoadUtility::Update();
            WebGLLoadCache::Update();
        }

        state.PauseTiming();
        WebGLBundleCache::OnGameStop();
        surroundings.EmptyCache();
        state.ResumeTiming();
    }
    WebGLLoadUtility::Clear();
    SRPEngine::DisposeEngine();
}

struct Transfer {
    CURL* handle = curl_easy_init();
    std::string fileName;
    Bytes body;
};

// The write callback of libcurl, whose third argument is the number of bytes because the second is
// always 1. Returning less than that number would abort the transfer.
size_t Append(char* data, size_t, size_t size, void* transfer) {
    Bytes& body = static_cast<Transfer*>(transfer)->body;
    body.insert(body.end(), data, data + size);
    return size;
}

// Starts one transfer for each handle, then gives a handle the next file as soon as its last is
// stored, until kFileCount are finished.
void FetchAll(const Surroundings& surroundings, CURLM* pool, std::span<Transfer> transfers) {
    int started = 0;
    const auto startNext = [&](Transfer& transfer) {
        transfer.fileName = surroundings.sources[started++].bundleName + "_m";
        transfer.body.clear();
        // The URL is a temporary, which is fine because libcurl copies the string.
        curl_easy_setopt(transfer.handle, CURLOPT_URL,
                         surroundings.server.GetUrl("/game/" + transfer.fileName).c_str());
        curl_multi_add_handle(pool, transfer.handle);
    };
    std::ranges::for_each(transfers, startNext);

    for (int finished = 0, unused = 0; finished < kFileCount;) {
        curl_multi_perform(pool, &unused);
        while (const CURLMsg* message = curl_multi_info_read(pool, &unused)) {
            // Finds the transfer before its handle is removed, since the message doesn't outlive
            // the removal. The removal in turn has to come before the handle can be added again.
            Transfer& transfer = *std::ranges::find(transfers, message->easy_handle, &Transfer::handle);
            curl_multi_remove_handle(pool, transfer.handle);
            const Path file = surroundings.data / transfer.fileName;
            Require(WriteFile(file, transfer.body) && ReadFile(file)->size() > kPayloadSize, "A download failed");
            ++finished;
            // The last files have no successor, so the pool drains from eight transfers to none.
            if (started < kFileCount) {
                startNext(transfer);
            }
        }
    }
}

void DownloadWithCurlAlone(benchmark::State& state) {
    const Surroundings surroundings;
    CURLM* pool = curl_multi_init();
    std::array<Transfer, kConcurrency> transfers;
    for (Transfer& transfer : transfers) {
        curl_easy_setopt(transfer.handle, CURLOPT_PROXY, "");
        curl_easy_setopt(transfer.handle, CURLOPT_WRITEFUNCTION, Append);
        // libcurl keeps this address, so the transfers must not move. The array holds them in
        // place until the handles are cleaned up.
        curl_easy_setopt(transfer.handle, CURLOPT_WRITEDATA, &transfer);
    }
    for (auto _ : state) {
        FetchAll(surroundings, pool, transfers);
        state.PauseTiming();
        surroundings.EmptyCache();
        state.ResumeTiming();
    }
    for (const Transfer& transfer : transfers) {
        curl_easy_cleanup(transfer.handle);
    }
    curl_multi_cleanup(pool);
}

const Benchmark smallFiles("loading/small-files", 1.5, DownloadThroughQueue, DownloadWithCurlAlone);

}  // namespace
}  // namespace Lightfoot
