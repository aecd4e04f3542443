#include "app/script.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace yt {

bool parseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    size_t used = 0;
    try {
        out = std::stod(s, &used);
    } catch (...) {
        return false;
    }
    return used == s.size() && std::isfinite(out);
}

bool parseScript(const std::string& text, const std::string& fileName, std::vector<ScriptCommand>& out,
                 std::string& error) {
    std::istringstream in(text);
    std::string line;
    int n = 0;
    out.clear();
    while (std::getline(in, line)) {
        ++n;
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string x; words >> x;) w.push_back(x);
        if (w.empty()) continue;
        auto fail = [&](const std::string& why) {
            error = fileName + ":" + std::to_string(n) + ": " + why;
            return false;
        };
        ScriptCommand c{};
        c.line = n;
        if (w[0] != "at" || w.size() < 3) return fail("expected 'at TIME COMMAND ...'");
        if (!parseNumber(w[1], c.at) || c.at < 0) return fail("'" + w[1] + "' is not a time in seconds");
        const std::string& cmd = w[2];
        size_t args = w.size() - 3;
        if (cmd == "press" && args == 1) { c.kind = ScriptCommand::Press; c.target = w[3]; }
        else if (cmd == "move" && args == 1) { c.kind = ScriptCommand::Move; c.target = w[3]; }
        else if (cmd == "move" && args == 3 && w[4] == "over") {
            c.kind = ScriptCommand::Move;
            c.target = w[3];
            if (!parseNumber(w[5], c.over) || c.over < 0) return fail("'" + w[5] + "' is not a duration in seconds");
        } else if (cmd == "release" && args == 0) c.kind = ScriptCommand::Release;
        else if (cmd == "click" && args == 1) { c.kind = ScriptCommand::Click; c.target = w[3]; }
        else if (cmd == "key" && args == 1 && w[3] == "back") c.kind = ScriptCommand::KeyBack;
        else if (cmd == "screenshot" && args == 1) { c.kind = ScriptCommand::Screenshot; c.target = w[3]; }
        else if (cmd == "dump" && args == 1) { c.kind = ScriptCommand::Dump; c.target = w[3]; }
        else if (cmd == "quit" && args == 0) c.kind = ScriptCommand::Quit;
        else
            return fail("unknown command '" + cmd + "' (press TARGET, move TARGET [over S], release, click PATH, "
                        "key back, screenshot FILE, dump FILE, quit)");
        out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const ScriptCommand& a, const ScriptCommand& b) { return a.at < b.at; });
    return true;
}

}  // namespace yt
