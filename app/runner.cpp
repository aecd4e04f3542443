#include "app/runner.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/release_check.h"
#include "platform/scene_dump.h"
#include "platform/settings_store.h"
#include "platform/threads.h"
#include "platform/url_opener.h"

namespace yt {

namespace fs = std::filesystem;

namespace {
std::string readFile(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::unique_ptr<FrontEnd> frontEndFor(const RunOptions& o) {
    if (o.headless) return makeHeadlessFrontEnd();
    return makeWindowFrontEnd({o.windowW, o.windowH, o.fullscreen, o.mute});
}
}  // namespace

// content/game.json: the start scene and the scenes whose objects the game
// keeps for its whole life, loaded first whatever the start scene; the levels.
struct Runner::GameFile {
    std::string startScene = "Start";
    std::vector<std::string> boot, levels;
};

Runner::Runner(RunOptions o) : opts_(std::move(o)), front_(frontEndFor(opts_)) {}

Runner::~Runner() {
    // Sound and pictures go before the engine they play and show.
    if (engine_) engine_->setAudioOutput(nullptr);
    front_.reset();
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

// ---- start-up ---------------------------------------------------------------------------------

bool Runner::start() {
    GameFile game;
    if (!contentPresent() || !readScript()) return false;
    makeEngine();
    if (!openTrace()) return false;
    keepSettings();
    if (!layerSettings(engine_->settings()) || !readGame(game)) return false;
    if (!opts_.headless) engine_->setSystemLanguages(front_->preferredLanguages());
    engine_->applyLanguageSetting();
    if (!enterFirstScene(game)) return false;
    startPlayers(game);
    return true;
}

bool Runner::fail(const std::string& message) {
    std::fprintf(stderr, "yumtown: %s\n", message.c_str());
    exit_ = 2;
    return false;
}

bool Runner::contentPresent() {
    if (fs::is_directory(opts_.contentDir + "/scenes")) return true;
    return fail("no content at '" + opts_.contentDir + "' (expected a folder 'scenes' there)");
}

bool Runner::readScript() {
    std::vector<ScriptCommand> script;
    if (!opts_.scriptFile.empty()) {
        bool ok;
        std::string text = readFile(opts_.scriptFile, ok);
        if (!ok) return fail("cannot read the script '" + opts_.scriptFile + "'");
        std::string err;
        if (!parseScript(text, opts_.scriptFile, script, err)) return fail(err);
    }
    player_ = ScriptPlayer(std::move(script), opts_.screenshots);
    return true;
}

void Runner::makeEngine() {
    EngineOptions eo{opts_.contentDir, opts_.seed, opts_.screenW, opts_.screenH};
    engine_ = std::make_unique<Engine>(eo);
    if (!opts_.headless) {  // a played game opens links in the desktop's browser
        urlOpener_ = std::make_unique<DesktopUrlOpener>();
        engine_->setUrlOpener(urlOpener_.get());
    }
    engine_->setLogSink([verbose = opts_.verbose](const std::string& s) {
        if (verbose || s.rfind("content error", 0) == 0) std::fprintf(stderr, "%s\n", s.c_str());
    });
}

// A grown-up's choices: natively in the desktop's place (headless runs only in
// a folder a test names), in the browser in its local storage.
void Runner::keepSettings() {
    if (opts_.headless && !opts_.settingsDir) return;
    store_ = std::make_unique<SettingsStore>(opts_.settingsDir.value_or(SettingsStore::defaultDir()),
                                             [e = engine_.get()](const std::string& line) { e->log(line); });
    store_->load(engine_->settings());
    engine_->setKeeper([s = store_.get()](const std::string& k, const std::string& v) { s->keep(k, v); });
}

bool Runner::openTrace() {
    if (opts_.traceFile.empty() || engine_->trace().open(opts_.traceFile)) return true;
    return fail("cannot write the trace '" + opts_.traceFile + "'");
}

bool Runner::readGame(GameFile& game) {
    bool ok;
    std::string text = readFile(opts_.contentDir + "/game.json", ok);
    if (!ok) return true;
    try {
        auto g = nlohmann::json::parse(text);
        game.startScene = g.value("startScene", game.startScene);
        if (g.contains("bootScenes")) game.boot = g["bootScenes"].get<std::vector<std::string>>();
        if (g.contains("levels")) game.levels = g["levels"].get<std::vector<std::string>>();
    } catch (const std::exception& e) { return fail(std::string("content/game.json: ") + e.what()); }
    return true;
}

bool Runner::enterFirstScene(const GameFile& game) {
    std::string first = opts_.scene.empty() ? game.startScene : opts_.scene;
    if (!engine_->sceneExists(first)) return fail("no scene named '" + first + "' in " + opts_.contentDir + "/scenes");
    for (const std::string& b : game.boot) engine_->addScene(b);
    engine_->loadSceneNow(first);
    return true;
}

void Runner::startPlayers(const GameFile& game) {
    if (opts_.chaos) chaos_ = std::make_unique<Chaos>(opts_.seed, *opts_.chaos);
    if (opts_.autoplay)
        autoplay_ = std::make_unique<Autoplay>(opts_.contentDir, game.levels, opts_.shotsDir, opts_.loops);
}

// Settings: each --config file over content/settings.json, then single options over both.
bool Runner::layerSettings(Settings& s) {
    for (const std::string& file : opts_.configs) {
        std::string err;
        if (!s.load(file, false, err)) return fail(err);
    }
    if (opts_.feedHost) s.set("feedHost", *opts_.feedHost);
    if (opts_.ads) s.set("adMode", *opts_.ads);
    return true;
}

// --check-release and --check-feed: the settings as the game reads them, then the check.
int Runner::check() {
    if (opts_.check == RunOptions::Check::Release) {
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
    return checkFeed(e, opts_.feedSource, std::cout);
}

// ---- the frames -------------------------------------------------------------------------------

void Runner::beforeFrame(double t) {
    if (chaos_) {
        player_.add(chaos_->beforeFrame(*engine_, t));
        // Played on from the level selection, as the home button would take the child.
        if (chaos_->endsNow() && autoplay_) engine_->changeScene("Selection");
    }
    if (autoplay_ && (!chaos_ || chaos_->over())) player_.add(autoplay_->beforeFrame(*engine_, t));
    player_.play(*engine_, t);
}

void Runner::afterFrame(double t) {
    for (const ScriptCommand& c : player_.takeFrameEnd(t)) {
        if (c.kind == ScriptCommand::Quit) engine_->requestQuit();
        else if (c.kind == ScriptCommand::Dump) {
            std::ofstream out(c.target);
            if (!out) engine_->log("cannot write the dump '" + c.target + "'");
            out << dumpScene(*engine_).dump(2) << '\n';
        } else if (c.kind == ScriptCommand::Screenshot) {
            if (!front_->screenshot(*engine_, c.target)) {
                engine_->log("screenshot " + c.target + " failed");
                std::fprintf(stderr, "yumtown: cannot write the screenshot '%s'\n", c.target.c_str());
                exit_ = 2;  // the run goes on, but does not end as a success
            }
        }
    }
}

bool Runner::finished(double t) const {
    if (engine_->quitRequested()) return true;
    return opts_.seconds >= 0 && t >= opts_.seconds - 1e-9;
}

int Runner::run() {
    if (!opts_.dumpScene.empty()) return dump();
    if (opts_.check != RunOptions::Check::None) return check();
    if (!begin()) return exit_;
    while (frame()) front_->pace();
    return end();
}

bool Runner::begin() {
    // The engine starts at the screen's size: the first scene may look at the screen's shape.
    if (!front_->open(opts_.screenW, opts_.screenH)) {
        exit_ = kNoWindowExitCode;
        return false;
    }
    bool started = false;
    bool shown = front_->start([&]() -> Engine* {
        started = start();
        return started ? engine_.get() : nullptr;
    });
    if (!started) return false;
    if (!shown) {
        exit_ = kNoWindowExitCode;
        return false;
    }
    limit_ = opts_.seconds >= 0 ? opts_.seconds : 600.0 * opts_.loops + opts_.chaos.value_or(0);
    return true;
}

int Runner::end() {
    if (!engine_->quitRequested()) engine_->requestQuit();
    engine_->setAudioOutput(nullptr);
    front_.reset();  // the window, and SDL with it
    return autoplayExit();
}

// A frame's step and game time; false when the run is over. Headless runs
// step a fixed time a frame as fast as the machine allows and stop after ten
// minutes of game time without --seconds (ten a loop of --loops, and the
// chaos's time on top). In the window a frame's step is the time it really
// took (at most kMaxFrameStep), unless the steps were fixed (fixSteps).
bool Runner::stepTime(int64_t k, Ticks& dt, double& t) {
    std::optional<Ticks> began = front_->frameBegan();
    if (began && !fixedSteps_) {
        dt = k == 0 ? 0 : std::clamp<Ticks>(*began - prev_, 0, kMaxFrameStep);
        prev_ = *began;
        t = ticksToSeconds(engine_->now() + dt);
        return true;
    }
    Ticks at = fixedFrameTime(k, opts_.fps);
    t = ticksToSeconds(at);
    if (t > limit_ + 1e-9) return false;
    dt = k == 0 ? 0 : at - prev_;
    prev_ = at;
    return true;
}

bool Runner::frame(bool show) {
    int64_t k = frames_++;
    if (!front_->beginFrame(*engine_)) engine_->requestQuit();
    if (engine_->quitRequested()) return false;
    Ticks dt = 0;
    double t = 0;
    if (!stepTime(k, dt, t)) return false;
    beforeFrame(t);
    engine_->frame(dt);
    afterFrame(t);
    bool more = !finished(t);
    if (show || !more) front_->present(*engine_);
    return more;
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
