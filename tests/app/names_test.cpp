// Names called by string: every sequence and method the game's code starts or
// calls by name, and every method a scene file binds, is one a class
// registers, so a misspelt name fails here and not while a child plays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "platform/setting_names.h"
#include "support/fixture.h"

namespace yt::test {
namespace {

namespace fs = std::filesystem;
const fs::path kRoot = fs::path(YT_GAME_CONTENT_DIR).parent_path();

bool anyClassHas(const std::string& method) {
    for (const auto& c : Registry::instance().classes())
        if (c->method(method)) return true;
    return false;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Names, EverySequenceAndMethodTheCodeCallsByNameIsRegistered) {
    // startSequence("X") and stopSequence("X") by name, invoke("X", ...); and
    // startSequence("X", X(...)), whose name is the trace's, the function's own.
    std::regex call(R"re(\b(startSequence|stopSequence|invoke)\("([A-Za-z0-9_]+)"(\s*,\s*([A-Za-z0-9_]+)\()?)re");
    size_t seen = 0;
    for (const char* floor : {"levels", "shell", "promo", "services", "platform", "app"})
        for (const auto& f : fs::recursive_directory_iterator(kRoot / floor)) {
            if (f.path().extension() != ".cpp" && f.path().extension() != ".h") continue;
            std::string text = readFile(f.path());
            for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it) {
                ++seen;
                if ((*it)[4].matched) {
                    EXPECT_EQ((*it)[2], (*it)[4]) << f.path().lexically_relative(kRoot).string();
                    continue;
                }
                EXPECT_TRUE(anyClassHas((*it)[2])) << f.path().lexically_relative(kRoot).string() << ": " << (*it)[1]
                                                   << "(\"" << (*it)[2] << "\") names nothing registered";
            }
        }
    EXPECT_GT(seen, 20u) << "the pattern still finds the calls";
}

// Every {"target": ..., "method": ...} of every scene of the game: a
// component of the target (as the scene is loaded) has that method.
void checkBindings(TestGame& g, const nlohmann::json& j, const std::string& scene) {
    if (j.is_object()) {
        if (j.contains("target") && j.contains("method") && j["method"].is_string()) {
            std::string target = j["target"].get<std::string>(), method = j["method"].get<std::string>();
            ObjectRef o = g.e().findPath(target);
            bool found = false;
            if (o)
                for (const Ref<Component>& c : o->components())
                    if (const ClassInfo* info = Registry::instance().findType(typeid(*c)); info && info->method(method))
                        found = true;
            EXPECT_TRUE(found) << scene << ": " << target << " has no method " << method;
        }
        for (const auto& [k, v] : j.items()) checkBindings(g, v, scene);
    } else if (j.is_array()) {
        for (const auto& v : j) checkBindings(g, v, scene);
    }
}

TEST(Names, EveryMethodAScenesBindingCallsIsOneItsTargetHas) {
    size_t scenes = 0;
    for (const auto& f : fs::directory_iterator(kRoot / "content/scenes")) {
        std::string scene = f.path().stem().string();
        if (f.path().extension() != ".json" || scene == "Persistent") continue;
        GameScene g(scene);
        g.frames(1);
        checkBindings(g, nlohmann::json::parse(readFile(f.path())), scene);
        checkBindings(g, nlohmann::json::parse(readFile(kRoot / "content/scenes/Persistent.json")), scene);
        ++scenes;
    }
    EXPECT_GE(scenes, 9u);
}

// Every setting declared in platform/setting_names.h is in its list of all,
// and every setting the shipped settings file gives is one of them.
TEST(Names, EverySettingIsDeclaredOnceAndListed) {
    std::set<std::string> listed(std::begin(setting::all), std::end(setting::all));
    EXPECT_EQ(listed.size(), std::size(setting::all)) << "a name listed twice";
    std::string header = readFile(kRoot / "platform/setting_names.h");
    std::regex declared(R"re(inline constexpr (Flag|Text|Number) \w+\{"(\w+)")re");
    std::set<std::string> names;
    for (auto it = std::sregex_iterator(header.begin(), header.end(), declared); it != std::sregex_iterator(); ++it)
        names.insert((*it)[2]);
    EXPECT_EQ(names, listed);
    auto shipped = nlohmann::json::parse(readFile(kRoot / "content/settings.json"));
    for (const auto& [key, value] : shipped.items())
        if (key != "comment") EXPECT_TRUE(listed.count(key)) << "content/settings.json: " << key << " is no setting";
}

}  // namespace
}  // namespace yt::test
