// The HTTP client against real servers in this process: what arrives, every
// way a fetch can fail (each ends, failed, within its limit), the scheme and
// redirect rules, and fetches that outlive their owner or the engine.
#include <gtest/gtest.h>

#include "platform/online/http.h"
#include "support/case_name.h"
#include "support/http_server.h"
#include "support/pictures.h"

namespace yt::test {
namespace {

using Request = std::shared_ptr<const HttpRequest>;

// Starts a fetch and runs frames until it is done. It ignores the result of `runUntil`, so a
// request that never finished is returned too, and tests that depend on the end assert `done()`
// themselves. The default cap is 1 << 20, or 1,048,576 bytes.
Request fetch(TestGame& g, const std::string& url, size_t cap = 1 << 20) {
    Request r = g.e().system<Http>().get(url, cap);
    runUntil(g, [&] { return r->done(); });
    return r;
}

TEST(Http, BringsTheBodyAndTracesStartAndDone) {
    TestServer server;
    // The explicit length of 14 keeps the two zero bytes and what follows them. Built from the
    // literal alone, the string would stop after four bytes and prove little about binary bodies.
    std::string bytes("\x89PNG\0\0\xff binary", 14);
    server.serve("/feed.xml", {"<data/>"});
    server.serve("/bytes", {bytes, 200, "application/octet-stream"});
    TestGame g("");
    Request text = fetch(g, server.base() + "/feed.xml");
    Request bin = fetch(g, server.base() + "/bytes");
    ASSERT_TRUE(text->done());
    EXPECT_FALSE(text->failed()) << text->error();
    EXPECT_EQ(text->status(), 200);
    EXPECT_EQ(text->body(), "<data/>");
    EXPECT_EQ(bin->body(), bytes) << "bytes come through as they are";
    auto ev = g.eventsOf("fetch");
    // `fetch` waits for each request, so the two do not overlap: four events, a start and an end
    // for each, with the first two belonging to the feed. Its 7 bytes are the length of "<data/>".
    ASSERT_EQ(ev.size(), 4u);
    EXPECT_EQ(ev[0]["url"], server.base() + "/feed.xml");
    EXPECT_EQ(ev[0]["action"], "start");
    EXPECT_EQ(ev[1]["action"], "done");
    EXPECT_EQ(ev[1]["bytes"], 7);
    EXPECT_EQ(g.e().system<Http>().pending(), 0u);
}

// The cap is inclusive, and both ways of sending are tried because a chunked reply does not
// announce its length. There the size can be known only by counting what arrives.
TEST(Http, ABodyExactlyAtTheCapIsTaken) {
    TestServer server;
    server.serve("/full", {std::string(1000, 'x')});
    server.serve("/chunked", {std::string(1000, 'x'), 200, "text/plain", Reply::Chunked});
    TestGame g("");
    EXPECT_FALSE(fetch(g, server.base() + "/full", 1000)->failed());
    EXPECT_FALSE(fetch(g, server.base() + "/chunked", 1000)->failed());
}

struct Failure {
    const char* what;
    Reply reply;        // served at /x
    const char* error;  // part of the error text
    // 0 means the row makes no claim about the status, and the check is skipped.
    int status = 0;
};

void PrintTo(const Failure& c, std::ostream* os) { *os << c.what; }

class HttpFailures : public ::testing::TestWithParam<Failure> {};

// Whatever went wrong, the request ends with an empty body, even where some bytes had arrived
// before the failure. The trace agrees by giving 0 bytes for the error.
TEST_P(HttpFailures, EndFailedWithoutABody) {
    TestServer server;
    server.serve("/x", GetParam().reply);
    TestGame g("");
    Request r = fetch(g, server.base() + "/x", 5000);
    ASSERT_TRUE(r->done());
    EXPECT_TRUE(r->failed());
    EXPECT_NE(r->error().find(GetParam().error), std::string::npos) << r->error();
    EXPECT_TRUE(r->body().empty());
    if (GetParam().status) { EXPECT_EQ(r->status(), GetParam().status); }
    auto ev = g.eventsOf("fetch");
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[1]["action"], "error");
    EXPECT_EQ(ev[1]["bytes"], 0);
}

// The cap in this suite is 5000, so 5001 bytes is the smallest reply that is too large. The
// redirect row points at this machine, where a plain http address may be fetched directly, so its
// failure shows that the rule for redirects is stricter than the rule for first addresses.
INSTANTIATE_TEST_SUITE_P(
    Http, HttpFailures,
    ::testing::Values(
        Failure{"not found", {"gone", 404}, "status 404", 404},
        Failure{"server error", {"oops", 500}, "status 500", 500},
        Failure{"no content is not a redirect", {"", 304}, "status 304", 304},
        Failure{"oversized with its length", {std::string(5001, 'x')}, "larger than 5000 bytes"},
        Failure{"oversized in chunks",
                {std::string(50000, 'x'), 200, "text/xml", Reply::Chunked},
                "larger than 5000 bytes"},
        Failure{"cut short", {std::string(100, 'x'), 200, "text/xml", Reply::CutShort}, "transfer closed"},
        Failure{"redirect to plain http", Reply::redirectTo("http://127.0.0.1:1/"), "Protocol \"http\" not supported"}),
    CaseName());

TEST(Http, ARefusedConnectionFails) {
    TestGame g("");
    Request r = fetch(g, refusingBase() + "/feed.xml");
    ASSERT_TRUE(r->done());
    EXPECT_TRUE(r->failed());
    // No HTTP response ever arrived, so there is no status to report.
    EXPECT_EQ(r->status(), 0);
}

TEST(Http, AServerThatNeverAnswersTimesOutWithinTheLimit) {
    SilentServer silent;
    TestGame g("");
    // Set after the engine is up but before the fetch begins, so the limit must be read from the
    // settings no earlier than that.
    g.e().settings().set("httpTimeout", "0.3");
    Request r = g.e().system<Http>().get(silent.base() + "/feed.xml", 1000);
    // The 5 is the test's own patience. `runUntil` returning true means the request ended by
    // itself before that ran out.
    EXPECT_TRUE(runUntil(
        g, [&] { return r->done(); }, 5))
        << "ended by the 0.3 s limit, well before 5 s";
    EXPECT_TRUE(r->failed());
    EXPECT_NE(r->error().find("timed out"), std::string::npos) << r->error();
}

// `allowed` is the expected return value of `fetchAllowed`, and `plain` is what it must write to
// its second argument.
struct Address {
    const char* url;
    bool allowed;
    bool plain;
};

TEST(Http, OnlyHttpsOrPlainHttpToThisMachine) {
    const Address table[] = {
        {"https://games.example.com/mobileGameAd.xml", true, false},
        {"https://games.example.com:8443/a.png", true, false},
        {"http://127.0.0.1:8000/mobileGameAd.xml", true, true},
        {"http://127.9.8.7/a.png", true, true},
        {"http://localhost:8000/", true, true},
        {"http://LOCALHOST/", true, true},
        {"http://[::1]:8000/", true, true},
        {"HTTP://127.0.0.1/", true, true},
        {"http://games.example.com/mobileGameAd.xml", false, false},
        {"http://10.0.0.1/", false, false},
        {"http://128.0.0.1/", false, false},
        {"http://127.0.0.1.example.com/", false, false},
        {"http://localhost.example.com/", false, false},
        {"http://127.0.0.1@games.example.com/", false, false},
        {"http://[::ffff:127.0.0.1]/", false, false},
        {"ftp://127.0.0.1/feed.xml", false, false},
        {"file:///etc/passwd", false, false},
        {"javascript:alert(1)", false, false},
        {"games.example.com/mobileGameAd.xml", false, false},
        {"https://", false, false},
        {"", false, false},
    };
    for (const Address& a : table) {
        // Starts as true so that rows expecting false prove the function writes it, even for an
        // address it refuses.
        bool plain = true;
        std::string why;
        EXPECT_EQ(fetchAllowed(a.url, plain, why), a.allowed) << a.url;
        EXPECT_EQ(plain, a.plain) << a.url;
        // The reason must be filled in for a refusal and left empty otherwise, so callers can show
        // it without a further test.
        EXPECT_EQ(why.empty(), a.allowed) << a.url;
    }
}

TEST(Http, AForbiddenAddressFailsAtOnceWithoutTouchingTheNetwork) {
    TestGame g("");
    Request r = g.e().system<Http>().get("http://games.example.com/mobileGameAd.xml", 1000);
    EXPECT_TRUE(r->failed()) << "done before any frame: nothing was sent";
    EXPECT_NE(r->error().find("use https"), std::string::npos) << r->error();
    EXPECT_EQ(g.e().system<Http>().pending(), 0u);
    auto ev = g.eventsOf("fetch");
    // A refusal leaves the same two-event trace as a fetch that was sent and failed, so readers of
    // the trace need no special case.
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[1]["action"], "error");
}

TEST(Http, HttpsChecksTheCertificate) {
    TestServer tls(true);
    tls.serve("/feed.xml", {"<data/>"});
    TestGame g("");
    Request untrusted = fetch(g, tls.base() + "/feed.xml");
    EXPECT_TRUE(untrusted->failed()) << "a certificate nobody vouches for";
    // The handshake fails before any request is sent, so the server never sees the path asked for.
    EXPECT_EQ(tls.hits("/feed.xml"), 0u);
    // Applied to the running client between two fetches, so a later request must pick up the new
    // value without a restart.
    g.e().system<Http>().trustedCertificates = tls.certificatePem();
    Request trusted = fetch(g, tls.base() + "/feed.xml");
    EXPECT_FALSE(trusted->failed()) << trusted->error();
    EXPECT_EQ(trusted->body(), "<data/>");
}

// A certificate we trust, but issued for another host: what a server that is
// not the feed's own would show. Trust alone must not let it through.
TEST(Http, HttpsRefusesATrustedCertificateIssuedForAnotherHost) {
    for (const char* other : {"feeds.example.org", "127.0.0.2"}) {
        TestServer tls(true, other);
        tls.serve("/feed.xml", {"<data/>"});
        TestGame g("");
        g.e().system<Http>().trustedCertificates = tls.certificatePem();
        Request r = fetch(g, tls.base() + "/feed.xml");
        EXPECT_TRUE(r->failed()) << "a certificate for " << other << " at 127.0.0.1";
        EXPECT_EQ(r->body(), "") << other;
        EXPECT_EQ(tls.hits("/feed.xml"), 0u) << other;
    }
}

TEST(Http, RedirectsStayOnHttpsAndAreFewInNumber) {
    TestServer tls(true);
    TestServer plain;
    plain.serve("/feed.xml", {"<plain/>"});
    auto to = Reply::redirectTo;
    tls.serve("/feed.xml", {"<data/>"});
    tls.serve("/moved", to(tls.base() + "/feed.xml"));
    tls.serve("/downgrade", to(plain.base() + "/feed.xml"));
    // Makes r0 to r3, each pointing at the next; r4 below ends the chain at the feed.
    for (int i = 0; i < 4; ++i) tls.serve("/r" + std::to_string(i), to(tls.base() + "/r" + std::to_string(i + 1)));
    tls.serve("/r4", to(tls.base() + "/feed.xml"));  // r0 needs five redirects, r2 three
    TestGame g("");
    // Without this each fetch below would fail on the certificate, and the expected failures would
    // say nothing about redirects.
    g.e().system<Http>().trustedCertificates = tls.certificatePem();

    EXPECT_EQ(fetch(g, tls.base() + "/moved")->body(), "<data/>");
    Request down = fetch(g, tls.base() + "/downgrade");
    EXPECT_TRUE(down->failed()) << "https never leads to plain http";
    // The plain server is on this machine and could be fetched directly, so having no hits shows
    // that the redirect was never followed.
    EXPECT_EQ(plain.hits("/feed.xml"), 0u);
    EXPECT_FALSE(fetch(g, tls.base() + "/r2")->failed()) << "three redirects: the default limit";
    Request far = fetch(g, tls.base() + "/r0");
    EXPECT_TRUE(far->failed());
    EXPECT_NE(far->error().find("redirects"), std::string::npos) << far->error();
}

TEST(Http, AFetchEndsWithItsOwner) {
    SilentServer silent;
    TestGame g("Basic");
    g.frames(1);
    // The third argument ties the fetch to a component. The silent server never answers, so only
    // the end of that component can finish the request this early.
    Request r = g.e().system<Http>().get(silent.base() + "/feed.xml", 1000, g.obj("A")->get<Probe>());
    g.frames(2);
    EXPECT_FALSE(r->done());
    g.obj("A")->destroy();
    // Destruction takes effect at the end of a frame, so frames must run before the request can be
    // seen to fail.
    g.frames(2);
    EXPECT_TRUE(r->failed());
    EXPECT_EQ(g.e().system<Http>().pending(), 0u);
}

TEST(Http, FetchesEndWithTheEngine) {
    SilentServer silent;
    // Declared outside the block so that this shared pointer keeps the request readable after the
    // game is destroyed. The server is declared earlier still and outlives both.
    Request r;
    {
        TestGame g("");
        r = g.e().system<Http>().get(silent.base() + "/feed.xml", 1000);
        g.frames(3);
    }
    EXPECT_TRUE(r->failed()) << "still readable after the engine is gone";
    EXPECT_EQ(r->error(), "the game ended");
}

}  // namespace
}  // namespace yt::test
