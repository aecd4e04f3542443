// The level selection: the banner shows at once; each level button opens its
// level's scene directly, with no wait, loading panel or interstitial. A
// level played to its end in this run shows the star of its tile
// (Canvas/<Scene>/Star); the hint hand shows a child who waits the first
// level not yet played.
#pragma once

#include "platform/members.h"
#include "shell/load_scene_control.h"

namespace yt {

class selectionController : public Component {
    YT_CLASS(selectionController, Component)
public:
    YT_FIELD(Ref<LoadSceneControl>, loadScene);  // held, not used

    static Ref<selectionController> Instance() { return instance; }

    void onCreate() override;
    void onStart() override;
    YT_METHOD(void, LoadLevel, std::string LevelName);

private:
    inline static Ref<selectionController> instance;
};

}  // namespace yt
