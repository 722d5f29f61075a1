#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "app/client.h"
#include "base/files.h"
#include "base/scope_exit.h"
#include "cook/content/content_cooker.h"
#include "engine/runtime/engine.h"
#include "serve/query_answer.h"

namespace Lightfoot::Cook {
namespace {

constexpr const char* kClearLine = "\r\x1b[K";
constexpr const char* kQueryFile = "query.json";

void ShowProgress(std::string_view step, size_t done, size_t total) {
    fmt::print(stderr, "{}", kClearLine);
    if (done < total) {
        fmt::print(stderr, "{} {}/{}", step, done, total);
    }
}

/// Another build of this program may cook the same source differently.
std::string GetProgramStamp() {
    return std::to_string(std::filesystem::last_write_time("/proc/self/exe").time_since_epoch().count());
}

SourceTree ListSources(const Path& source) {
    SourceTree sources;
    if (std::filesystem::exists(LIGHTFOOT_CONTENT_FOLDER)) {
        sources.AddFolder(LIGHTFOOT_CONTENT_FOLDER, SourceTree::Links::MayLeadOut);
    }
    sources.AddFolder(source);
    return sources;
}

/// The two files without which a cooked game cannot start, which content/ does not bring.
constexpr std::pair<const char*, const char*> kRequiredFiles[] = {
    {"lua/lib/startup.lua", "the first script that the client runs"},
    {"resources/WebGLPlatSetting.asset", "the package's host, query URLs and switches"},
};

/// A game without them would cook, and then fail only when it starts.
bool HasRequiredFiles(const Path& source) {
    bool hasAll = true;
    for (const auto& [file, purpose] : kRequiredFiles) {
        if (!std::filesystem::is_regular_file(source / file)) {
            fmt::print(stderr, "{}: a game needs {}, {}\n", (source / file).string(), file, purpose);
            hasAll = false;
        }
    }
    return hasAll;
}

/// The query answer for a web server that serves OUT/server at `url`: the file that lightfoot-serve would answer with,
/// so that no server of the game's own is needed to start it.
bool WriteQueryAnswer(const Path& out, const std::string& url) {
    const std::string version = ReadTextFile(out / "server/version.txt").value_or("");
    const std::string answer = Serve::MakeQueryAnswer({.firstRoot = url, .secondRoot = url, .version = version});
    if (const WriteResult written = WriteTextFile(out / "server" / kQueryFile, answer); !written) {
        fmt::print(stderr, "lightfoot-cook: cannot write the query answer: {}\n", written.GetMessage());
        return false;
    }
    return true;
}

int CookFolder(const Path& source, const Path& out, const std::string& url) {
    if (!HasRequiredFiles(source)) {
        fmt::print(stderr, "lightfoot-cook: {} is left as it was\n", out.string());
        return EXIT_FAILURE;
    }
    CookCache cache(out / "cache", GetProgramStamp());
    const CookedContent content =
        CookContent(ListSources(source), cache, isatty(STDERR_FILENO) ? ShowProgress : nullptr);
    for (const std::string& warning : content.warnings) {
        fmt::print(stderr, "warning: {}\n", warning);
    }
    if (!content.errors.empty()) {
        for (const CookError& error : content.errors) {
            fmt::print(stderr, "{}\n", error.what());
        }
        fmt::print(stderr, "lightfoot-cook: {} is left as it was\n", out.string());
        return EXIT_FAILURE;
    }
    content.Write(out);
    cache.Save();
    if (!url.empty() && !WriteQueryAnswer(out, url)) {
        return EXIT_FAILURE;
    }
    fmt::print("cooked {} files, version {}\n", content.server.size(), content.assetVersion);
    return EXIT_SUCCESS;
}

/// Checking the assets means building each once, which takes the engine and the client's classes.
int CookWithEngine(const Path& source, const Path& out, const std::string& url) {
    const ScopeExit stopEngine(Engine::Stop);
    if (!Engine::Start()) {
        return EXIT_FAILURE;
    }
    Client::RegisterClasses();
    return CookFolder(source, out, url);
}

}  // namespace
}  // namespace Lightfoot::Cook

int main(int argc, char** argv) {
    std::string source;
    std::string out;
    std::string url;
    CLI::App program("Cooks source content into OUT/server and OUT/package.", "lightfoot-cook");
    program.add_option("SOURCE", source, "The game's source content")->required();
    program.add_option("OUT", out, "Where the output goes; it keeps what a later cook can reuse")->required();
    program.add_option("--url", url,
                       "The address at which a web server serves OUT/server; the query answer for it is written as "
                       "OUT/server/query.json, the URL to start the client with");
    CLI11_PARSE(program, argc, argv);

    try {
        return Lightfoot::Cook::CookWithEngine(source, out, url);
    } catch (const std::exception& error) {
        fmt::print(stderr, "lightfoot-cook: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
