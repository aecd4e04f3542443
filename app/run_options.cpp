/*
 * Turns the command line into RunOptions by way of one table, whose rows give an option's name,
 * whether it takes a value, and the function that stores it. The parser looks up each argument,
 * hands the row's function the value and stops at the first message that comes back. The list of
 * names is read from the same table, but the help text is written by hand, so a new option needs
 * both a row and a help line. The search for the content directory is separate and serves when no
 * option named one.
 */
#include "app/run_options.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/script.h"

namespace yt {

namespace fs = std::filesystem;

namespace {
// stoll throws when there is no number or it does not fit; both become false here. Comparing
// `used` with the length refuses trailing characters: "12x" uses 2 of 3. `out` may already be
// written when the range test fails, so callers read it only after true.
bool parseInt(const std::string& s, long long lo, long long hi, long long& out) {
    size_t used = 0;
    try {
        out = std::stoll(s, &used);
    } catch (...) { return false; }
    return used == s.size() && out >= lo && out <= hi;
}

// "1920x1080" splits at the first x, and both sides must lie between 16 and 16384. In "800x600x2"
// the second part is "600x2", which parseInt refuses. w and h stay untouched unless both sides
// pass.
bool parseSize(const std::string& s, int& w, int& h) {
    size_t x = s.find('x');
    long long a, b;
    if (x == std::string::npos || !parseInt(s.substr(0, x), 16, 16384, a) || !parseInt(s.substr(x + 1), 16, 16384, b))
        return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

// An option sets its fields from its value (empty for a flag); the message
// when the value will not do, empty when it did.
using Text = const std::string&;
using Apply = std::string (*)(RunOptions& o, Text name, Text value);
// One row of the table. The name includes its dashes, as it is compared with the whole argument.
struct Option {
    const char* name;
    bool takesValue;
    Apply apply;
};

std::string done() { return {}; }

// The common kinds: a flag that turns a field on, a value kept as it is.
template <auto Field>
std::string turnOn(RunOptions& o, Text, Text) {
    o.*Field = true;
    return done();
}
// The field is a template argument, so each use is a plain function that fits Apply without a
// lambda. An option given twice keeps its last value.
template <auto Field>
std::string keep(RunOptions& o, Text, Text v) {
    o.*Field = v;
    return done();
}

std::string sizeOf(Text name, Text v, int& w, int& h) {
    return parseSize(v, w, h) ? done() : name + " needs WIDTHxHEIGHT in pixels, not '" + v + "'";
}

// The range is checked before the cast, so lo and hi must fit into T. `what` is the beginning of
// the message, to which the refused value is added.
template <class T>
std::string wholeNumber(Text v, long long lo, long long hi, const char* what, T& out) {
    long long n;
    // The brackets make a std::string first; without them two C strings would be added, which does
    // not compile.
    if (!parseInt(v, lo, hi, n)) return what + (", not '" + v + "'");
    out = static_cast<T>(n);
    return done();
}

std::string seconds(Text name, Text v, double& out) {
    return parseNumber(v, out) && out >= 0 ? done() : name + " needs a number of seconds, not '" + v + "'";
}

const Option kOptions[] = {
    {"--headless", false, turnOn<&RunOptions::headless>},
    {"--fullscreen", false, turnOn<&RunOptions::fullscreen>},
    {"--mute", false, turnOn<&RunOptions::mute>},
    {"--scene", true, keep<&RunOptions::scene>},
    {"--script", true, keep<&RunOptions::scriptFile>},
    {"--trace", true, keep<&RunOptions::traceFile>},
    {"--dump-scene", true, keep<&RunOptions::dumpScene>},
    {"--content", true, keep<&RunOptions::contentDir>},
    {"--seconds", true, [](RunOptions& o, Text n, Text v) { return seconds(n, v, o.seconds); }},
    {"--fps", true,
     [](RunOptions& o, Text, Text v) {
         return wholeNumber(v, 1, 1000, "--fps needs a whole number from 1 to 1000", o.fps);
     }},
    {"--seed", true,
     [](RunOptions& o, Text, Text v) {
         // Noted apart from the number, so that a seed equal to the default can still be told from
         // none given.
         o.seedGiven = true;
         // The upper limit is the largest unsigned 32-bit number.
         return wholeNumber(v, 0, 4294967295LL, "--seed needs a whole number", o.seed);
     }},
    {"--screen", true, [](RunOptions& o, Text n, Text v) { return sizeOf(n, v, o.screenW, o.screenH); }},
    {"--window", true, [](RunOptions& o, Text n, Text v) { return sizeOf(n, v, o.windowW, o.windowH); }},
    {"--screenshot", true,
     [](RunOptions& o, Text, Text v) {
         // Only the first colon divides: "2.5:out/a:b.png" means 2.5 seconds and the file
         // out/a:b.png. A missing time, a negative one or an empty file name is refused.
         size_t colon = v.find(':');
         double t;
         if (colon == std::string::npos || !parseNumber(v.substr(0, colon), t) || t < 0 || colon + 1 >= v.size())
             return "--screenshot needs SECONDS:FILE, not '" + v + "'";
         o.screenshots.emplace_back(t, v.substr(colon + 1));
         return done();
     }},
    {"--verbose", false, turnOn<&RunOptions::verbose>},
    {"--autoplay", false, turnOn<&RunOptions::autoplay>},
    {"--shots", true, keep<&RunOptions::shotsDir>},
    {"--loops", true,
     [](RunOptions& o, Text, Text v) {
         return wholeNumber(v, 1, 100000, "--loops needs a whole number from 1", o.loops);
     }},
    {"--chaos", true,
     [](RunOptions& o, Text n, Text v) {
         // Read into a local first, so o.chaos changes only when the value is accepted.
         double s = 0;
         std::string e = seconds(n, v, s);
         if (e.empty()) o.chaos = s;
         return e;
     }},
    {"--config", true,
     [](RunOptions& o, Text, Text v) {
         // Every use adds a file, and they stay in the order of the command line.
         o.configs.push_back(v);
         return done();
     }},
    {"--feed-host", true, keep<&RunOptions::feedHost>},
    {"--ads", true, keep<&RunOptions::ads>},
    {"--settings-dir", true, keep<&RunOptions::settingsDir>},
    {"--check-release", false,
     [](RunOptions& o, Text, Text) {
         // The first check on the command line wins; a later one is accepted but changes nothing.
         if (o.check == RunOptions::Check::None) o.check = RunOptions::Check::Release;
         return done();
     }},
    {"--check-feed", true,
     [](RunOptions& o, Text, Text v) {
         // The source is stored together with the check, so a second --check-feed cannot replace
         // the source of the first.
         if (o.check == RunOptions::Check::None) {
             o.check = RunOptions::Check::Feed;
             o.feedSource = v;
         }
         return done();
     }},
};
}  // namespace

std::vector<std::string> optionNames() {
    std::vector<std::string> names;
    for (const Option& k : kOptions) names.emplace_back(k.name);
    return names;
}

std::string usage() {
    return "usage: yumtown [options]\n"
           "  --headless            no window and no sound; fixed time step, as fast as the machine allows\n"
           "  --scene NAME          start in that scene (with the objects the game keeps across scenes)\n"
           "  --seconds S           stop after S seconds of game time\n"
           "  --fps N               the fixed time step of headless runs (default 60)\n"
           "  --seed N              random seed (default 1)\n"
           "  --screen WxH          screen size in pixels of headless runs (default 1920x1080)\n"
           "  --script FILE         timed input (press, move, release, click, key back|tab|enter|space,\n"
           "                        screenshot, dump)\n"
           "  --trace FILE          write every game event as JSON Lines\n"
           "  --dump-scene NAME     print that scene as loaded, as JSON, and exit\n"
           "  --screenshot T:FILE   write a PNG of the frame at T seconds (repeatable)\n"
           "  --content DIR         where the scenes, art and sounds are\n"
           "  --ads MODE            the ad network: demo, offline or scripted; none: no ads at all\n"
           "  --window WxH          window size (default 1280x720)\n"
           "  --fullscreen          start full screen (F11 toggles)\n"
           "  --mute                no sound\n"
           "  --verbose             every log line on standard error, not only content errors\n"
           "  --autoplay            the game plays itself: every level that has a script, then back to the selection\n"
           "  --shots DIR           with --autoplay: a screenshot of every scene every few seconds into DIR\n"
           "  --loops N             with --autoplay: play the whole game N times, saying the memory after each\n"
           "  --chaos S             random presses, drags, taps, back and highlight keys for S seconds first (seeded "
           "by\n"
           "                        --seed); with --autoplay the game is then played on from the selection\n"
           "  --config FILE         settings over content/settings.json (a JSON object)\n"
           "  --settings-dir DIR    keep the grown-ups' corner's choices in DIR/settings.json (headless runs\n"
           "                        keep none without it; the window uses $XDG_CONFIG_HOME/yumtown)\n"
           "  --check-release       say what a children's store would refuse in the settings (with --config,\n"
           "                        --ads, --feed-host); exit 1 if anything\n"
           "  --check-feed FILE|URL read a promotion feed (mobileGameAd.xml or mobileGameAd2.xml) as the game\n"
           "                        does and show each game; exit 1 on anything the game would refuse or drop\n"
           "  --feed-host HOST      where the promotion feeds are: a host reached by https, or a base\n"
           "                        address with scheme and port (http://127.0.0.1:8000 for tools/feed-server)\n";
}

// Returns 0 to go on, 1 when the help was printed and 2 with `error` set; main exits with 0 for
// the help. Options before a bad one have already been stored in `o` by then.
int parseOptions(int argc, char** argv, RunOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Help takes effect where it stands: a bad option before it is reported instead, and what
        // follows it is not read.
        if (a == "--help" || a == "-h") {
            std::fputs(usage().c_str(), stdout);
            return 1;
        }
        const Option* option = nullptr;
        for (const Option& k : kOptions)
            if (a == k.name) option = &k;
        if (!option) {
            // "--foo" is called an unknown option; "foo", "-x" and a bare "--" are unexpected
            // arguments.
            bool named = a.rfind("--", 0) == 0 && a.size() > 2;
            error = (named ? "unknown option '" : "unexpected argument '") + a + "'";
            return 2;
        }
        std::string value;
        if (option->takesValue) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return 2;
            }
            // The next argument is taken whatever it looks like, so a value may begin with a dash.
            // Moving i past it keeps the loop from reading it as an option.
            value = argv[++i];
        }
        error = option->apply(o, a, value);
        if (!error.empty()) return 2;
    }
    return 0;
}

// The environment comes first, then the directory installed beside the program, then the source
// tree's path fixed at build time.
std::string defaultContentDir(const char* argv0) {
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("YUMTOWN_CONTENT"); env && *env) return env;
    std::error_code ec;
    // The link leads to the running binary however it was started; argv0 serves only when that
    // cannot be resolved.
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec && argv0) exe = fs::absolute(argv0, ec);
    // Two steps up leave the install prefix: /usr/local/bin/yumtown gives
    // /usr/local/share/yumtown/content.
    fs::path installed = exe.parent_path().parent_path() / "share" / "yumtown" / "content";
    // Looking for "scenes" inside avoids settling on a directory without scenes. Passing `ec`
    // makes a failed lookup count as absent instead of throwing.
    if (fs::exists(installed / "scenes", ec)) return installed.string();
    return YT_SOURCE_CONTENT_DIR;
}

}  // namespace yt
