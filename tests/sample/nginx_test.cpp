// The cooked tree is plain static files, so a common web server can serve it in place of lightfoot-serve, the query
// answer that the cooker writes for it included.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <regex>
#include <thread>

#include "base/errors.h"
#include "base/format.h"
#include "base/strings.h"
#include "client/host/webgl_channel_agent.h"
#include "engine/graphics/resources/pixel_image.h"
#include "tests/sample/sample_test.h"
#include "tests/support/child_process.h"
#include "tests/support/patience.h"
#include "tests/support/project_paths.h"

namespace Lightfoot {
namespace {

using namespace std::chrono_literals;

constexpr auto kPauseBetweenTries = 10ms;
/// The first game's clip turns the strip's upper half to its widest from 1 to 1.5 seconds in and back by 2; the middle
/// of that hold leaves half a second either way for a late stop or a slow frame.
constexpr auto kWidestBend = 1250ms;

/// The installed program, which is in /usr/sbin and so often not on a user's PATH.
std::optional<Path> FindNginx() {
    std::vector<Path> folders;
    if (const char* path = std::getenv("PATH")) {
        for (const std::string_view folder : Split(path, ":")) {
            folders.emplace_back(folder);
        }
    }
    folders.emplace_back("/usr/sbin");
    for (const Path& folder : folders) {
        if (const Path program = folder / "nginx"; access(program.c_str(), X_OK) == 0) {
            return program;
        }
    }
    return std::nullopt;
}

class LoopbackSocket {
public:
    LoopbackSocket() : descriptor(socket(AF_INET, SOCK_STREAM, 0)) { address.sin_family = AF_INET; }
    ~LoopbackSocket() { close(descriptor); }
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;

    /// A port that the system chose as free, and keeps from any other program while this socket lasts. Only a server
    /// that shares the port by the same option, as nginx's "reuseport" does, can listen on it meanwhile; this socket
    /// never listens, so every connection goes to that server.
    int ReservePort() {
        const int yes = 1;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof(address);
        Require(setsockopt(descriptor, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof(yes)) == 0 &&
                    bind(descriptor, Cast(), size) == 0 && getsockname(descriptor, Cast(), &size) == 0,
                "Cannot find a free port");
        return ntohs(address.sin_port);
    }

    bool Connect(int port) {
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        return connect(descriptor, Cast(), sizeof(address)) == 0;
    }

private:
    sockaddr* Cast() { return reinterpret_cast<sockaddr*>(&address); }

    int descriptor;
    sockaddr_in address{};
};

/// The published nginx line (docs/content.md, to which the README sends a publisher) serves the tree under one location
/// by an alias; the tests serve it by that very line.
std::string ReadPublishedLocation() {
    const std::string document = ReadTextFile(GetProjectPath("docs/content.md")).value();
    const std::regex line(R"(location (/[^ ]*/) \{ alias [^;]+/; \})");
    std::smatch match;
    Require(std::regex_search(document, match, line),
            "docs/content.md has no nginx line with a location and its alias");
    return match[1].str();
}

/// nginx as one process in the foreground, with every file that it writes in a folder of its own, so that it needs
/// no root and leaves nothing behind. Killed when this goes.
class Nginx {
public:
    Nginx(const Path& program, const Path& tree) : location(ReadPublishedLocation()), port(reservation.ReservePort()) {
        const Path config = folder.Write("nginx.conf", MakeConfig(tree));
        process.emplace(std::vector<std::string>{program, "-p", folder.GetPath(), "-c", config, "-e", "stderr"});
        WaitUntilListening();
    }

    /// The address of a path within the served tree, under the published location.
    std::string GetUrl(std::string_view path) const {
        const std::string_view base = std::string_view(location).substr(0, location.size() - 1);
        return Format("http://127.0.0.1:{0}{1}{2}", port, base, path);
    }

    /// The location as requested, which the access log shows before each path.
    std::string_view GetLocation() const { return location; }

    /// One line a request, with its path and status.
    std::string ReadAccessLog() const { return ReadTextFile(folder / "access.log").value_or(""); }

private:
    /// A stock server of static files with the published location, its alias pointed at the tree.
    std::string MakeConfig(const Path& tree) const {
        const std::string own = folder.GetPath().string();
        return Format(R"(daemon off;
master_process off;
pid {0}/nginx.pid;
error_log stderr;
events {{ worker_connections 64; }}
http {{
    access_log {0}/access.log;
    client_body_temp_path {0}/body;
    proxy_temp_path {0}/proxy;
    fastcgi_temp_path {0}/fastcgi;
    uwsgi_temp_path {0}/uwsgi;
    scgi_temp_path {0}/scgi;
    default_type application/octet-stream;
    server {{
        listen 127.0.0.1:{1} reuseport;
        location {2} {{ alias {3}/; }}
    }}
}}
)",
                      own, port, location, tree.string());
    }

    /// nginx says nothing once it listens, and ends when it cannot, so the wait is for one or the other.
    void WaitUntilListening() {
        const auto deadline = std::chrono::steady_clock::now() + kHangLimit;
        while (!LoopbackSocket().Connect(port)) {
            const bool hasEnded = process->HasEnded();
            if (hasEnded || std::chrono::steady_clock::now() > deadline) {
                process->Kill();
                throw std::runtime_error(
                    Format("nginx did not start{0}:\n{1}", hasEnded ? "" : " in time", process->ReadRest()));
            }
            std::this_thread::sleep_for(kPauseBetweenTries);
        }
    }

    std::string location;
    TempFolder folder;
    LoopbackSocket reservation;
    int port;
    std::optional<ChildProcess> process;
};

class NginxTest : public SampleTest {
protected:
    NginxTest() : SampleTest({160, 90}) {}
};

TEST_F(NginxTest, TheSampleBootsToTheLoginViewFromTheTreeAndTheQueryAnswerThatNginxServes) {
    const std::optional<Path> program = FindNginx();
    ASSERT_TRUE(program) << "nginx is not installed; ./run test installs it";
    const TempFolder edition;
    const Nginx nginx(*program, edition / "server");
    ChildProcess cook({GetProgramPath("lightfoot-cook").string(), (GetCookedSample().parent_path() / "source").string(),
                       edition.GetPath().string(), "--url", nginx.GetUrl("")});
    const std::string said = cook.ReadRest();
    ASSERT_EQ(cook.Wait(), 0) << said;

    WebGLChannelAgent::queryUrlOverride = nginx.GetUrl("/query.json");
    BeginBoot();
    StepUntil([&] { return IsLoginReady(); });

    EXPECT_THAT(server.GetPaths(), testing::IsEmpty()) << "the development server had nothing to do";
    const std::string requests = nginx.ReadAccessLog();
    // The login view's scripts came from nginx, and nothing was missing there.
    EXPECT_THAT(requests, testing::HasSubstr(Format("GET {0}query.json?", nginx.GetLocation())));
    EXPECT_THAT(requests, testing::HasSubstr(Format("GET {0}lua/login_ab_", nginx.GetLocation())));
    EXPECT_THAT(requests, testing::Not(testing::HasSubstr("\" 404 "))) << requests;
}

/// The first game that docs/scripting.md walks through, made from an empty folder with the files of its code blocks
/// and served as the README says.
class FirstGameTest : public testing::TestWithParam<bool> {
protected:
    /// A block whose opening line names a file after its language holds that file.
    void WriteGuideFiles(const Path& game) const {
        const std::string guide = ReadTextFile(GetProjectPath("docs/scripting.md")).value();
        const std::regex block("```[a-z]+ ([^\\s`]+)\n([^`]*)```");
        int files = 0;
        for (std::sregex_iterator match(guide.begin(), guide.end(), block), end; match != end; ++match) {
            std::filesystem::create_directories((game / (*match)[1].str()).parent_path());
            ASSERT_TRUE(WriteTextFile(game / (*match)[1].str(), (*match)[2].str()));
            ++files;
        }
        EXPECT_EQ(files, 7);
        std::filesystem::copy_file("/usr/share/assimp/models/glTF2/simple_skin/simple_skin.gltf",
                                   game / "models/simple_skin.gltf");
    }

    TempFolder folder;
};

TEST_P(FirstGameTest, ShowsItsSkinnedModelBentByItsClipBehindItsLabelAndButton) {
    const std::optional<Path> program = FindNginx();
    ASSERT_TRUE(program) << "nginx is not installed; ./run test installs it";
    WriteGuideFiles(folder / "game");
    const Nginx nginx(*program, folder / "out/server");
    ChildProcess cook({GetProgramPath("lightfoot-cook").string(), (folder / "game").string(), (folder / "out").string(),
                       "--url", nginx.GetUrl("")});
    const std::string cooked = cook.ReadRest();
    ASSERT_EQ(cook.Wait(), 0) << cooked;

    // The picture is taken at a stop asked for while the clip holds its widest bend, counted from the model's coming
    // up: a fixed time from the start lands anywhere in the clip, as the start takes longer or shorter. The time limit
    // only ends a run that hangs.
    const Path screenshot = folder / "first.png";
    ChildProcess game({GetProgramPath("lightfoot").string(), "--package", (folder / "out/package").string(), "--data",
                       (folder / "data").string(), "--query-url", nginx.GetUrl("/query.json"), "--headless", "--size",
                       "320x180", "--seconds", std::to_string(kHangLimit.count()), "--screenshot", screenshot.string(),
                       "--set", Format("open_rgui={0}", GetParam() ? 1 : 0), "--verbose"});
    std::string said;
    while (!Contains(said, "the model is up")) {
        const std::optional<std::string> line = game.ReadLine();
        ASSERT_TRUE(line) << "the game ended before its model was up (" << game.Wait() << "):\n" << said;
        said += *line + '\n';
    }
    std::this_thread::sleep_for(kWidestBend);
    game.Interrupt();
    said += game.ReadRest();
    ASSERT_EQ(game.Wait(), 0) << said;

    // The strip is a unit wide and two high, and its upper half has turned away to the side by the time of the picture.
    const PixelImage screen = PixelImage::Decode(ReadFile(screenshot).value()).value();
    const auto isOrange = [](Color32 pixel) { return pixel.r > 200 && pixel.g > 100 && pixel.g < 160 && pixel.b < 60; };
    const auto orange = std::ranges::count_if(screen.pixels, isOrange);
    EXPECT_GT(orange, 1500);
    EXPECT_LT(orange, 4000);
    // Rows count from the bottom. The lower half stands just left of the middle, and the upper one reaches right.
    const auto isOrangeAt = [&](int x, int y) { return isOrange(screen.pixels[y * screen.width + x]); };
    EXPECT_TRUE(isOrangeAt(155, 60));
    EXPECT_FALSE(isOrangeAt(175, 60));
    EXPECT_TRUE(isOrangeAt(190, 85));

    // The button's face, and the label's letters above the model.
    const Color32 buttonBlue{0x4D, 0x80, 0xE6, 0xFF};
    EXPECT_GT(std::ranges::count(screen.pixels, buttonBlue), 3000);
    const auto isWhite = [](Color32 pixel) { return pixel.r > 200 && pixel.g > 200 && pixel.b > 200; };
    EXPECT_GT(std::count_if(screen.pixels.begin() + 140 * screen.width, screen.pixels.end(), isWhite), 20);
}

INSTANTIATE_TEST_SUITE_P(RGUI, FirstGameTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });

}  // namespace
}  // namespace Lightfoot
