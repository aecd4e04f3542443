// Autoplay: the whole game played by itself, as a child would, in the window
// or headless. The start scene moves on by itself; every other scene is played
// by its script in content/autoplay/<Scene>.script (times from the moment the
// scene opened); at the level selection the next level that has a script is
// chosen, in the order of content/game.json's "levels", by pressing its tile
// Canvas/<Scene> (tools/scenes/shell_scenes.py names each tile after its
// level), and once every one has been played the run ends. It says what it did
// on standard output.
#pragma once

#include <string>
#include <vector>

#include "app/script.h"

namespace yt {

class Engine;

class Autoplay {
public:
    // `loops`: how many times the whole game is played (a soak); after each,
    // the resident memory is said.
    Autoplay(std::string contentDir, std::vector<std::string> levels, std::string shotsDir, int loops = 1);

    // Called before each frame: the commands due to be added for the scene now running.
    std::vector<ScriptCommand> beforeFrame(Engine& e, double t);
    bool failed() const { return failed_; }
    bool done() const { return done_; }
    const std::vector<std::string>& playable() const { return playable_; }

private:
    void sceneStarted(Engine& e, const std::string& scene, double t, std::vector<ScriptCommand>& out);
    std::string scriptPath(const std::string& scene) const;

    std::string dir_, shots_;
    std::vector<std::string> playable_;  // levels with a scene and a script
    size_t next_ = 0;
    std::string scene_, level_;
    double levelStart_ = 0, lastShot_ = -1;
    double scriptEnd_ = 0;  // when the running scene's script does its last step
    int shotCount_ = 0;
    int loops_ = 1, loop_ = 1;
    bool failed_ = false, done_ = false;
};

}  // namespace yt
