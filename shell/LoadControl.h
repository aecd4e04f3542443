// The start scene: after a random pause of 3 to 5 seconds, on to the main menu.
#pragma once

#include "shell/LoadSceneControl.h"

class LoadControl : public yt::Component {
public:
    yt::Ref<LoadSceneControl> loadCtrl;

    void onStart() override;
    void loadHome();
    static void describe(yt::ClassBuilder<LoadControl>& c);
};
