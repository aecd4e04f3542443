// The start scene: after a random pause of 3 to 5 seconds, on to the main menu.
#pragma once

#include "shell/load_scene_control.h"

namespace yt {

class LoadControl : public Component {
public:
    Ref<LoadSceneControl> loadCtrl;

    void onStart() override;
    void loadHome();
    static void describe(ClassBuilder<LoadControl>& c);
};

}  // namespace yt
