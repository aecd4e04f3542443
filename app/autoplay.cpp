#include "app/autoplay.h"

#include <unistd.h>

#include <algorithm>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine.h"

namespace yt {

namespace {
// A scene still there this long after its script's last step is stuck:
// something did not answer the script.
constexpr double kStuckSeconds = 120;
constexpr double kShotEvery = 4;

// What the process holds in memory now (Linux: /proc/self/statm), 0 where unknown.
double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long long size = 0, resident = 0;
    // statm counts in pages, so the page size turns the second field into bytes: 25600 pages of
    // 4096 bytes are 100 MB.
    if (!(statm >> size >> resident)) return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
}  // namespace

Autoplay::Autoplay(std::string contentDir, std::vector<std::string> levels, std::string shotsDir, int loops)
    : dir_(std::move(contentDir)), shots_(std::move(shotsDir)), loops_(std::max(1, loops)) {
    // A level lacking either file is left out without a message; the rest keep their order, which
    // is the order of play.
    for (const std::string& l : levels)
        if (std::filesystem::exists(dir_ + "/scenes/" + l + ".json") && std::filesystem::exists(scriptPath(l)))
            playable_.push_back(l);
    if (!shots_.empty()) std::filesystem::create_directories(shots_);
}

std::string Autoplay::scriptPath(const std::string& scene) const { return dir_ + "/autoplay/" + scene + ".script"; }

std::vector<ScriptCommand> Autoplay::beforeFrame(Engine& e, double t) {
    std::vector<ScriptCommand> out;
    // This comes first because it resets lastShot_ and scriptEnd_; otherwise a new scene would be
    // judged by the times of the one before.
    if (e.sceneName() != scene_) sceneStarted(e, e.sceneName(), t, out);
    if (!shots_.empty() && t - lastShot_ >= kShotEvery) {
        lastShot_ = t;
        char name[256];
        std::snprintf(name, sizeof name, "%s/%03d-%s-%05.1fs.png", shots_.c_str(), ++shotCount_, scene_.c_str(), t);
        out.push_back({ScriptCommand::Screenshot, t, name});
    }
    if (!done_ && t - scriptEnd_ > kStuckSeconds) {
        std::printf("autoplay: stuck in %s, %.0f s after its script's last step; giving up\n", scene_.c_str(),
                    kStuckSeconds);
        failed_ = done_ = true;
        out.push_back({ScriptCommand::Quit, t, ""});
    }
    return out;
}

void Autoplay::sceneStarted(Engine& e, const std::string& scene, double t, std::vector<ScriptCommand>& out) {
    if (!level_.empty() && scene != level_) {
        std::printf("autoplay: %s played to its end in %.1f s\n", level_.c_str(), t - levelStart_);
        level_.clear();
    }
    std::printf("autoplay: %.1f s: %s\n", t, scene.c_str());
    std::fflush(stdout);
    scene_ = scene;
    scriptEnd_ = t;
    if (scene == level_) levelStart_ = t;
    lastShot_ = t - kShotEvery + 1;  // a picture one second into every scene

    if (scene == "Selection") {
        // What a child's chaos left open over the road when the run was taken
        // there is closed first, as a child would: a finger left down lifted,
        // the house ad (it lies above all), then the asking-to-leave board
        // (the new scene's own copy of its canvas is still there in this frame).
        if (e.input().pointerHeld()) out.push_back({ScriptCommand::Release, t + 0.25, ""});
        if (ObjectRef ad = e.findPath("AdOverlay/Interstitial"); ad && ad->activeInHierarchy())
            out.push_back({ScriptCommand::Click, t + 0.5, "AdOverlay/Interstitial/Close"});
        for (ObjectRef canvas : e.findAllWithTag("GameController"))
            if (ObjectRef ask = canvas->findChild("ExitPopup"); ask && ask->activeInHierarchy()) {
                out.push_back({ScriptCommand::Click, t + 1, "ExitCanvas/ExitPopup/Board/No"});
                break;
            }
        if (next_ < playable_.size()) {
            level_ = playable_[next_++];
            out.push_back({ScriptCommand::Click, t + 1.5, "Canvas/" + level_});
            scriptEnd_ = t + 1.5;
        } else if (loop_ < loops_ && !playable_.empty()) {
            std::printf("autoplay: loop %d of %d played at %.1f s; resident memory %.1f MB\n", loop_, loops_, t,
                        residentMegabytes());
            ++loop_;
            next_ = 0;
            level_ = playable_[next_++];
            out.push_back({ScriptCommand::Click, t + 1.5, "Canvas/" + level_});
            scriptEnd_ = t + 1.5;
        } else {
            if (loops_ > 1)
                std::printf("autoplay: loop %d of %d played at %.1f s; resident memory %.1f MB\n", loop_, loops_, t,
                            residentMegabytes());
            std::string all;
            for (const std::string& l : playable_) all += (all.empty() ? "" : ", ") + l;
            std::printf("autoplay: played %s; back at the level selection. Done.\n",
                        all.empty() ? "no level (none has a script yet)" : all.c_str());
            done_ = true;
            out.push_back({ScriptCommand::Quit, t + 1.5, ""});
        }
        return;
    }
    std::ifstream in(scriptPath(scene));
    if (!in) return;  // the start scene goes on by itself
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<ScriptCommand> cmds;
    std::string error;
    if (!parseScript(text.str(), scriptPath(scene), cmds, error)) {
        std::printf("autoplay: %s\n", error.c_str());
        failed_ = done_ = true;
        out.push_back({ScriptCommand::Quit, t, ""});
        return;
    }
    for (ScriptCommand& c : cmds) {
        c.at += t;
        scriptEnd_ = std::max(scriptEnd_, c.at);
        out.push_back(c);
    }
    (void)e;
}

}  // namespace yt
