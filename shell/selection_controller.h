// The level selection: the banner shows at once; each level button opens its
// level's scene directly, with no wait, loading panel or interstitial.
#pragma once

#include "shell/load_scene_control.h"

namespace yt {

class selectionController : public Component {
public:
    Ref<LoadSceneControl> loadScene;  // held, not used

    static Ref<selectionController> Instance() { return instance; }

    void onCreate() override;
    void onStart() override { instance = this; }
    void LoadLevel(std::string LevelName);
    static void describe(ClassBuilder<selectionController>& c);

private:
    inline static Ref<selectionController> instance;
};

}  // namespace yt
