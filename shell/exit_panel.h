// The exit confirmation: the back key opens it, its buttons close it or quit
// the game. It survives scene changes and only one copy of it stays.
#pragma once

#include "shell/panel_handler.h"

namespace yt {

class ExitPanel : public Component {
public:
    Ref<PanelHandler> panelCtrl;
    ObjectRef panel;
    bool isPanelIn = false;  // not used

    void onCreate() override;
    void onFrame(float dt) override;
    void PanelIn();
    void ClosePanel();
    void ExitApplication();
    static void describe(ClassBuilder<ExitPanel>& c);
};

}  // namespace yt
