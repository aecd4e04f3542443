// Scene files: content/scenes/<Name>.json, one a scene. The format is in
// docs/content.md. Loading validates as it goes and reports each problem with
// the file, the object path, the field and what was expected; a bad entry is
// skipped and the rest of the scene loads.
#pragma once

#include <string>

namespace yt {

class Engine;

class SceneLoader {
public:
    explicit SceneLoader(Engine& e) : engine_(e) {}
    // `create`: run the creation calls of the new objects (not for dumps).
    bool load(const std::string& sceneName, bool create = true);
    static bool validName(const std::string& name);
    static std::string scenePath(const std::string& contentDir, const std::string& name);

private:
    struct Reading;  // one file being read (scene_loader.cpp)
    Engine& engine_;
};

}  // namespace yt
