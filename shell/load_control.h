// The start scene: after a random pause of 3 to 5 seconds, on to the main menu.
#pragma once

#include "platform/members.h"
#include "shell/load_scene_control.h"

namespace yt {

class LoadControl : public Component {
    YT_CLASS(LoadControl, Component)
public:
    YT_FIELD(Ref<LoadSceneControl>, loadCtrl);

    void onStart() override;
    YT_METHOD(void, loadHome);
};

}  // namespace yt
