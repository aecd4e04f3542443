// The game as it ships: content/settings.json with nothing over it. It names
// no place outside the game that we cannot promise, reaches no host when it
// plays itself through, and the same seed writes the same trace every time.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/process.h"

namespace yt::test {
namespace {

const std::string kContent = YT_GAME_CONTENT_DIR;

bool endsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// A name set aside for examples and tests, which nobody can register.
bool reservedName(const std::string& host) {
    for (const char* domain : {"example.com", "example.org", "example.net"})
        if (host == domain || endsWith(host, std::string(".") + domain)) return true;
    return endsWith(host, ".example") || endsWith(host, ".test") || endsWith(host, ".invalid");
}

// com.example.yumtown names the place yumtown.example.com.
std::string reverseDomain(const std::string& id) {
    std::string out, label;
    std::istringstream in(id);
    while (std::getline(in, label, '.')) out = out.empty() ? label : label + "." + out;
    return out;
}

// The place a value names: the host of a web link, the package of a store link; "" for none.
std::string placeOf(const std::string& value) {
    size_t scheme = value.find("://");
    if (scheme == std::string::npos) return {};
    std::string rest = value.substr(scheme + 3);
    if (value.rfind("market://", 0) == 0) {
        size_t id = rest.find("id=");
        return id == std::string::npos ? rest : reverseDomain(rest.substr(id + 3, rest.find('&', id) - id - 3));
    }
    return rest.substr(0, rest.find_first_of("/:?#"));
}

TEST(ShippedSettings, NameNoHostAndOnlyReservedPlacesOutsideTheGame) {
    std::ifstream in(kContent + "/settings.json");
    ASSERT_TRUE(in);
    nlohmann::json s = nlohmann::json::parse(in);
    EXPECT_EQ(s.value("feedHost", ""), "") << "no feed host: nothing leaves the machine";
    ASSERT_TRUE(s.contains("applicationIdentifier"));
    EXPECT_TRUE(reservedName(reverseDomain(s["applicationIdentifier"]))) << s["applicationIdentifier"];
    for (auto it = s.begin(); it != s.end(); ++it) {
        if (!it->is_string()) continue;
        std::string place = placeOf(it->get<std::string>());
        if (!place.empty()) { EXPECT_TRUE(reservedName(place)) << it.key() << " names " << place; }
    }
}

TEST(ShippedSettings, AutoplayFetchesNothingAndRepeatsItsTraceByteForByte) {
    std::string traces[2];
    for (int run = 0; run < 2; ++run) {
        traces[run] = tempPath("shipped-" + std::to_string(run) + ".jsonl");
        ProcessResult r = runProcess(
            YT_EXECUTABLE, {"--headless", "--autoplay", "--seed", "4", "--content", kContent, "--trace", traces[run]});
        ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
        EXPECT_NE(r.out.find("back at the level selection. Done."), std::string::npos) << r.out;
        EXPECT_EQ(r.err, "") << "no content errors";
    }

    std::vector<nlohmann::json> ev = readTrace(traces[0]);
    ASSERT_FALSE(ev.empty());
    EXPECT_EQ(ev.back()["ev"], "quit");
    int strip = 0, promotion = 0;
    std::vector<std::string> fetches;
    for (const auto& e : ev) {
        if (e["ev"] == "fetch") fetches.push_back(e.dump());
        if (e["ev"] != "log") continue;
        std::string text = e["text"];
        strip += text == "no feed host set (feedHost): /mobileGameAd2.xml is not fetched";
        promotion += text == "no feed host set (feedHost): /mobileGameAd.xml is not fetched";
    }
    EXPECT_TRUE(fetches.empty()) << fetches.size() << " fetch events, the first:\n" << fetches.front();
    // Both loaders ran and went without: the strip on the menu, the promotion in the level.
    EXPECT_GE(strip, 1);
    EXPECT_GE(promotion, 1);

    std::string a = readText(traces[0]), b = readText(traces[1]);
    EXPECT_EQ(a.size(), b.size());
    if (a != b) {
        std::istringstream la(a), lb(b);
        std::string x, y;
        for (int line = 1; std::getline(la, x) && std::getline(lb, y); ++line)
            if (x != y) {
                ADD_FAILURE() << "the traces part at line " << line << ":\n" << x << "\n" << y;
                break;
            }
    }
}

// With no feed host the game never needs its HTTP library, so it never loads
// it, nor the libraries that come with it; the first fetch does.
TEST(ShippedSettings, TheHttpLibraryIsLoadedOnlyWhenSomethingIsFetched) {
    auto loadsCurl = [](const std::vector<std::string>& more) {
        std::vector<std::string> args{"LD_DEBUG=files", YT_EXECUTABLE, "--headless", "--scene",
                                      "MainScene",      "--seconds",   "3"};
        args.insert(args.end(), more.begin(), more.end());
        ProcessResult r = runProcess("/usr/bin/env", args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r.err.find("libcurl") != std::string::npos;
    };
    EXPECT_FALSE(loadsCurl({})) << "as shipped";
    EXPECT_TRUE(loadsCurl({"--feed-host", "http://127.0.0.1:9"})) << "with a feed host";
}

}  // namespace
}  // namespace yt::test
