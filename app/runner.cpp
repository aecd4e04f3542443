#include "app/runner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/release_check.h"
#include "platform/scene_dump.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/window.h"
#include "platform/threads.h"
#include "platform/url_opener.h"

namespace yt {

namespace fs = std::filesystem;

namespace {
bool parseInt(const std::string& s, long long lo, long long hi, long long& out) {
    size_t used = 0;
    try {
        out = std::stoll(s, &used);
    } catch (...) {
        return false;
    }
    return used == s.size() && out >= lo && out <= hi;
}

bool parseSize(const std::string& s, int& w, int& h) {
    size_t x = s.find('x');
    long long a, b;
    if (x == std::string::npos || !parseInt(s.substr(0, x), 16, 16384, a) || !parseInt(s.substr(x + 1), 16, 16384, b))
        return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

std::string readFile(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

std::string usage() {
    return "usage: yumtown [options]\n"
           "  --headless            no window and no sound; fixed time step, as fast as the machine allows\n"
           "  --scene NAME          start in that scene (with the objects the game keeps across scenes)\n"
           "  --seconds S           stop after S seconds of game time\n"
           "  --fps N               the fixed time step of headless runs (default 60)\n"
           "  --seed N              random seed (default 1)\n"
           "  --screen WxH          screen size in pixels of headless runs (default 1920x1080)\n"
           "  --script FILE         timed input (press, move, release, click, key back, screenshot, dump)\n"
           "  --trace FILE          write every game event as JSON Lines\n"
           "  --dump-scene NAME     print that scene as loaded, as JSON, and exit\n"
           "  --screenshot T:FILE   write a PNG of the frame at T seconds (repeatable)\n"
           "  --content DIR         where the scenes, art and sounds are\n"
           "  --ads MODE            the ad network: demo, offline or scripted; none: no ads at all\n"
           "  --window WxH          window size (default 1280x720)\n"
           "  --fullscreen          start full screen (F11 toggles)\n"
           "  --mute                no sound\n"
           "  --autoplay            the game plays itself: every level that has a script, then back to the selection\n"
           "  --shots DIR           with --autoplay: a screenshot of every scene every few seconds into DIR\n"
           "  --loops N             with --autoplay: play the whole game N times, saying the memory after each\n"
           "  --chaos S             random presses, drags, taps and back keys for S seconds first (seeded by\n"
           "                        --seed); with --autoplay the game is then played on from the selection\n"
           "  --config FILE         settings over content/settings.json (a JSON object)\n"
           "  --check-release       say what a children's store would refuse in the settings (with --config,\n"
           "                        --ads, --feed-host); exit 1 if anything\n"
           "  --check-feed FILE|URL read a promotion feed (mobileGameAd.xml or mobileGameAd2.xml) as the game\n"
           "                        does and show each game; exit 1 on anything the game would refuse or drop\n"
           "  --feed-host HOST      where the promotion feeds are: a host reached by https, or a base\n"
           "                        address with scheme and port (http://127.0.0.1:8000 for tools/feed-server)\n";
}

int parseOptions(int argc, char** argv, RunOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) { error = a + " needs a value"; return false; }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") { std::fputs(usage().c_str(), stdout); return 1; }
        else if (a == "--headless") o.headless = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--mute") o.mute = true;
        else if (a == "--scene") { if (!value(o.scene)) return 2; }
        else if (a == "--script") { if (!value(o.scriptFile)) return 2; }
        else if (a == "--trace") { if (!value(o.traceFile)) return 2; }
        else if (a == "--dump-scene") { if (!value(o.dumpScene)) return 2; }
        else if (a == "--content") { if (!value(o.contentDir)) return 2; }
        else if (a == "--seconds") {
            if (!value(v)) return 2;
            if (!parseNumber(v, o.seconds) || o.seconds < 0) { error = "--seconds needs a number of seconds, not '" + v + "'"; return 2; }
        } else if (a == "--fps") {
            long long n;
            if (!value(v)) return 2;
            if (!parseInt(v, 1, 1000, n)) { error = "--fps needs a whole number from 1 to 1000, not '" + v + "'"; return 2; }
            o.fps = static_cast<int>(n);
        } else if (a == "--seed") {
            long long n;
            if (!value(v)) return 2;
            if (!parseInt(v, 0, 4294967295LL, n)) { error = "--seed needs a whole number, not '" + v + "'"; return 2; }
            o.seed = static_cast<uint32_t>(n);
        } else if (a == "--screen" || a == "--window") {
            if (!value(v)) return 2;
            int w, h;
            if (!parseSize(v, w, h)) { error = a + " needs WIDTHxHEIGHT in pixels, not '" + v + "'"; return 2; }
            if (a == "--screen") { o.screenW = w; o.screenH = h; }
            else { o.windowW = w; o.windowH = h; }
        } else if (a == "--screenshot") {
            if (!value(v)) return 2;
            size_t colon = v.find(':');
            double t;
            if (colon == std::string::npos || !parseNumber(v.substr(0, colon), t) || t < 0 || colon + 1 >= v.size()) {
                error = "--screenshot needs SECONDS:FILE, not '" + v + "'";
                return 2;
            }
            o.screenshots.emplace_back(t, v.substr(colon + 1));
        } else if (a.rfind("--", 0) == 0 && a.size() > 2) {
            // Options of later features (--config, --feed-host, --autoplay ...) register here.
            static const char* withValue[] = {"--config", "--feed-host", "--ads", "--shots", "--chaos", "--loops",
                                              "--check-feed"};
            static const char* flags[] = {"--autoplay", "--verbose", "--check-release"};
            bool known = false;
            for (const char* k : withValue)
                if (a == k) {
                    if (!value(v)) return 2;
                    double seconds;
                    long long n;
                    if (a == "--chaos" && !(parseNumber(v, seconds) && seconds >= 0)) {
                        error = "--chaos needs a number of seconds, not '" + v + "'";
                        return 2;
                    }
                    if (a == "--loops" && !parseInt(v, 1, 100000, n)) {
                        error = "--loops needs a whole number from 1, not '" + v + "'";
                        return 2;
                    }
                    o.extra.emplace_back(a, v);
                    known = true;
                }
            for (const char* k : flags)
                if (a == k) { o.extra.emplace_back(a, ""); known = true; }
            if (!known) { error = "unknown option '" + a + "'"; return 2; }
        } else {
            error = "unexpected argument '" + a + "'";
            return 2;
        }
    }
    return 0;
}

std::string defaultContentDir(const char* argv0) {
    if (const char* env = std::getenv("YUMTOWN_CONTENT"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec && argv0) exe = fs::absolute(argv0, ec);
    fs::path installed = exe.parent_path().parent_path() / "share" / "yumtown" / "content";
    if (fs::exists(installed / "scenes", ec)) return installed.string();
    return YT_SOURCE_CONTENT_DIR;
}

// ---- the runner ---------------------------------------------------------------------------

Runner::Runner(RunOptions o) : opts_(std::move(o)), started_(monotonicNow()) {}

Runner::~Runner() {
    // Sound and pictures go before the engine they play and show.
    if (engine_) engine_->setAudioOutput(nullptr);
    audio_.reset();
    shots_.reset();
    window_.reset();
}

int Runner::dump() {
    EngineOptions eo{opts_.contentDir, opts_.seed, opts_.screenW, opts_.screenH};
    Engine e(eo);
    if (!e.sceneExists(opts_.dumpScene)) {
        std::fprintf(stderr, "yumtown: no scene named '%s' in %s/scenes\n", opts_.dumpScene.c_str(),
                     opts_.contentDir.c_str());
        return 2;
    }
    e.setLogSink([](const std::string& s) { std::fprintf(stderr, "%s\n", s.c_str()); });
    e.loadSceneForDump(opts_.dumpScene);
    std::cout << dumpScene(e).dump(2) << '\n';
    return 0;
}

bool Runner::start() {
    if (!fs::is_directory(opts_.contentDir + "/scenes")) {
        std::fprintf(stderr, "yumtown: no content at '%s' (expected a folder 'scenes' there)\n", opts_.contentDir.c_str());
        exit_ = 2;
        return false;
    }
    if (!opts_.scriptFile.empty()) {
        bool ok;
        std::string text = readFile(opts_.scriptFile, ok);
        if (!ok) {
            std::fprintf(stderr, "yumtown: cannot read the script '%s'\n", opts_.scriptFile.c_str());
            exit_ = 2;
            return false;
        }
        std::string err;
        if (!parseScript(text, opts_.scriptFile, script_, err)) {
            std::fprintf(stderr, "yumtown: %s\n", err.c_str());
            exit_ = 2;
            return false;
        }
    }
    EngineOptions eo{opts_.contentDir, opts_.seed, opts_.screenW, opts_.screenH};
    engine_ = std::make_unique<Engine>(eo);
    if (!opts_.headless) {  // a played game opens links in the desktop's browser
        urlOpener_ = std::make_unique<DesktopUrlOpener>();
        engine_->setUrlOpener(urlOpener_.get());
    }
    bool verbose = false;
    for (auto& [k, v] : opts_.extra) verbose = verbose || k == "--verbose";
    engine_->setLogSink([verbose](const std::string& s) {
        if (verbose || s.rfind("content error", 0) == 0) std::fprintf(stderr, "%s\n", s.c_str());
    });
    if (!layerSettings(engine_->settings())) return false;
    if (!opts_.traceFile.empty() && !engine_->trace().open(opts_.traceFile)) {
        std::fprintf(stderr, "yumtown: cannot write the trace '%s'\n", opts_.traceFile.c_str());
        exit_ = 2;
        return false;
    }

    // content/game.json: the start scene and the scenes whose objects the
    // game keeps for its whole life, loaded first whatever the start scene.
    std::string startScene = "Start";
    std::vector<std::string> boot, levels;
    {
        bool ok;
        std::string text = readFile(opts_.contentDir + "/game.json", ok);
        if (ok) {
            try {
                auto g = nlohmann::json::parse(text);
                startScene = g.value("startScene", startScene);
                if (g.contains("bootScenes")) boot = g["bootScenes"].get<std::vector<std::string>>();
                if (g.contains("levels")) levels = g["levels"].get<std::vector<std::string>>();
            } catch (const std::exception& e) {
                std::fprintf(stderr, "yumtown: content/game.json: %s\n", e.what());
                exit_ = 2;
                return false;
            }
        }
    }
    std::string first = opts_.scene.empty() ? startScene : opts_.scene;
    if (!engine_->sceneExists(first)) {
        std::fprintf(stderr, "yumtown: no scene named '%s' in %s/scenes\n", first.c_str(), opts_.contentDir.c_str());
        exit_ = 2;
        return false;
    }
    for (const std::string& b : boot) engine_->addScene(b);
    engine_->loadSceneNow(first);
    timedShots_ = opts_.screenshots;
    bool autoplay = false;
    std::string shotsDir;
    int loops = 1;
    for (auto& [k, v] : opts_.extra) {
        if (k == "--autoplay") autoplay = true;
        if (k == "--shots") shotsDir = v;
        if (k == "--loops") loops = static_cast<int>(std::stol(v));
        if (k == "--chaos") chaos_ = std::make_unique<Chaos>(opts_.seed, std::stod(v));
    }
    if (autoplay) autoplay_ = std::make_unique<Autoplay>(opts_.contentDir, levels, shotsDir, loops);
    return true;
}

// Settings: a --config file over content/settings.json, then single options over both.
bool Runner::layerSettings(Settings& s) {
    for (auto& [k, v] : opts_.extra) {
        std::string err;
        if (k == "--config" && !s.load(v, false, err)) {
            std::fprintf(stderr, "yumtown: %s\n", err.c_str());
            exit_ = 2;
            return false;
        }
    }
    for (auto& [k, v] : opts_.extra) {
        if (k == "--feed-host") s.set("feedHost", v);
        if (k == "--ads") s.set("adMode", v);
    }
    return true;
}

// --check-release and --check-feed: the settings as the game reads them, then the check.
int Runner::check(const std::string& what, const std::string& source) {
    if (what == "--check-release") {
        Settings s;
        std::string err;
        if (!s.load(opts_.contentDir + "/settings.json", true, err)) {
            std::fprintf(stderr, "yumtown: %s\n", err.c_str());
            return 2;
        }
        if (!layerSettings(s)) return exit_;
        return checkRelease(s, std::cout);
    }
    EngineOptions eo{opts_.contentDir, opts_.seed, opts_.screenW, opts_.screenH};
    Engine e(eo);
    e.setLogSink([](const std::string& line) {
        if (line.rfind("content error", 0) == 0) std::fprintf(stderr, "%s\n", line.c_str());
    });
    if (!layerSettings(e.settings())) return exit_;
    return checkFeed(e, source, std::cout);
}

Vec2 Runner::targetScreen(const std::string& target, bool& ok) const {
    ok = true;
    size_t comma = target.find(',');
    double x, y;
    if (comma != std::string::npos && parseNumber(target.substr(0, comma), x) &&
        parseNumber(target.substr(comma + 1), y))
        return engine_->worldToScreen({static_cast<float>(x), static_cast<float>(y), 0});
    ObjectRef r = engine_->resolveTarget(target);
    if (SceneObject* o = r.get()) return engine_->screenPositionOf(*o);
    ok = false;
    return pointer_;
}

void Runner::addCommands(std::vector<ScriptCommand> cmds) {
    // Into the part of the script still to come, keeping it in time order.
    script_.insert(script_.end(), cmds.begin(), cmds.end());
    std::stable_sort(script_.begin() + static_cast<long>(next_), script_.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.at < b.at; });
}

void Runner::beforeFrame(double t) {
    if (chaos_) {
        addCommands(chaos_->beforeFrame(*engine_, t));
        // Played on from the level selection, as the home button would take the child.
        if (chaos_->endsNow() && autoplay_) engine_->changeScene("Selection");
    }
    if (autoplay_ && (!chaos_ || chaos_->over())) addCommands(autoplay_->beforeFrame(*engine_, t));
    Input& in = engine_->input();
    while (next_ < script_.size() && script_[next_].at <= t + 1e-9) {
        const ScriptCommand& c = script_[next_++];
        bool ok = true;
        switch (c.kind) {
        case ScriptCommand::Press:
            pointer_ = targetScreen(c.target, ok);
            move_.on = false;
            in.pointerMove(pointer_);
            in.pointerDown(pointer_);
            break;
        case ScriptCommand::Move: {
            Vec2 to = targetScreen(c.target, ok);
            if (!ok) break;
            if (c.over <= 0) {
                pointer_ = to;
                move_.on = false;
                in.pointerMove(pointer_);
            } else {
                move_ = {pointer_, to, c.at, c.over, true};
            }
            break;
        }
        case ScriptCommand::Release:
            move_.on = false;
            in.pointerUp(pointer_);
            break;
        case ScriptCommand::Click:
            pointer_ = targetScreen(c.target, ok);
            if (!ok) break;
            move_.on = false;
            in.pointerMove(pointer_);
            in.pointerDown(pointer_);
            in.pointerUp(pointer_);
            break;
        case ScriptCommand::KeyBack: in.keyDown(Key::Back); break;
        case ScriptCommand::Screenshot:
        case ScriptCommand::Dump:
        case ScriptCommand::Quit: afterThisFrame_.push_back(c); break;
        }
        if (!ok)
            engine_->log("script line " + std::to_string(c.line) + ": no target '" + c.target + "' at " +
                         std::to_string(t) + " s; skipped");
    }
    if (move_.on) {
        double u = move_.dur > 0 ? (t - move_.t0) / move_.dur : 1;
        u = std::clamp(u, 0.0, 1.0);
        pointer_ = {move_.from.x + (move_.to.x - move_.from.x) * static_cast<float>(u),
                    move_.from.y + (move_.to.y - move_.from.y) * static_cast<float>(u)};
        in.pointerMove(pointer_);
        if (u >= 1) move_.on = false;
    }
}

void Runner::afterFrame(double t) {
    for (auto it = timedShots_.begin(); it != timedShots_.end();) {
        if (it->first <= t + 1e-9) {
            afterThisFrame_.push_back({ScriptCommand::Screenshot, it->first, it->second});
            it = timedShots_.erase(it);
        } else {
            ++it;
        }
    }
    for (const ScriptCommand& c : afterThisFrame_) {
        if (c.kind == ScriptCommand::Quit) engine_->requestQuit();
        else if (c.kind == ScriptCommand::Dump) {
            std::ofstream out(c.target);
            if (!out) engine_->log("cannot write the dump '" + c.target + "'");
            out << dumpScene(*engine_).dump(2) << '\n';
        } else if (c.kind == ScriptCommand::Screenshot) {
            if (!screenshot(c.target)) {
                engine_->log("screenshot " + c.target + " failed");
                std::fprintf(stderr, "yumtown: cannot write the screenshot '%s'\n", c.target.c_str());
                exit_ = 2;  // the run goes on, but does not end as a success
            }
        }
    }
    afterThisFrame_.clear();
}

bool Runner::finished(double t) const {
    if (engine_->quitRequested()) return true;
    return opts_.seconds >= 0 && t >= opts_.seconds - 1e-9;
}

bool Runner::screenshot(const std::string& file) {
    if (window_) return window_->screenshot(file);
    if (!shots_) shots_ = std::make_unique<SurfaceShots>();
    return shots_->screenshot(*engine_, file);
}

int Runner::run() {
    if (!opts_.dumpScene.empty()) return dump();
    for (auto& [k, v] : opts_.extra)
        if (k == "--check-release" || k == "--check-feed") return check(k, v);
    if (!begin()) return exit_;
    while (frame()) {
        if (window_) {
            // Vertical sync paces the loop; where it does not (no compositor,
            // software drawing) sleep off the rest of a sixtieth of a second.
            Ticks spent = monotonicNow() - frameStart_;
            if (spent + 1000 < kTicksPerSecond / 60) sleepFor(kTicksPerSecond / 60 - spent);
        }
    }
    return end();
}

bool Runner::begin() {
    if (!opts_.headless) {
        window_ = std::make_unique<SdlWindow>();
        if (!window_->open(opts_.windowW, opts_.windowH, opts_.fullscreen)) {
            exit_ = kNoWindowExitCode;
            return false;
        }
        // The engine starts at the window's size: the first scene may look at the screen's shape.
        window_->drawableSize(opts_.screenW, opts_.screenH);
    }
    if (window_) {
        // The content loads beside the making of the renderer.
        bool started = false;
        auto loading = startAside([&] {
            if ((started = start())) window_->prepare(*engine_);
        });
        bool drawable = window_->makeRenderer();
        loading.get();  // what it threw is thrown here
        if (!started) return false;
        if (!drawable) {
            exit_ = kNoWindowExitCode;
            return false;
        }
        window_->attach(*engine_);
    } else if (!start()) {
        return false;
    }
    if (window_ && !opts_.mute) {  // the device opens after the first frame: see frame()
        audio_ = std::make_unique<MixerAudio>(*engine_);
        engine_->setAudioOutput(audio_.get());
    }
    limit_ = opts_.seconds;
    if (limit_ < 0) {
        limit_ = 600.0;
        for (auto& [k, v] : opts_.extra) {
            if (k == "--loops") limit_ = 600.0 * std::stod(v);
        }
        for (auto& [k, v] : opts_.extra) {
            if (k == "--chaos") limit_ += std::stod(v);
        }
    }
    return true;
}

int Runner::end() {
    if (!engine_->quitRequested()) engine_->requestQuit();
    engine_->setAudioOutput(nullptr);
    audio_.reset();  // before the window, which shuts SDL down
    window_.reset();
    return autoplayExit();
}

// One frame for both: headless runs step a fixed time a frame as fast as the
// machine allows and stop after ten minutes of game time without --seconds
// (ten a loop of --loops, and the chaos's time on top);
// in the window a frame's step is the time it really took (at most
// kMaxFrameStep), unless the steps were fixed (fixSteps).
bool Runner::frame() {
    int64_t k = frames_++;
    Ticks dt = 0;
    double t = 0;
    if (window_) {
        frameStart_ = monotonicNow();
        if (!window_->pollEvents(*engine_)) engine_->requestQuit();
        if (engine_->quitRequested()) return false;
    }
    if (window_ && !fixedSteps_) {
        dt = k == 0 ? 0 : std::clamp<Ticks>(frameStart_ - prev_, 0, kMaxFrameStep);
        prev_ = frameStart_;
        t = ticksToSeconds(engine_->now() + dt);
    } else {
        Ticks at = fixedFrameTime(k, opts_.fps);
        t = ticksToSeconds(at);
        if (t > limit_ + 1e-9) return false;
        dt = k == 0 ? 0 : at - prev_;
        prev_ = at;
    }
    beforeFrame(t);
    engine_->frame(dt);
    afterFrame(t);
    if (window_) {
        if (audio_) audio_->silenceGone();
        window_->present();
        if (k == 0) {
            engine_->log("first frame drawn " + std::to_string((monotonicNow() - started_) / 1000) +
                         " ms after start");
            // The sound device, once the child sees something; what the
            // first frame started plays from now.
            if (audio_ && !audio_->open()) {
                engine_->setAudioOutput(nullptr);
                audio_.reset();
            }
        }
    }
    return !finished(t);
}

int Runner::autoplayExit() const {
    if (!autoplay_ || exit_ != 0) return exit_;
    if (autoplay_->failed()) return 1;
    if (!autoplay_->done()) {
        std::printf("autoplay: the run ended before the game was played through\n");
        return 1;
    }
    return 0;
}

}  // namespace yt
