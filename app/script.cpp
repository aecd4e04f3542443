/*
 * Turns a script's text into a list of timed commands in time order. parseScript takes the text
 * line by line, has splitWords cut each line into words, matches the words against the known
 * command forms and reads times and durations with parseNumber. The first bad line ends the parse,
 * with the file name and line number in the error. Targets and file names stay plain text here;
 * the player and the runner resolve them later.
 */
#include "app/script.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

namespace yt {

// std::stod ignores what follows a number, so the count of used characters must equal the length:
// "2.5s" fails with 3 of 4 used. It also accepts "inf" and "nan", which isfinite turns away. `out`
// may have been written even when the result is false.
bool parseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    size_t used = 0;
    try {
        out = std::stod(s, &used);
    } catch (...) { return false; }
    return used == s.size() && std::isfinite(out);
}

// Words split at spaces; a word in double quotes may hold spaces ("adOn1 (1)")
// and '#'. Outside quotes '#' starts a comment. An unclosed quote: false, with
// its column (from 1) in `openedAt`.
static bool splitWords(const std::string& line, std::vector<std::string>& out, size_t& openedAt) {
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '#') break;
        std::string word;
        // A quote is special only where a word starts; inside a bare word it is a plain character.
        // There are no escapes, and "" gives an empty word that still counts as an argument.
        if (c == '"') {
            size_t close = line.find('"', i + 1);
            if (close == std::string::npos) {
                openedAt = i + 1;
                return false;
            }
            word = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])) && line[i] != '#')
                word += line[i++];
        }
        out.push_back(word);
    }
    return true;
}

bool parseScript(const std::string& text, const std::string& fileName, std::vector<ScriptCommand>& out,
                 std::string& error) {
    std::istringstream in(text);
    std::string line;
    int n = 0;
    out.clear();
    while (std::getline(in, line)) {
        ++n;
        auto fail = [&](const std::string& why) {
            error = fileName + ":" + std::to_string(n) + ": " + why;
            return false;
        };
        std::vector<std::string> w;
        if (size_t col = 0; !splitWords(line, w, col))
            return fail("the quote at column " + std::to_string(col) + " is never closed");
        if (w.empty()) continue;
        ScriptCommand c{};
        c.line = n;
        if (w[0] != "at" || w.size() < 3) return fail("expected 'at TIME COMMAND ...'");
        if (!parseNumber(w[1], c.at) || c.at < 0) return fail("'" + w[1] + "' is not a time in seconds");
        const std::string& cmd = w[2];
        // Cannot wrap below zero, as fewer than three words failed above. `at 2.6 move tag:tiffen
        // over 0.8` has six words, so three arguments.
        size_t args = w.size() - 3;
        if (cmd == "press" && args == 1) {
            c.kind = ScriptCommand::Press;
            c.target = w[3];
        } else if (cmd == "move" && args == 1) {
            c.kind = ScriptCommand::Move;
            c.target = w[3];
        } else if (cmd == "move" && args == 3 && w[4] == "over") {
            c.kind = ScriptCommand::Move;
            c.target = w[3];
            if (!parseNumber(w[5], c.over) || c.over < 0) return fail("'" + w[5] + "' is not a duration in seconds");
        } else if (cmd == "release" && args == 0) c.kind = ScriptCommand::Release;
        else if (cmd == "click" && args == 1) {
            c.kind = ScriptCommand::Click;
            c.target = w[3];
        } else if (cmd == "key" && args == 1 && w[3] == "back") c.kind = ScriptCommand::KeyBack;
        else if (cmd == "key" && args == 1 && w[3] == "tab") c.kind = ScriptCommand::KeyTab;
        else if (cmd == "key" && args == 1 && w[3] == "enter") c.kind = ScriptCommand::KeyEnter;
        else if (cmd == "key" && args == 1 && w[3] == "space") c.kind = ScriptCommand::KeySpace;
        else if (cmd == "screenshot" && args == 1) {
            c.kind = ScriptCommand::Screenshot;
            c.target = w[3];
        } else if (cmd == "dump" && args == 1) {
            c.kind = ScriptCommand::Dump;
            c.target = w[3];
        } else if (cmd == "quit" && args == 0) c.kind = ScriptCommand::Quit;
        else
            return fail("unknown command '" + cmd +
                        "' (press TARGET, move TARGET [over S], release, click PATH, "
                        "key back|tab|enter|space, screenshot FILE, dump FILE, quit)");
        out.push_back(c);
    }
    // Stable, so commands with equal times keep their order in the file, such as a press and a
    // release both at 3. The player needs ascending times: it stops at the first command not yet
    // due.
    std::stable_sort(out.begin(), out.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.at < b.at; });
    return true;
}

}  // namespace yt
