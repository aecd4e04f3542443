// The main menu: a welcome with stars, the sound "welcome" and the banner two
// seconds after it opens; the play button leads to the level selection.
#pragma once

#include "platform/display.h"
#include "platform/members.h"
#include "platform/ui.h"
#include "shell/load_scene_control.h"

namespace yt {

class MainController : public Component {
    YT_CLASS(MainController, Component)
public:
    YT_FIELD(Ref<ParticleEffect>, startPart);   // played when play is pressed
    YT_FIELD(Ref<ParticleEffect>, startPart1);  // played with the welcome sound
    YT_FIELD(Ref<Button>, playBtn);
    YT_FIELD(Ref<LoadSceneControl>, loadScene);

    void onStart() override;
    YT_METHOD(void, PartPlay);
    YT_METHOD(void, bannerLoad);
    YT_METHOD(void, SelectionCall);
    YT_SEQUENCE(select);
};

}  // namespace yt
