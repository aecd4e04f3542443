// The exit confirmation: the back key opens it, its buttons close it or quit
// the game. It survives scene changes and only one copy of it stays.
#pragma once

#include "platform/members.h"
#include "shell/panel_handler.h"

namespace yt {

class ExitPanel : public Component {
    YT_CLASS(ExitPanel, Component)
public:
    YT_FIELD(Ref<PanelHandler>, panelCtrl);
    YT_FIELD(ObjectRef, panel);
    YT_FIELD(bool, isPanelIn);  // not used

    void onCreate() override;
    void onFrame(float dt) override;
    YT_METHOD(void, PanelIn);
    YT_METHOD(void, ClosePanel);
    YT_METHOD(void, ExitApplication);
};

}  // namespace yt
