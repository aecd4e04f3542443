// The main menu: a welcome with stars, the sound "welcome" and the banner two
// seconds after it opens; the play button leads to the level selection.
#pragma once

#include "platform/display.h"
#include "platform/ui.h"
#include "shell/load_scene_control.h"

namespace yt {

class MainController : public Component {
public:
    Ref<ParticleEffect> startPart;   // played when play is pressed
    Ref<ParticleEffect> startPart1;  // played with the welcome sound
    Ref<Button> playBtn;
    Ref<LoadSceneControl> loadScene;

    void onStart() override;
    void PartPlay();
    void bannerLoad();
    void SelectionCall();
    Sequence select();
    static void describe(ClassBuilder<MainController>& c);
};

}  // namespace yt
