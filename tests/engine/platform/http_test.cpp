/*
 * Drives the HTTP client against a server that the fixture owns, and checks what reached the
 * server as well as what came back. A test builds requests from the server's URLs, sends them, and
 * pumps the client's updates until they are done. Routes and faults set on the server beforehand
 * decide how it answers. Where a peer has to misbehave below HTTP, a plain socket function behind
 * a listener takes the server's place. Tests of memory reset the peak of held bytes just before
 * the fetch they measure, so nothing large may be allocated between the two.
 */
#include <gmock/gmock.h>
#include <openssl/ssl.h>
#include <sys/socket.h>

#include <chrono>
#include <thread>

#include "engine/platform/http_client.h"
#include "serve/http_server.h"
#include "serve/listener.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/http_wait.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace Vellum {
namespace {

using namespace Lightfoot::Serve;
using testing::HasSubstr;

/// More than the buffers of a loopback connection hold, and far less than a transfer that reads on gets.
constexpr int64_t kSocketBuffersAtMost = int64_t{64} << 20;

class HttpTest : public testing::Test {
protected:
    // Tests count on these ten bytes: a cut answer leaves the first five of them, and every digit
    // differs, so lost or reordered bytes show.
    HttpTest() { server.SetFile("/file", "0123456789"); }
    // The destructor's body runs before the members are destroyed, so the client lets go of its
    // requests while the server still exists.
    ~HttpTest() override { HttpClient::Stop(); }

    HttpRequest Get(std::string_view path) const { return HttpRequest::Get(server.GetUrl(path)); }

    HttpServer server;
};

TEST_F(HttpTest, SendsEveryKindOfRequestOverOneConnection) {
    // The body starts with a UTF-8 byte order mark, which GetText is expected to leave out.
    server.Route("/", [](const Request&) { return Response{.body = "\xEF\xBB\xBFok"}; });
    // Form encoding would change the tab, the equals sign and the ampersand, so equal text at the
    // server shows that the body went out as it is.
    const std::string text = "a\tb=c&" + std::string(20000, 'x');
    HttpForm form;
    // The zero in the middle would end the data after one byte if it were handled as a C string.
    form.AddBinaryData("file", Bytes{1, 0, 2}, "fps.csv", "application/csv");

    EXPECT_EQ(Fetch(Get("/get?device=My 手机&data=a%2B=")).GetText(), "ok");
    EXPECT_TRUE(Fetch(HttpRequest::Post(server.GetUrl("/text"), text)).IsSuccess());
    EXPECT_TRUE(Fetch(HttpRequest::Post(server.GetUrl("/form"), form)).IsSuccess());
    EXPECT_TRUE(Fetch(HttpRequest::Put(server.GetUrl("/put"), Bytes{0, 7})).IsSuccess());

    const std::vector<Request> seen = server.GetRequests();
    ASSERT_EQ(seen.size(), 4u);
    // The space and the two characters are escaped as UTF-8 bytes, while the %2B that was escaped
    // already stays; escaping it again would give %252B.
    EXPECT_EQ(seen[0].query, "device=My%20%E6%89%8B%E6%9C%BA&data=a%2B=");
    EXPECT_EQ(seen[1].body, text);
    EXPECT_THAT(seen[2].form,
                testing::ElementsAre(testing::FieldsAre("file", "fps.csv", "application/csv", std::string{1, 0, 2})));
    EXPECT_EQ(seen[3].method, "PUT");
    EXPECT_EQ(seen[3].body, (std::string{0, 7}));
    // The first and the last request share a connection, so it survived the change of method and
    // the bodies between them.
    EXPECT_EQ(seen[3].connection, seen[0].connection);
}

TEST_F(HttpTest, TellsFailuresApartAndKeepsWhatArrived) {
    const HttpRequest missing = Fetch(Get("/missing"));
    // An answer with an error status is a ProtocolError and keeps its body, unlike a transfer that
    // breaks off.
    EXPECT_EQ(missing.GetResult(), HttpResult::ProtocolError);
    EXPECT_EQ(missing.GetStatusCode(), 404);
    EXPECT_EQ(missing.GetText(), "Not Found");

    server.AddFault({.kind = FaultKind::Truncate});
    const HttpRequest cut = Fetch(Get("/file"));
    EXPECT_EQ(cut.GetResult(), HttpResult::ConnectionError);
    EXPECT_EQ(cut.GetText(), "01234");
    EXPECT_EQ(cut.GetDownloadedBytes(), 5);

    server.Stop();
    // A port where nobody listens any more, a URL without text and a scheme that is not supported
    // fail alike, each with a reason.
    for (const std::string& url : {server.GetUrl("/file"), std::string(), std::string("ftp://127.0.0.1/x")}) {
        const HttpRequest failed = Fetch(HttpRequest::Get(url));
        EXPECT_EQ(failed.GetResult(), HttpResult::ConnectionError) << url;
        EXPECT_NE(failed.GetError(), "");
    }
}

TEST_F(HttpTest, TimesOutOnlyWhenGivenALimit) {
    server.AddFault({.kind = FaultKind::Hold});
    HttpRequest patient = Get("/file");
    patient.Send();
    HttpRequest hasty = Get("/file");
    hasty.SetTimeout(1);

    EXPECT_EQ(Fetch(std::move(hasty)).GetError(), "Request timeout");
    // Waiting for the hasty request updated the client all along, so this one had the same chance
    // to time out.
    EXPECT_FALSE(patient.IsDone());
    server.ClearFaults();
    PumpHttpUntil([&] { return patient.IsDone(); });
    EXPECT_TRUE(patient.IsSuccess());
}

TEST_F(HttpTest, ARequestLeavesAsItIsSentWithoutWaitingForAnUpdate) {
    server.AddFault({.kind = FaultKind::Hold});
    HttpRequest request = Get("/file");
    request.Send();
    // No update runs meanwhile, so the server can only have the request if sending it started it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // PumpHttpUntil would update the client and spoil the proof, so the test polls the server
    // itself, with a deadline that turns a request that never leaves into a failure instead of a
    // hang.
    while (server.GetHeldCount() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(server.GetHeldCount(), 1);
    server.ClearFaults();
    PumpHttpUntil([&] { return request.IsDone(); });
    EXPECT_EQ(request.GetText(), "0123456789");
}

TEST_F(HttpTest, ChunkHandlerTakesTheBodyAndMayRefuseOrDestroyTheRequest) {
    const std::string large(3'000'000, 'x');
    server.SetFile("/large", large);
    std::string received;
    HttpRequest whole = Get("/large");
    whole.SetChunkHandler([&](ByteSpan chunk) {
        received += AsText(chunk);
        return true;
    });
    whole = Fetch(std::move(whole));
    // EXPECT_EQ would print both texts of three million bytes when they differ.
    EXPECT_TRUE(received == large);
    EXPECT_EQ(whole.GetDownloadedBytes(), 3'000'000);

    HttpRequest refused = Get("/file");
    refused.SetChunkHandler([](ByteSpan) { return false; });
    EXPECT_EQ(Fetch(std::move(refused)).GetResult(), HttpResult::DataProcessingError);

    std::optional<HttpRequest> doomed = Get("/large");
    doomed->SetChunkHandler([&](ByteSpan) {
        // Destroys the request from inside its own handler. The client must not touch the request
        // after the handler returns, and the handler uses no capture after this line.
        doomed.reset();
        return true;
    });
    doomed->Send();
    // No request is left to ask whether it is done, so the empty optional is the sign.
    PumpHttpUntil([&] { return !doomed; });
}

TEST_F(HttpTest, StoppingAbortsRequestsThatOutliveTheClient) {
    server.AddFault({.kind = FaultKind::Hold});
    HttpRequest request = Get("/file");
    request.Send();
    // Makes sure that the request is in flight when the client stops. The fixture stops the client
    // once more afterwards, so a second stop must do no harm.
    PumpHttpUntil([&] { return server.GetHeldCount() == 1; });
    HttpClient::Stop();
    EXPECT_EQ(request.GetResult(), HttpResult::ConnectionError);
}

TEST_F(HttpTest, ReadsLocalFilesInALaterFrameButIsNeverRedirectedToOne) {
    const TempFolder folder;
    // The name has a space and a literal %20, so the file is found only if the path is used
    // without decoding it.
    const std::string path = folder.Write("a b%20", "secret");
    for (const char* scheme : {"file://", "jar:file://"}) {
        HttpRequest request = HttpRequest::Get(scheme + path);
        request.Send();
        // Sending does not read the file; the result comes with the next update, so a caller never
        // finds a request done right after Send.
        EXPECT_FALSE(request.IsDone());
        HttpClient::Update();
        EXPECT_EQ(request.GetText(), "secret");
    }
    EXPECT_EQ(Fetch(HttpRequest::Get("file://" + path + "x")).GetResult(), HttpResult::ProtocolError);

    // Redirects to whatever the query says: /to?/file answers with the location /file.
    server.Route("/to", [](const Request& request) {
        return Response{.status = kStatusFound, .body = "moved", .location = request.query};
    });
    EXPECT_EQ(Fetch(Get("/to?/file")).GetText(), "0123456789");
    // The target exists and can be read, so the empty text below shows that the redirect was
    // refused, not that the file was missing.
    const HttpRequest lured = Fetch(Get("/to?file://" + folder.Write("plain", "secret").string()));
    EXPECT_EQ(lured.GetResult(), HttpResult::ConnectionError);
    EXPECT_EQ(lured.GetText(), "");
}

TEST_F(HttpTest, ABodyPastItsBoundFailsOrIsDroppedAndEndsThere) {
    server.Route("/big", [](const Request&) { return Response{.body = std::string(1 << 20, 'b')}; });
    HttpRequest failing = Get("/big");
    failing.SetMaxBodySize(1000);
    const HttpRequest failed = Fetch(std::move(failing));
    EXPECT_EQ(failed.GetResult(), HttpResult::ConnectionError);
    EXPECT_EQ(failed.GetError(), "Too large: more than 1000 bytes");
    EXPECT_LE(failed.GetBody().size(), 1000U);

    // Read on, a body without end would hold the request until its timeout.
    server.AddFault({.kind = FaultKind::Endless, .path = "/big"});
    HttpRequest dropping = Get("/big");
    dropping.SetTimeout(10);
    // With Drop, passing the bound counts as success and the first ten bytes are kept.
    dropping.SetMaxBodySize(10, HttpOverflow::Drop);
    const HttpRequest dropped = Fetch(std::move(dropping));
    EXPECT_TRUE(dropped.IsSuccess()) << dropped.GetError();
    EXPECT_EQ(dropped.GetText(), "bbbbbbbbbb");
    // The transfer has to end at the bound; reading on and throwing the rest away would let the
    // server send far more than this.
    EXPECT_LT(server.GetEndlessBytesSent(), kSocketBuffersAtMost);

    const TempFolder folder;
    HttpRequest local = HttpRequest::Get("file://" + folder.Write("long", "0123456789").string());
    local.SetMaxBodySize(4);
    EXPECT_EQ(Fetch(std::move(local)).GetError(), "Too large: more than 4 bytes");
}

TEST_F(HttpTest, ABodyOfUnknownLengthGrowsToItsBoundWithoutHoldingItTwice) {
    constexpr int64_t kBound = 16 << 20;
    server.SetFile("/endless", "e");
    server.AddFault({.kind = FaultKind::Endless, .path = "/endless"});
    HttpRequest endless = Get("/endless");
    endless.SetMaxBodySize(kBound);
    Base::ResetPeakHeldBytes();
    EXPECT_EQ(Fetch(std::move(endless)).GetError(), "Too large: more than 16777216 bytes");
    // The limit is 20 MiB. A buffer that grew by copying 8 MiB into a new one of 16 MiB would hold
    // 24 MiB for a moment.
    EXPECT_LT(Base::GetPeakHeldBytes(), kBound * 1.25);
}

TEST_F(HttpTest, AChunkHandlersBodyHasRoomOnlyForWhatAFrameBringsWithinItsBound) {
    constexpr int64_t kSize = 24 << 20;
    constexpr int64_t kBound = 16 << 20;
    // The handler's list of pieces, and what a request holds besides its body.
    constexpr size_t kSlack = 1 << 20;
    server.SetFile("/large", std::string(kSize, 'x'));
    struct Case {
        int64_t bound;
        // How many bytes the handler gets: all 24 MiB under the default bound, and exactly the
        // bound of 16 MiB when that cuts the body.
        int64_t kept;
        HttpResult result;
    };
    for (const Case& each : {Case{HttpRequest::kDefaultMaxBodySize, kSize, HttpResult::Success},
                             Case{kBound, kBound, HttpResult::ConnectionError}}) {
        SCOPED_TRACE(each.bound);
        // Kept as a handler that writes to storage of its own keeps them.
        std::vector<Bytes> pieces;
        size_t largestPiece = 0;
        size_t peak = 0;
        // The room shows only when the body comes in several frames, and a loaded machine may take it in two; such a
        // fetch proves nothing and is made again.
        constexpr int kAttempts = 5;
        for (int attempt = 0; attempt < kAttempts && pieces.size() <= 2; ++attempt) {
            // The pieces of an earlier attempt would count towards both the number of pieces and
            // the peak.
            pieces.clear();
            largestPiece = 0;
            HttpRequest request = Get("/large");
            request.SetMaxBodySize(each.bound);
            request.SetChunkHandler([&](ByteSpan chunk) {
                largestPiece = std::max(largestPiece, chunk.size());
                pieces.push_back(ToBytes(chunk));
                return true;
            });
            Base::ResetPeakHeldBytes();
            const HttpRequest done = Fetch(std::move(request));
            peak = Base::GetPeakHeldBytes();
            EXPECT_EQ(done.GetResult(), each.result);
            EXPECT_EQ(done.GetDownloadedBytes(), each.kept);
        }
        ASSERT_GT(pieces.size(), 2U) << "the body came in several frames";
        // What the handler has, and the room, which doubles as far as one frame brings.
        EXPECT_LT(peak, each.kept + 2 * largestPiece + kSlack);
    }
}

/// Reads the request, promises a long body and sends ten bytes of it before it closes.
void PromiseMuchSendLittle(int socket, int) {
    std::string request;
    // Reads up to the blank line that ends the headers. Closing a socket with unread data can
    // reset the connection and lose the answer on its way.
    for (char letter = 0; !request.ends_with("\r\n\r\n") && recv(socket, &letter, 1, 0) == 1;) {
        request += letter;
    }
    const std::string_view answer = "HTTP/1.1 200 OK\r\nContent-Length: 200000000\r\n\r\n0123456789";
    // Without MSG_NOSIGNAL, a client that has gone already would end the whole test process with
    // SIGPIPE.
    send(socket, answer.data(), answer.size(), MSG_NOSIGNAL);
}

TEST_F(HttpTest, AChunkHandlerTakesNoRoomForALengthThatOnlyIsAnnounced) {
    const Listener liar(0, PromiseMuchSendLittle);
    HttpRequest request = HttpRequest::Get("http://127.0.0.1:" + std::to_string(liar.GetPort()) + "/large");
    std::string received;
    request.SetChunkHandler([&](ByteSpan chunk) {
        received += AsText(chunk);
        return true;
    });
    Base::ResetPeakHeldBytes();
    const HttpRequest done = Fetch(std::move(request));
    EXPECT_EQ(done.GetResult(), HttpResult::ConnectionError);
    EXPECT_EQ(received, "0123456789");
    EXPECT_LT(Base::GetPeakHeldBytes(), size_t{1} << 20);
}

TEST_F(HttpTest, AnAnswerWithoutRoomFailsAndTheNextOneArrives) {
    constexpr size_t kSize = 4 << 20;
    server.SetFile("/large", std::string(kSize, 'x'));
    const LogCapture log;
    std::optional<HttpRequest> starved;
    {
        // Leaves 2 MiB for a body of 4 MiB. The limit ends with its block, so the second fetch
        // below has room again.
        const Base::AllocationLimit limit(kSize / 2);
        starved = Fetch(Get("/large"));
    }
    EXPECT_EQ(starved->GetResult(), HttpResult::ConnectionError);
    EXPECT_EQ(starved->GetError(), "Out of memory for 4194304 bytes");
    EXPECT_EQ(log.Count("no memory for 4194304 bytes of the answer"), 1);
    EXPECT_EQ(Fetch(Get("/large")).GetDownloadedBytes(), int64_t{kSize});
}

TEST_F(HttpTest, TheUrlCheckRefusesBeforeAnythingIsSentAndKeepsRedirectsOnHttps) {
    server.Route("/to", [](const Request& request) {
        return Response{.status = kStatusFound, .body = "moved", .location = request.query};
    });
    HttpRequest::SetUrlCheck([](std::string_view url) {
        return HttpUrlVerdict{.refusal = url.ends_with("/file") ? "not this one" : "", .mayRedirectToPlainHttp = false};
    });
    const HttpRequest refused = Fetch(Get("/file"));
    // The server speaks plain HTTP, so its own URL serves as the forbidden target. The first URL
    // ends in /other and passes the check.
    const HttpRequest downgraded = Fetch(Get("/to?" + server.GetUrl("/other")));
    // The check belongs to the class and not to a request, so it would go on refusing in later
    // tests.
    HttpRequest::SetUrlCheck(nullptr);

    EXPECT_EQ(refused.GetError(), "Refused: not this one");
    EXPECT_EQ(downgraded.GetResult(), HttpResult::ConnectionError);
    EXPECT_EQ(server.GetRequests().size(), 1U) << "only the redirecting request reached the server";
}

// Offers a certificate signed with its own key. It is valid from now for an hour, so its dates
// give no cause to refuse it. The client is expected to break off the handshake, so the result of
// SSL_accept does not matter here.
void ShakeHandsSelfSigned(int socket, int) {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    X509_sign(certificate.get(), key.get(), EVP_sha256());

    const std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> context(SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
    // The context takes its own references to the certificate and the key, so the pointers above
    // still free theirs.
    SSL_CTX_use_certificate(context.get(), certificate.get());
    SSL_CTX_use_PrivateKey(context.get(), key.get());
    const std::unique_ptr<SSL, decltype(&SSL_free)> session(SSL_new(context.get()), SSL_free);
    SSL_set_fd(session.get(), socket);
    SSL_accept(session.get());
}

TEST_F(HttpTest, RefusesACertificateThatNobodyVouchesFor) {
    const Listener impostor(0, ShakeHandsSelfSigned);
    const HttpRequest request = Fetch(HttpRequest::Get("https://127.0.0.1:" + std::to_string(impostor.GetPort())));
    EXPECT_EQ(request.GetResult(), HttpResult::ConnectionError);
    // Many faults give a ConnectionError, so the text has to show that the certificate was the
    // cause.
    EXPECT_THAT(request.GetError(), HasSubstr("certificate"));
}

}  // namespace
}  // namespace Vellum
