/*
 * Examines settings and promotion feeds and writes the findings as plain lines to a stream, with
 * the return value as exit code. The settings check gathers all its problems into a list first and
 * prints them afterwards with a count. The feed check prints while it walks through the games and
 * counts refusals as it goes. It steps the engine to fetch and takes its size limits from the
 * engine's settings, so the same configuration decides what passes. Small text helpers turn ids
 * and links into host names, so that one test for example names serves both.
 */
#include "app/release_check.h"

#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/image_decode.h"
#include "platform/online/feed_xml.h"
#include "platform/online/http.h"
#include "platform/url_opener.h"

namespace yt {

namespace {

// The size test has to come first: with a shorter s the unsigned subtraction would wrap around,
// and compare would throw for a position past the end.
bool endsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Names set aside for examples and tests, which nobody can own.
bool exampleName(const std::string& host) {
    for (const char* domain : {"example.com", "example.org", "example.net"})
        if (host == domain || endsWith(host, std::string(".") + domain)) return true;
    return host == "localhost" || endsWith(host, ".example") || endsWith(host, ".test") || endsWith(host, ".invalid") ||
           endsWith(host, ".localhost");
}

// com.example.yumtown is the place yumtown.example.com.
std::string reverseDomain(const std::string& id) {
    // Each label is put in front of what is already there: com, then example.com, then
    // yumtown.example.com. An id without dots comes back as it is.
    std::string out, label;
    std::istringstream in(id);
    while (std::getline(in, label, '.')) out = out.empty() ? label : label + "." + out;
    return out;
}

// The host of a web address (with or without its scheme), the package of a store link.
std::string placeOf(const std::string& link) {
    if (link.rfind("market://", 0) == 0) {
        size_t id = link.find("id=");
        return id == std::string::npos ? "" : reverseDomain(link.substr(id + 3, link.find('&', id) - id - 3));
    }
    size_t scheme = link.find("://");
    std::string rest = scheme == std::string::npos ? link : link.substr(scheme + 3);
    return rest.substr(0, rest.find_first_of("/:?#"));
}

std::string inQuotes(const std::string& s) {
    // Built piece by piece: g++ 12 warns wrongly (-Wrestrict) on a chain of string additions here.
    std::string out(1, '"');
    out += printable(s);
    out += '"';
    return out;
}

}  // namespace

// The lines come in the order of the checks, and a problem does not stop the later ones; only
// adMode none ends the list early. Each setting is an else-if chain, so it adds at most one line.
std::vector<std::string> releaseProblems(const Settings& s) {
    std::vector<std::string> out;
    auto problem = [&](const std::string& line) { out.push_back(line); };

    // The id is turned round before the test because exampleName compares the ends of host names,
    // while a store id has its domain at the front.
    std::string id = s.get(setting::applicationIdentifier);
    if (id.empty()) problem("applicationIdentifier is not set: the rate-us button has no store page to open");
    else if (exampleName(reverseDomain(id)))
        problem("applicationIdentifier " + inQuotes(id) + " is an example name: set the game's own store id");

    std::string gate = s.text(std::string(setting::parentalGate.name), "true");
    if (gate == "false") problem("parentalGate is false: links leave the game without the grown-ups' gate");
    else if (gate != "true") problem("parentalGate is " + inQuotes(gate) + ", not true or false");

    std::string mode = s.get(setting::adMode);
    // The store id and the gate matter with or without ads, so their checks must stay above this
    // return.
    if (mode == "none") return out;  // no ads: no network, no house ad, no feed
    if (mode == "offline" || mode == "scripted") problem("adMode " + mode + " is for tests: use none or the network");
    else if (mode != "demo") problem("adMode " + inQuotes(mode) + " is not an ad mode");

    std::string child = s.text("adChildDirected", "true");
    if (child == "false") problem("adChildDirected is false: ad requests would not be marked child-directed");
    else if (child != "true") problem("adChildDirected is " + inQuotes(child) + ", not true or false");
    std::string rating = s.text("adMaxContentRating", "G");
    if (rating == "PG" || rating == "T" || rating == "MA")
        problem("adMaxContentRating " + rating + " is above G: a children's game asks for G");
    else if (rating != "G") problem("adMaxContentRating " + inQuotes(rating) + " is not a rating (G, PG, T or MA)");

    // The two forms differ in one sign: '~' before the last ten digits for the application, '/'
    // for an ad unit. regex_match wants the whole string, so extra characters at either end are
    // refused. Being static, the patterns are compiled once, at the first call that gets this far.
    static const std::regex appForm("[a-z][a-z-]*-pub-[0-9]{16}~[0-9]{10}");
    static const std::regex unitForm("[a-z][a-z-]*-pub-[0-9]{16}/[0-9]{10}");
    for (const char* key : {"applicationId", "bannerUnitId", "interstitialUnitId"}) {
        // A demo id is looked for before the form is tested, so it gets a message that says what
        // it is.
        std::string v = s.text(key);
        if (v.empty()) problem(std::string(key) + " is not set");
        else if (v.rfind("yt-demo-", 0) == 0) problem(std::string(key) + " " + inQuotes(v) + " is a demo ad id");
        else if (!std::regex_match(v, std::string(key) == "applicationId" ? appForm : unitForm))
            problem(std::string(key) + " " + inQuotes(v) + " is not in the ad network's form");
    }

    std::string house = s.text("houseAdLink");
    if (house.empty()) problem("houseAdLink is not set: a tap on the house ad opens nothing");
    else if (!linkOpens(house))
        problem("houseAdLink " + inQuotes(house) + " would not open: only http, https and market links do");
    else if (exampleName(placeOf(house))) problem("houseAdLink " + inQuotes(house) + " is on an example name");

    std::string feed = s.text("feedHost");
    if (feed.empty()) problem("feedHost is not set while the promotion is on (adMode none turns it off)");
    else if (feed.find("://") != std::string::npos && feed.rfind("https://", 0) != 0)
        problem("feedHost " + inQuotes(feed) + " is not reached by https");
    else if (exampleName(placeOf(feed))) problem("feedHost " + inQuotes(feed) + " is an example name");
    return out;
}

int checkRelease(const Settings& s, std::ostream& out) {
    std::vector<std::string> problems = releaseProblems(s);
    for (const std::string& p : problems) out << p << '\n';
    if (!problems.empty()) {
        out << problems.size() << (problems.size() == 1 ? " thing" : " things") << " a children's store would refuse\n";
        return 1;
    }
    // The summary can say that the gate is on without reading it again: any value but "true" would
    // have added a problem and returned above.
    bool ads = s.get(setting::adMode) != "none";
    out << "ready for a children's store: store id " << s.get(setting::applicationIdentifier)
        << ", grown-ups' gate on, "
        << (ads ? "ads child-directed up to " + s.text("adMaxContentRating", "G") + ", feed from " + s.text("feedHost")
                : std::string("no ads"))
        << '\n';
    return 0;
}

// ---- --check-feed ----------------------------------------------------------------------------

namespace {

// Fetches `url` as the game does, stepping the engine until it has ended.
std::shared_ptr<const HttpRequest> fetchNow(Engine& e, const std::string& url, size_t maxBytes) {
    // The loop ends when the request is done, whether it succeeded or not, so callers ask failed()
    // before they use the body.
    auto req = e.system<Http>().get(url, maxBytes);
    while (!req->done()) {
        e.frame(kTicksPerSecond / 60);
        // The second look at done() saves a needless sleep after the last step; otherwise the
        // pause keeps the loop from spinning while the transfer goes on.
        if (!req->done()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return req;
}

// The query and fragment are cut off before the last slash is looked for, as they may hold slashes
// too: feeds/mobileGameAd.xml?from=a/b gives mobileGameAd.xml, not b.
std::string baseName(const std::string& source) {
    std::string path = source.substr(0, source.find_first_of("?#"));
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// The file name picks the record layout, so it must match exactly, capitals included. A source
// that cannot be named or opened returns 2; a web feed that fails to arrive returns 1, like any
// other refusal.
int checkFeed(Engine& e, const std::string& source, std::ostream& out) {
    std::string name = baseName(source);
    bool strip = name == "mobileGameAd2.xml", promotion = name == "mobileGameAd.xml";
    if (!strip && !promotion) {
        out << "check-feed: " << inQuotes(source) << " is not named as the game fetches a feed: mobileGameAd.xml "
            << "(the promotion) or mobileGameAd2.xml (the more-games strip)\n";
        return 2;
    }
    // This decides two things: how the feed is read, and whether its pictures are fetched further
    // down.
    bool web = source.rfind("https://", 0) == 0 || source.rfind("http://", 0) == 0;
    auto feedCap = static_cast<size_t>(e.settings().get(setting::feedMaxBytes));
    auto pictureCap = static_cast<size_t>(e.settings().get(setting::pictureMaxBytes));
    int maxSide = static_cast<int>(e.settings().get(setting::pictureMaxSize));

    std::string text;
    if (web) {
        auto req = fetchNow(e, source, feedCap);
        if (req->failed()) {
            out << "the feed does not arrive: " << req->error() << '\n';
            return 1;
        }
        text = req->body();
    } else {
        std::ifstream in(source, std::ios::binary);
        if (!in) {
            out << "check-feed: cannot read " << inQuotes(source) << '\n';
            return 2;
        }
        std::ostringstream s;
        s << in.rdbuf();
        text = s.str();
        // A fetch is handed the cap, but a file is read whole, so its size is compared here. A
        // file of exactly feedCap bytes still passes.
        if (text.size() > feedCap) {
            out << "the feed is " << text.size() << " bytes, larger than the " << feedCap
                << " the game takes (feedMaxBytes): it would be refused\n";
            return 1;
        }
    }

    // Children by position, as the two loaders read them.
    const size_t fields = strip ? 3 : 5;
    FeedGames feed = readFeedGames(text, fields);
    out << (strip ? "the more-games strip's feed" : "the promotion's feed") << ": " << feed.games.size()
        << (feed.games.size() == 1 ? " game\n" : " games\n");
    int problems = 0;
    // Printing at once puts each refusal under the game it belongs to; the count decides the
    // return value at the end.
    auto problem = [&](const std::string& line) {
        out << "  refused: " << line << '\n';
        ++problems;
    };
    for (size_t i = 0; i < feed.games.size(); ++i) {
        const auto& g = feed.games[i];
        // The strip's records hold title, picture and link at 0, 1 and 2. In the promotion's the
        // picture is at 2 and the link at 3. These indexes must fit the number of fields asked for
        // above.
        const std::string& picture = strip ? g[1] : g[2];
        const std::string& link = strip ? g[2] : g[3];
        bool used = strip || i == 0;                         // the promotion shows its first game only
        std::string game = "game " + std::to_string(i + 1);  // counted from 1, as the parser's messages
        out << game << (used ? "" : " (not shown: the promotion uses the first game)") << '\n';
        out << "  title: " << inQuotes(g[0]) << '\n';
        out << "  picture: " << inQuotes(picture) << '\n';
        out << "  link: " << inQuotes(link) << " (the opener gets it as written"
            << (link.find('&') != std::string::npos ? "; an entity such as &amp; stays as it is" : "") << ")\n";
        bool opens = linkOpens(link);
        out << "  link scheme: " << (opens ? "allowed" : "not allowed") << '\n';
        // A promotion game after the first is still listed, with its link scheme, but nothing
        // about it counts as a problem.
        if (used && !opens) problem(game + "'s link would not open: only http, https and market links do");
        if (!used) continue;
        bool plain;
        std::string why;
        // This comes before the file test, so a picture address the game would refuse is reported
        // for a feed on disk as well.
        if (!fetchAllowed(picture, plain, why)) {
            problem(game + "'s picture is not fetched: " + why);
            continue;
        }
        if (!web) {
            out << "  picture arrives: not fetched (the feed is a file)\n";
            continue;
        }
        // Each picture step that fails goes on to the next game, so a game adds at most one
        // picture problem, besides one for its link.
        auto req = fetchNow(e, picture, pictureCap);
        if (req->failed()) {
            problem(game + "'s picture does not arrive: " + req->error());
            continue;
        }
        Picture p;
        if (!decodePicture(req->body(), maxSide, p, why)) {
            problem(game + "'s picture does not decode (" + why + "): a placeholder would stand in");
            continue;
        }
        out << "  picture arrives: " << req->body().size() << " bytes, " << p.width << "x" << p.height << '\n';
    }
    // Tested after the loop because a feed that breaks off can still have given whole games, which
    // are listed first. A broken feed without games gets this one line and not the "no game" line
    // too.
    if (!feed.complete) {
        out << "  refused: " << feed.problem << "; "
            << (feed.games.empty() ? "the game takes nothing from it" : "the games before it are kept")
            << ", and the game fetches no picture\n";
        ++problems;
    } else if (feed.games.empty()) {
        out << "  refused: no game in it (the records are the elements data/game)\n";
        ++problems;
    }
    if (problems > 0) {
        out << problems << (problems == 1 ? " thing" : " things") << " the game would refuse or drop\n";
        return 1;
    }
    out << "the game takes every game as shown\n";
    return 0;
}

}  // namespace yt
